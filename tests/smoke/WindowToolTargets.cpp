/*
 * Finds windows and controls in another process and reads item rectangles and status text from its
 * common controls. Lookups walk the live window tree at each call and return the first match, so a
 * handle is a snapshot that can go stale. Reads that need a pointer go through CRemoteBuffer:
 * memory is allocated in the owner's process, its address is sent with the message, and the result
 * is copied back. Sends wait at most 2000 ms, so a hung program makes a read fail or come back
 * empty instead of blocking the caller.
 */
#include "WindowToolTargets.h"

#include "base/UniqueHandle.h"
#include "resources/ControlIds.h"

#include <commctrl.h>

#include <vector>

namespace {

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return name;
}

// Drops every ampersand, so "&Yes" reads "Yes". The buffer starts zeroed, so a send that times out
// gives an empty string.
std::wstring TextOf(HWND hwnd)
{
    wchar_t text[256] = {};
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(hwnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                          2000, &ignored);
    std::wstring plain;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c != L'&')
            plain += *c;
    }
    return plain;
}

// EnumChildWindows also descends into children of children, so the list holds the whole subtree,
// not just one level.
std::vector<HWND> Descendants(HWND parent)
{
    std::vector<HWND> found;
    ::EnumChildWindows(parent, [](HWND hwnd, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND ShownPage(HWND main)
{
    for (HWND hwnd : Descendants(main)) {
        // IsWindowVisible is also false when a parent is hidden, so a page inside a hidden
        // container is passed over.
        if (::IsWindowVisible(hwnd) && ClassOf(hwnd) == L"FindPage")
            return hwnd;
    }
    return nullptr;
}

HWND VisibleWithId(HWND parent, int id)
{
    for (HWND hwnd : Descendants(parent)) {
        if (::IsWindowVisible(hwnd) && ::GetDlgCtrlID(hwnd) == id)
            return hwnd;
    }
    return nullptr;
}

// A block of memory in the process that owns a window, freed on scope exit.
class CRemoteBuffer {
public:
    // The address stays null if the process cannot be opened or the allocation fails, so check
    // IsValid before any transfer.
    CRemoteBuffer(HWND owner, size_t size) : m_size(size)
    {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(owner, &pid);
        // Allocating and freeing need the operation right, Read the read right, and Write both
        // operation and write.
        m_process.Reset(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
        if (m_process.IsValid())
            m_address = ::VirtualAllocEx(m_process.Get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~CRemoteBuffer()
    {
        // The process handle is a member and so is still open here; MEM_RELEASE requires a size of
        // 0.
        if (m_address)
            ::VirtualFreeEx(m_process.Get(), m_address, 0, MEM_RELEASE);
    }
    // A copy would free the same remote block a second time.
    CRemoteBuffer(const CRemoteBuffer&) = delete;
    CRemoteBuffer& operator=(const CRemoteBuffer&) = delete;

    bool IsValid() const { return m_address != nullptr; }
    // This address means something only in the owner's process and must not be dereferenced here.
    LPARAM Address() const { return reinterpret_cast<LPARAM>(m_address); }
    bool Write(const void* from) const
    {
        SIZE_T written = 0;
        // A partial transfer counts as a failure.
        return ::WriteProcessMemory(m_process.Get(), m_address, from, m_size, &written) && written == m_size;
    }
    bool Read(void* to) const
    {
        SIZE_T read = 0;
        return ::ReadProcessMemory(m_process.Get(), m_address, to, m_size, &read) && read == m_size;
    }

private:
    CKernelHandle m_process;
    void* m_address = nullptr;
    size_t m_size;
};

// Asks the window for a rectangle through a buffer in its process; the
// buffer starts as rect, for messages that read a field of it first.
bool RemoteRect(HWND hwnd, UINT message, int index, RECT& rect)
{
    CRemoteBuffer buffer(hwnd, sizeof(RECT));
    DWORD_PTR got = 0;
    // The order matters: fill the buffer, send, then copy back. A zero answer from the control, as
    // for an index it does not have, stops the chain before Read, so rect keeps the caller's
    // values.
    return buffer.IsValid() && buffer.Write(&rect) &&
           ::SendMessageTimeoutW(hwnd, message, static_cast<WPARAM>(index), buffer.Address(), SMTO_NORMAL,
                                 2000, &got) &&
           got && buffer.Read(&rect);
}

// The dialog boxes of the main window's process, topmost first.
std::vector<HWND> DialogsOf(HWND main, bool visible)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(main, &pid);
    std::vector<HWND> boxes;
    HWND box = nullptr;
    while ((box = ::FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
        DWORD boxPid = 0;
        ::GetWindowThreadProcessId(box, &boxPid);
        // Visibility is reduced to a bool so it can be compared with the flag; false selects the
        // hidden boxes only, not all of them.
        if (boxPid == pid && (::IsWindowVisible(box) != FALSE) == visible)
            boxes.push_back(box);
    }
    return boxes;
}

}  // namespace

HWND FindVisibleTopLevel(const wchar_t* cls)
{
    HWND hwnd = nullptr;
    // The owning process is not checked, so a window of the same class in another program can be
    // returned.
    while ((hwnd = ::FindWindowExW(nullptr, hwnd, cls, nullptr)) != nullptr) {
        if (::IsWindowVisible(hwnd))
            return hwnd;
    }
    return nullptr;
}

HWND FindPageControl(HWND main, int id)
{
    // A control of the shown page wins over one with the same id elsewhere in the main window.
    if (HWND page = ShownPage(main)) {
        if (HWND control = VisibleWithId(page, id))
            return control;
    }
    return VisibleWithId(main, id);
}

HWND FindResultsTabStrip(HWND main)
{
    HWND page = ShownPage(main);
    // GetDlgItem looks only at the page's direct children and does not test visibility.
    return page ? ::GetDlgItem(page, IDC_RESULTS_TABS) : nullptr;
}

std::wstring RemoteStatusText(HWND statusBar, int part)
{
    DWORD_PTR length = 0;
    // The length comes back as the message's result, so this step needs no remote buffer.
    if (!::SendMessageTimeoutW(statusBar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0,
                               SMTO_NORMAL, 2000, &length))
        return std::wstring();
    // The low word is the length in characters without the terminator: 5 for "Ready" gives 6
    // elements, or 12 bytes.
    std::vector<wchar_t> text(LOWORD(length) + 1, L'\0');
    CRemoteBuffer buffer(statusBar, text.size() * sizeof(wchar_t));
    DWORD_PTR ignored = 0;
    if (!buffer.IsValid() ||
        !::SendMessageTimeoutW(statusBar, SB_GETTEXTW, static_cast<WPARAM>(part),
                               buffer.Address(), SMTO_NORMAL, 2000, &ignored) ||
        !buffer.Read(text.data()))
        return std::wstring();
    // Guarantees that the conversion below stops inside the vector, whatever was copied back.
    text.back() = L'\0';
    return text.data();
}

HWND FindPageChildOfClass(HWND main, const wchar_t* cls)
{
    HWND page = ShownPage(main);
    if (!page)
        return nullptr;
    for (HWND hwnd : Descendants(page)) {
        if (::IsWindowVisible(hwnd) && ClassOf(hwnd) == cls)
            return hwnd;
    }
    return nullptr;
}

bool RemoteTabItemRect(HWND strip, int index, RECT& rect)
{
    rect = {};
    return RemoteRect(strip, TCM_GETITEMRECT, index, rect);
}

HWND FindShownList(HWND main)
{
    return FindPageChildOfClass(main, L"SysListView32");
}

bool RemoteHeaderItemRect(HWND header, int index, RECT& rect)
{
    rect = {};
    return RemoteRect(header, HDM_GETITEMRECT, index, rect);
}

bool RemoteListRowRect(HWND list, int row, RECT& rect)
{
    // LVM_GETITEMRECT reads the wanted part from the left field, so this value must reach the
    // remote buffer before the send.
    rect = {LVIR_LABEL};
    return RemoteRect(list, LVM_GETITEMRECT, row, rect);
}

HWND FindMessageBoxButton(HWND main, const std::wstring& text)
{
    for (HWND box : DialogsOf(main, true)) {
        for (HWND child : Descendants(box)) {
            // Since TextOf strips ampersands, the text passed in must hold none, or it never
            // matches.
            if (ClassOf(child) == L"Button" && TextOf(child) == text)
                return child;
        }
    }
    return nullptr;
}

HWND FindHiddenDialog(HWND main)
{
    const std::vector<HWND> boxes = DialogsOf(main, false);
    return boxes.empty() ? nullptr : boxes.front();
}

HWND FindDialogControl(HWND main, int id)
{
    const std::vector<HWND> boxes = DialogsOf(main, true);
    if (boxes.empty())
        return nullptr;
    for (HWND child : Descendants(boxes.front())) {  // the topmost dialog only
        if (::GetDlgCtrlID(child) == id && ::IsWindowVisible(child))
            return child;
    }
    return nullptr;
}
