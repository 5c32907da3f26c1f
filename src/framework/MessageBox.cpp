/*
 * Routes the program's message boxes through one replaceable function kept in a static: each call
 * tries it first, and empty means the real box.
 */
#include "framework/MessageBox.h"

#include "framework/Application.h"

namespace {

MessageBoxSeam& TheSeam()
{
    static MessageBoxSeam seam;
    return seam;
}

}  // namespace

int ShowMessageBox(HWND owner, const std::wstring& text, UINT type)
{
    if (const MessageBoxSeam& seam = TheSeam())
        return seam(owner, text, type);
    return ::MessageBoxW(owner, text.c_str(), kProgramName, type);
}

void SetMessageBoxSeam(MessageBoxSeam seam)
{
    TheSeam() = std::move(seam);
}
