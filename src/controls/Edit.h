#pragma once
// A wrapper of an edit control: the operations the dialogs and panels use.

#include "framework/Window.h"

#include <string>

class CEdit : public CWindow {
public:
    void SetLimitText(int limit) { SendMessage(EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0); }
    void SelectAll() { SendMessage(EM_SETSEL, 0, -1); }
    // The whole text; a single-line box reads its length from EM_LINELENGTH.
    std::wstring GetText() const;
    // Shown while the box is empty and has no focus.
    void SetCueBanner(const std::wstring& text);
    // Focuses the box with the caret after its last character.
    void FocusAtEnd();
    // Nothing selected, the caret at the start and the text scrolled to it.
    void ShowStart();
    // False when a single-line box is scrolled past its first character.
    bool IsStartShown() const;
    // Replaces the selection, undoably (an empty selection: inserts at the caret).
    void ReplaceSelection(const std::wstring& text);
    int GetLineCount() const;
    // Line index of a multi-line box, whatever its length.
    std::wstring GetLine(int index) const;
};
