// Entry point of orvanta.exe.
#include "app/Startup.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return RunOrvanta(instance);
}
