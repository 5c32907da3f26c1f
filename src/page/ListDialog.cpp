/*
 * Runs a modal dialog that edits two lists of names as lines of text. DoModal passes the object to
 * the dialog procedure, and DialogProc routes the messages: initialising fills the boxes, painting
 * draws the banner, OK collects the result. Derived classes supply the template and texts through
 * GetLook, the final format through Join, and may handle further commands.
 */
#include "page/ListDialog.h"

#include "framework/Application.h"
#include "framework/DialogBanner.h"
#include "framework/ResourceString.h"
#include "framework/WindowProcs.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"

#include <vector>

namespace {

void FillBox(CEdit& box, const std::vector<std::wstring>& entries)
{
    for (const std::wstring& entry : entries)
        if (!entry.empty())
            box.ReplaceSelection(entry + L"\r\n");
}

// Blank lines are kept, so Join receives every line the box reports.
std::vector<std::wstring> LinesOf(const CEdit& box)
{
    std::vector<std::wstring> lines;
    int count = box.GetLineCount();
    for (int i = 0; i < count; ++i)
        lines.push_back(box.GetLine(i));
    return lines;
}

}  // namespace

CListDialog::~CListDialog() = default;

INT_PTR CListDialog::DoModal(HWND owner)
{
    return ::DialogBoxParamW(GetApp().GetInstance(), MAKEINTRESOURCEW(GetLook().dialogId), owner,
                             CommonDialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CListDialog::DialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        // TRUE would let the dialog manager set the focus itself and undo the choice made in
        // OnInitDialog.
        return FALSE;  // the include box has the focus
    case WM_PAINT:
        OnPaint();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOk();
            return TRUE;
        case IDCANCEL:
            ::EndDialog(m_hwnd, IDCANCEL);
            return TRUE;
        default:
            // FALSE leaves a command nobody handled to the dialog manager.
            return OnOtherCommand(LOWORD(wParam)) ? TRUE : FALSE;
        }
    default:
        return FALSE;
    }
}

void CListDialog::OnInitDialog()
{
    CentreOnOwner();
    m_include.Attach(GetDlgItem(IDC_LIST_INCLUDE), false);
    m_exclude.Attach(GetDlgItem(IDC_LIST_EXCLUDE), false);
    FillBox(m_include, m_lists.include);
    FillBox(m_exclude, m_lists.exclude);
    ::SetFocus(m_include.GetHwnd());
}

void CListDialog::CentreOnOwner()
{
    HWND owner = ::GetWindow(m_hwnd, GW_OWNER);
    RECT outer = {};
    RECT self = {};
    // Without an owner or either rectangle the dialog stays where the system put it.
    if (!owner || !::GetWindowRect(owner, &outer) || !::GetWindowRect(m_hwnd, &self))
        return;
    // An owner from 100 to 900 and a dialog 400 wide give 100 + 400 - 200 = 300.
    int x = outer.left + (outer.right - outer.left) / 2 - (self.right - self.left) / 2;
    int y = outer.top + (outer.bottom - outer.top) / 2 - (self.bottom - self.top) / 2;
    ::SetWindowPos(m_hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CListDialog::OnPaint()
{
    Look look = GetLook();
    PAINTSTRUCT paint = {};
    // BeginPaint also validates the window; without it WM_PAINT would keep coming.
    HDC dc = ::BeginPaint(m_hwnd, &paint);
    DrawDialogBanner(m_hwnd, dc, LoadResourceString(look.titleId), LoadResourceString(look.textId),
                     IDI_BANNER);
    ::EndPaint(m_hwnd, &paint);
}

void CListDialog::OnOk()
{
    // The caller's string is written only here, so a cancel leaves it unchanged. The boxes must be
    // read while the dialog still exists.
    m_result = Join(NameLists{LinesOf(m_include), LinesOf(m_exclude)});
    ::EndDialog(m_hwnd, IDOK);
}
