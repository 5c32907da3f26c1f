#pragma once
// The matches preview's rich edit ("RichEdit20W"): text appended, inserted
// and coloured by character range, its own Cut/Copy/Paste/Delete/Select All
// context menu, and UM_JUMP_TO_MATCH posted to its parent on a double click
// (with the double click's wParam and lParam) before the rich edit itself
// handles the click.

#include "framework/UniqueHandle.h"
#include "framework/Window.h"

#include <richedit.h>

#include <string>

class CRichEditControl : public CWindow {
public:
    // The context menu's commands.
    enum class MenuCommand : UINT { Copy = 1, Cut = 2, Paste = 3, Delete = 4, SelectAll = 5 };

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int GetTextLength() const;
    void AppendText(const std::wstring& text);
    // The whole text replaced by a rich-text stream (seven-bit RTF); false
    // when the control took none of it.
    bool StreamInRtf(const std::string& rtf);
    // Nothing for an empty text.
    void InsertText(int position, const std::wstring& text);
    void SetRangeColor(int start, int end, COLORREF color);
    void SetRangeBackColor(int start, int end, COLORREF color);
    // effects is both the mask and the effects (CFE_BOLD, CFE_LINK, ...).
    void SetRangeEffects(int start, int end, DWORD effects);

    // The context menu as it would open now: items grayed by the control's
    // read-only style, its selection and the clipboard.
    CMenuHandle BuildContextMenu() const;
    void RunMenuCommand(MenuCommand command);

private:
    void ShowContextMenu(LPARAM lParam);
    void ReplaceRange(int position, const std::wstring& text);
    void FormatRange(int start, int end, CHARFORMAT2W& format);
    bool IsReadOnly() const;
};
