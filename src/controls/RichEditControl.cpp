/*
 * Drives a rich edit through its messages: inserting text, streaming RTF in, formatting ranges,
 * and building and running a context menu. Plain text goes in through ReplaceRange, which moves
 * the selection and leaves it moved; colours and effects go through FormatRange, which puts the
 * selection back. Positions count characters from 0 as the control does.
 */
#include "controls/RichEditControl.h"

#include "resources/MessageIds.h"

#include <windowsx.h>

#include <cstring>

LRESULT CRichEditControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CONTEXTMENU:
        ShowContextMenu(lParam);
        break;
    // Being posted, this reaches the parent only when its queue is next read, after the rich edit
    // has handled the double click.
    case WM_LBUTTONDBLCLK:
        ::PostMessageW(GetParent(), UM_JUMP_TO_MATCH, wParam, lParam);
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

int CRichEditControl::GetTextLength() const
{
    // GTL_DEFAULT counts a paragraph end as one character, as selection positions do, so the
    // result can serve AppendText as the end position. Code page 1200 is UTF-16.
    GETTEXTLENGTHEX request = {GTL_DEFAULT, 1200};
    return static_cast<int>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0));
}

void CRichEditControl::ReplaceRange(int position, const std::wstring& text)
{
    // Both ends are equal, so the selection is only a caret: ST_SELECTION replaces nothing and the
    // text goes in at that position.
    CHARRANGE range = {position, position};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SETTEXTEX how = {ST_SELECTION, 1200};
    SendMessage(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(text.c_str()));
}

namespace {

// Refers to the caller's string without copying it, so it must not outlive that string.
struct RtfSource {
    const std::string& rtf;
    size_t read = 0;
};

// Hands out the next piece on each call. For 10000 bytes asked for in pieces of 4096 it gives
// 4096, 4096, 1808 and then 0, which ends the stream; returning 0 reports no error.
DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given)
{
    auto* source = reinterpret_cast<RtfSource*>(cookie);
    size_t left = source->rtf.size() - source->read;
    size_t count = left < static_cast<size_t>(wanted) ? left : static_cast<size_t>(wanted);
    memcpy(buffer, source->rtf.data() + source->read, count);
    source->read += count;
    *given = static_cast<LONG>(count);
    return 0;
}

}  // namespace

bool CRichEditControl::StreamInRtf(const std::string& rtf)
{
    // The source can live on the stack because the message returns only when the reading is over.
    RtfSource source{rtf};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadRtf;
    SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    // Bytes left unread count as a failure too, even when the control reports no error.
    return stream.dwError == 0 && source.read == rtf.size();
}

void CRichEditControl::AppendText(const std::wstring& text)
{
    ReplaceRange(GetTextLength(), text);
}

void CRichEditControl::InsertText(int position, const std::wstring& text)
{
    // Leaving early also keeps the selection where it was.
    if (!text.empty())
        ReplaceRange(position, text);
}

// SCF_SELECTION formats just the selection, so the range is selected for a moment and the former
// selection restored. Callers set dwMask and the matching values; cbSize is filled in here.
void CRichEditControl::FormatRange(int start, int end, CHARFORMAT2W& format)
{
    CHARRANGE saved = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    CHARRANGE range = {start, end};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    format.cbSize = sizeof(format);
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
}

void CRichEditControl::SetRangeColor(int start, int end, COLORREF color)
{
    CHARFORMAT2W format = {};
    format.dwMask = CFM_COLOR;
    format.crTextColor = color;
    FormatRange(start, end, format);
}

void CRichEditControl::SetRangeBackColor(int start, int end, COLORREF color)
{
    CHARFORMAT2W format = {};
    format.dwMask = CFM_BACKCOLOR;
    format.crBackColor = color;
    FormatRange(start, end, format);
}

void CRichEditControl::SetRangeEffects(int start, int end, DWORD effects)
{
    CHARFORMAT2W format = {};
    // With the same bits as mask and value, effects are only ever switched on: CFE_BOLD adds bold
    // and leaves italic as it was.
    format.dwMask = effects;
    format.dwEffects = effects;
    FormatRange(start, end, format);
}

bool CRichEditControl::IsReadOnly() const
{
    return (::GetWindowLongPtrW(m_hwnd, GWL_STYLE) & ES_READONLY) != 0;
}

CMenuHandle CRichEditControl::BuildContextMenu() const
{
    CMenuHandle menu(::CreatePopupMenu());
    if (!menu.IsValid())
        return menu;
    bool readOnly = IsReadOnly();
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Windows also offers CF_TEXT when only Unicode text was copied, so this one test covers both.
    bool canPaste = !readOnly && ::IsClipboardFormatAvailable(CF_TEXT);
    auto grayed = [](bool gray) { return gray ? UINT(MF_GRAYED) : UINT(MF_ENABLED); };
    auto id = [](MenuCommand command) { return static_cast<UINT_PTR>(command); };
    ::AppendMenuW(menu.Get(), MF_STRING | grayed(readOnly), id(MenuCommand::Cut), L"Cu&t");
    ::AppendMenuW(menu.Get(), MF_STRING | grayed(start == end), id(MenuCommand::Copy), L"&Copy");
    ::AppendMenuW(menu.Get(), MF_STRING | grayed(!canPaste), id(MenuCommand::Paste), L"&Paste");
    ::AppendMenuW(menu.Get(), MF_STRING | grayed(readOnly), id(MenuCommand::Delete), L"&Delete");
    ::AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu.Get(), MF_STRING, id(MenuCommand::SelectAll), L"&Select All");
    return menu;
}

void CRichEditControl::RunMenuCommand(MenuCommand command)
{
    switch (command) {
    case MenuCommand::Cut:
        SendMessage(WM_CUT);
        break;
    case MenuCommand::Copy:
        SendMessage(WM_COPY);
        break;
    case MenuCommand::Paste:
        SendMessage(WM_PASTE);
        break;
    case MenuCommand::Delete:
        SendMessage(WM_CLEAR);  // the selection goes, undoably, without the clipboard
        break;
    case MenuCommand::SelectAll:
        // An end of -1 stands for the end of the text.
        SendMessage(EM_SETSEL, 0, -1);
        break;
    }
}

void CRichEditControl::ShowContextMenu(LPARAM lParam)
{
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (at.x == -1 || at.y == -1) {
        // From the keyboard: at the start of the selection.
        DWORD start = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        POINTL place = {};
        // Unlike a plain edit, a rich edit writes the point through wParam and takes the character
        // index in lParam. The point is in client coordinates, hence the conversion below.
        SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&place), static_cast<LPARAM>(start));
        at = POINT{place.x, place.y};
        ::ClientToScreen(m_hwnd, &at);
    }
    CMenuHandle menu = BuildContextMenu();
    if (!menu.IsValid())
        return;
    UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                     at.x, at.y, 0, m_hwnd, nullptr));
    // A dismissed menu gives 0. The test relies on Copy being the lowest command and SelectAll the
    // highest, so a new command must lie between them or move the bounds.
    if (chosen >= static_cast<UINT>(MenuCommand::Copy) && chosen <= static_cast<UINT>(MenuCommand::SelectAll))
        RunMenuCommand(static_cast<MenuCommand>(chosen));
}
