/*
 * Runs a modal dialog from a template, with AboutProc filling it once at start and drawing its
 * banner at each paint. ShowAboutBox keeps the link object on its own stack and hands its address
 * over as the dialog's start parameter. That is sound because DialogBoxParamW returns only after
 * the dialog has ended. The version comes from the running module's own resource, the library
 * versions from constants built in.
 */
#include "app/AboutBox.h"

#include "controls/HyperLink.h"
#include "framework/Application.h"
#include "framework/DialogBanner.h"
#include "framework/ResourceString.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"

#include "Version.h"

#include <vector>

namespace {

void CentreOnOwner(HWND dialog)
{
    HWND owner = ::GetWindow(dialog, GW_OWNER);
    RECT outer = {};
    RECT self = {};
    if (!owner || !::GetWindowRect(owner, &outer) || !::GetWindowRect(dialog, &self))
        return;
    int width = self.right - self.left;
    int height = self.bottom - self.top;
    // Half of the spare width goes to the left: an owner from 100 to 900 and a dialog 300 wide
    // give 100 + (800 - 300) / 2 = 350. A dialog larger than its owner sticks out equally on both
    // sides.
    int x = outer.left + ((outer.right - outer.left) - width) / 2;
    int y = outer.top + ((outer.bottom - outer.top) - height) / 2;
    ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintBanner(HWND dialog)
{
    PAINTSTRUCT paint = {};
    HDC hdc = ::BeginPaint(dialog, &paint);
    DrawDialogBanner(dialog, hdc, kProgramName, ReadVersionText(), IDI_APP);
    ::EndPaint(dialog, &paint);
}

// The link's text is its target, so what the user reads is where it goes.
void AttachLink(HWND dialog, CHyperLink& link)
{
    HWND item = ::GetDlgItem(dialog, IDC_ABOUT_LINK);
    wchar_t target[200] = {};
    ::GetWindowTextW(item, target, 200);
    // The text is read from the template's control before Attach; the buffer holds 199 characters
    // and the closing zero.
    link.SetTarget(target);
    link.Attach(item);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreOnOwner(dialog);
        ::SetDlgItemTextW(dialog, IDC_ABOUT_LIBRARIES, ReadLibrariesText().c_str());
        AttachLink(dialog, *reinterpret_cast<CHyperLink*>(lParam));
        // OK, not the link that comes first: Enter closes the box.
        ::SetFocus(::GetDlgItem(dialog, IDCANCEL));
        // FALSE keeps the focus just set; TRUE would let the dialog manager give it to the first
        // control with a tab stop.
        return FALSE;
    case WM_PAINT:
        PaintBanner(dialog);
        return TRUE;
    case WM_COMMAND:
        // Esc and the title bar's close button arrive as IDCANCEL too.
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            ::EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

std::wstring ReadVersionText()
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(GetApp().GetInstance(), module, MAX_PATH);
    DWORD ignored = 0;
    DWORD size = ::GetFileVersionInfoSizeW(module, &ignored);
    if (size == 0)
        return std::wstring();
    std::vector<BYTE> block(size);
    if (!::GetFileVersionInfoW(module, 0, size, block.data()))
        return std::wstring();
    void* value = nullptr;
    UINT length = 0;
    // Only the string table 040904B0 is asked for, so a resource with another language or code
    // page gives an empty text. The value found points into block and must be copied before block
    // goes.
    if (!::VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\FileVersion", &value,
                          &length) || length == 0)
        return std::wstring();
    return L"Version " + std::wstring(static_cast<const wchar_t*>(value));
}

std::wstring ReadLibrariesText()
{
    // Every library linked statically into the programs; the packages carry
    // the licence of each.
    const std::wstring names = L"tinyxml2 " L"" ORVANTA_TINYXML2_VERSION L", PCRE2 " L"" ORVANTA_PCRE2_VERSION
                               L", libarchive " L"" ORVANTA_LIBARCHIVE_VERSION
                               L" with zlib, bzip2, liblzma, zstd and lz4, poppler " L"" ORVANTA_POPPLER_VERSION
                               L" with FreeType, the mingw-w64 runtime and the GCC runtime libraries";
    return FormatResourceString(IDS_ABOUT_LIBRARIES, names);
}

void ShowAboutBox(HWND owner)
{
    CHyperLink link;
    ::DialogBoxParamW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutProc,
                      reinterpret_cast<LPARAM>(&link));
}
