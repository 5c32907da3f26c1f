/*
 * Takes the process from its command line to its exit code. RunOrvanta initializes the platform,
 * lets arguments that need no window be answered, and then, holding the single-instance lock,
 * either hands over to a window that exists already or goes on to make its own. The lock spans the
 * search for a window and the creation of one, so two starts cannot both find none while the lock
 * is held. Storage is read before the main window is created, and the temporary folder is removed
 * after that window's object is gone.
 */
#include "app/Startup.h"

#include "app/HandOver.h"
#include "app/MainWnd.h"
#include "app/SingleInstance.h"
#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "framework/UniqueHandle.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "storage/Settings.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>

namespace {

// How long a start waits for another one to finish making its window, and
// for a running window to take the hand-over.
constexpr DWORD kStartWaitMs = 10000;
constexpr UINT kHandOverTimeoutMs = 5000;

bool InitPlatform(COleInit& ole)
{
    if (FAILED(::OleInitialize(nullptr)))
        return false;
    // Set only after OleInitialize succeeded, so a failed start is not recorded as one to undo;
    // the later failure return leaves it set.
    ole.Reset(true);
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_DATE_CLASSES;
    if (!::InitCommonControlsEx(&controls))
        return false;
    // The matches preview's rich edit class; the library stays loaded.
    ::LoadLibraryA("RICHED20.DLL");
    return true;
}

int HandOverToRunning(HWND running, const StartArguments& arguments)
{
    if (HandOverTo(running, arguments.path, kHandOverTimeoutMs))
        return 0;
    ShowStartMessage(LoadResourceString(IDS_MSG_INSTANCE_NOT_ANSWERING), MB_ICONWARNING);
    return 1;
}

bool PrepareStorageFolder(Settings& settings, const std::wstring& parent)
{
    if (!parent.empty())
        return settings.PrepareStorageFolderIn(parent);
    // A variable that is set but empty counts as not set and falls through to the default folder.
    if (const wchar_t* fromEnvironment = ::_wgetenv(L"ORVANTA_STORAGE"); fromEnvironment && *fromEnvironment)
        return settings.PrepareStorageFolderIn(fromEnvironment);
    return settings.PrepareStorageFolder();
}

int RunMainWindow(const StartArguments& arguments, CSingleInstance& lock)
{
    CMainWnd mainWnd;
    CMainWnd::SetCurrent(&mainWnd);
    MainWndOptions options;
    options.startPath = arguments.path;
    options.autorun = arguments.autorun;
    // The window is created only when the storage was prepared, since the settings must be loaded
    // by then.
    bool created = PrepareStorage(mainWnd.GetSettings()) && mainWnd.Create(options);
    // Released before the message loop and also after a failure; held any longer, it would make
    // another start wait out its whole timeout.
    lock.Release();
    // A window that could not be made has shown its message; the run ends
    // with a code that says so.
    int exitCode = created ? GetApp().RunMessageLoop(mainWnd.GetHwnd(), IDR_MAIN_ACCEL) : 1;
    // Cleared while mainWnd still exists, so that no pointer to the destroyed local remains.
    CMainWnd::SetCurrent(nullptr);
    return exitCode;
}

}  // namespace

bool PrepareStorage(Settings& settings, const std::wstring& parent)
{
    if (!PrepareStorageFolder(settings, parent)) {
        ::MessageBoxW(nullptr, LoadResourceString(IDS_MSG_STORAGE_INIT_FAILED).c_str(), kProgramName, MB_OK);
        return false;
    }
    settings.LoadSettings();
    settings.LoadHistory();
    return true;
}

const std::wstring& TemporaryFolderPath()
{
    static const std::wstring path = [] {
        wchar_t temp[MAX_PATH + 1] = {};
        DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
        // GetTempPathW ends its path with a backslash, so the name can follow directly.
        return std::wstring(temp, length <= MAX_PATH ? length : 0) + kProgramName;
    }();
    return path;
}

DWORD CreateTemporaryFolder()
{
    if (::CreateDirectoryW(TemporaryFolderPath().c_str(), nullptr))
        return 0;
    // Read at once, before another platform call can replace the error.
    DWORD error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS ? 0 : error;
}

void RemoveTemporaryFolder()
{
    std::wstring from = TemporaryFolderPath();
    from.push_back(L'\0');  // the list ends with two zeros
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // No error box either: nobody is left to answer it at exit.
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    ::SHFileOperationW(&operation);
}

int RunOrvanta(HINSTANCE instance)
{
    GetApp().SetInstance(instance);
    // Declared before the lock and the window run, so it is destroyed after them.
    COleInit ole;
    if (!InitPlatform(ole))
        return 0;
    StartArguments arguments = ParseCommandLine(::GetCommandLineW());
    if (std::optional<int> answered = AnswerBeforeStart(arguments))
        return *answered;
    CSingleInstance lock;
    // The result is not needed: after a timeout the start still looks for a window and goes on.
    lock.Acquire(kStartWaitMs);
    if (HWND running = ::FindWindowW(CMainWnd::kWindowClass, nullptr)) {
        // Handing over can take up to five seconds, and other starts need not wait for that.
        lock.Release();
        return HandOverToRunning(running, arguments);
    }
    if (DWORD error = CreateTemporaryFolder())
        return static_cast<int>(error);
    int exitCode = RunMainWindow(arguments, lock);
    RemoveTemporaryFolder();
    return exitCode;
}
