/*
 * Hosts the two criteria panels in a plain window and plays the user's part on them. The
 * constructor makes the window, Open builds the panels inside it, and the input helpers need Open
 * to have run. What the panels post to themselves waits in the queue until DeliverPosted
 * dispatches it, which Open and Click do on their own. CollectShown goes on from the panels'
 * contents to a compiled search and answers a warning box on the way.
 */
#include "PanelsTestSupport.h"

#include "framework/Application.h"

#include <commctrl.h>

namespace {

const wchar_t kPageClass[] = L"OrvantaPanelsTestPage";

void RegisterPageClass()
{
    // The class lasts for the whole process while a fixture is built per test, so only the first
    // one registers it.
    static bool registered = false;
    if (registered)
        return;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPageClass;
    ::RegisterClassExW(&wc);
    registered = true;
}

}  // namespace

PanelsTest::PanelsTest()
{
    RegisterPageClass();
    m_page = ::CreateWindowExW(0, kPageClass, L"page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 900, 300,
                               nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

PanelsTest::~PanelsTest()
{
    // The panels go while their parent window still exists; the messages left over are then
    // dropped undispatched, so the next test does not receive them.
    m_panels.reset();
    ::DestroyWindow(m_page);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    GetApp().SetActivePanel(nullptr);
}

void PanelsTest::Open(const SearchCriteria* initial)
{
    m_panels = std::make_unique<CCriteriaPanels>(m_host);
    ASSERT_TRUE(m_panels->Create(m_page, initial));
    ::SetWindowPos(General().GetHwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    // Puts the advanced panel right of the general one. The rectangle is in screen coordinates, so
    // only its width is used: left 40 and right 490 give x = 450.
    RECT rc = {};
    ::GetWindowRect(General().GetHwnd(), &rc);
    ::SetWindowPos(Advanced().GetHwnd(), nullptr, rc.right - rc.left, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    DeliverPosted();
}

void PanelsTest::Type(CWindow& panel, int id, const std::wstring& text)
{
    ::SetDlgItemTextW(panel.GetHwnd(), id, text.c_str());
}

std::wstring PanelsTest::TextOf(CWindow& panel, int id)
{
    HWND item = ::GetDlgItem(panel.GetHwnd(), id);
    // One extra character holds the terminator, and the resize cuts back to what was copied: "abc"
    // gets a buffer of 4 and ends with length 3.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

void PanelsTest::Click(CFlatButton& button)
{
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    DeliverPosted();
}

// Unlike Click, this leaves posted messages queued; call DeliverPosted if the test depends on
// them.
void PanelsTest::ClickCheck(int id)
{
    HWND check = ::GetDlgItem(Advanced().GetHwnd(), id);
    ::SendMessageW(check, BM_CLICK, 0, 0);
}

bool PanelsTest::IsItemEnabled(CWindow& panel, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(panel.GetHwnd(), id)) != FALSE;
}

void PanelsTest::DeliverPosted()
{
    MSG msg;
    // The panels' own messages by their range: under Wine a look with
    // PM_QS_POSTMESSAGE now and then finds nothing while a click is queued,
    // when another program's windows come and go on the same desktop.
    for (HWND panel : {General().GetHwnd(), Advanced().GetHwnd()}) {
        // A null window would make the peek take messages of the whole thread, hence the check on
        // panel. The range ends just below WM_APP.
        while (panel && ::PeekMessageW(&msg, panel, WM_USER, 0x7FFF, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
}

bool PanelsTest::CollectShown(SearchCriteria& criteria, std::wstring& warning,
                              std::shared_ptr<const CompiledSearch>* compiled)
{
    warning.clear();
    // Must stand before the collecting starts, because a modal box blocks the call that opens it.
    CModalDriver driver(ModalKind::Dialog, m_page, [&](HWND box) {
        wchar_t buffer[1000] = {};
        ::GetDlgItemTextW(box, 0xFFFF, buffer, 1000);
        warning = buffer;
        ::SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    bool collected = Panels().CollectCriteria(criteria, false);
    if (collected) {
        CompileResult result = CompileSearch(criteria, RunRequest{}, SearchSettings{});
        if (!result.search)
            Panels().ShowRefusal(result.refusal);
        // Read before the move below empties result.search. A refused search counts as not
        // collected, and compiled then receives null.
        collected = result.search != nullptr;
        if (compiled)
            *compiled = std::move(result.search);
    }
    // No box is a valid outcome, so the driver's result counts only when one opened.
    if (driver.Opened()) {
        EXPECT_TRUE(driver.Result());
    }
    return collected;
}
