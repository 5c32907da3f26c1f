#include "controls/Edit.h"

#include <commctrl.h>

#include <vector>

std::wstring CEdit::GetText() const
{
    bool multiLine = (::GetWindowLongPtrW(m_hwnd, GWL_STYLE) & ES_MULTILINE) != 0;
    // EM_LINELENGTH answers for the first line only in a multi-line box.
    int length = multiLine ? ::GetWindowTextLengthW(m_hwnd)
                           : static_cast<int>(SendMessage(EM_LINELENGTH, 0, 0));
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(m_hwnd, buffer.data(), length + 1);
    return std::wstring(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void CEdit::SetCueBanner(const std::wstring& text)
{
    SendMessage(EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void CEdit::FocusAtEnd()
{
    ::SetFocus(m_hwnd);
    int length = ::GetWindowTextLengthW(m_hwnd);
    SendMessage(EM_SETSEL, static_cast<WPARAM>(length), length);
}

void CEdit::ShowStart()
{
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET, 0, 0);
}

bool CEdit::IsStartShown() const
{
    if (::GetWindowTextLengthW(m_hwnd) == 0)
        return true;
    // The x of the first character, negative once it is scrolled out.
    LRESULT at = ::SendMessageW(m_hwnd, EM_POSFROMCHAR, 0, 0);
    return static_cast<short>(LOWORD(at)) >= 0;
}

void CEdit::ReplaceSelection(const std::wstring& text)
{
    SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

int CEdit::GetLineCount() const
{
    return static_cast<int>(SendMessage(EM_GETLINECOUNT, 0, 0));
}

std::wstring CEdit::GetLine(int index) const
{
    LRESULT start = SendMessage(EM_LINEINDEX, static_cast<WPARAM>(index), 0);
    if (start < 0)
        return std::wstring();
    size_t length = static_cast<size_t>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(start), 0));
    // EM_GETLINE takes its room from the buffer's first word: a longer line
    // is read out of the whole text instead.
    if (length >= 0xFFFF)
        return GetText().substr(static_cast<size_t>(start), length);
    std::vector<wchar_t> buffer(length + 1, L'\0');
    buffer[0] = static_cast<wchar_t>(length + 1);
    LRESULT copied = SendMessage(EM_GETLINE, static_cast<WPARAM>(index),
                                 reinterpret_cast<LPARAM>(buffer.data()));
    // No terminating NUL is written: the count says how much is text.
    return std::wstring(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}
