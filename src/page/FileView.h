#pragma once
// The file view of a page's lower pane: a read-only edit box in Courier New
// on white that shows the previewed file as the search read it, and selects
// a match by its position in the file's text.

#include "controls/Edit.h"
#include "framework/UniqueHandle.h"
#include "page/FileViewText.h"

#include <cstdint>
#include <string>

class CFileView : public CEdit {
public:
    // A hidden child of parent at rect.
    bool Create(HWND parent, const RECT& rect);
    bool OnReflectedCtlColor(UINT message, HDC dc, LRESULT& result) override;

    // Shows the file (see CFileViewText::Load); false, with the old text
    // kept, when it cannot be read.
    bool LoadFile(const std::wstring& path, const SearchCriteria& criteria);
    // A message in place of a file; positions select nothing meaningful then.
    void ShowMessage(const std::wstring& text);
    // Selects length characters from position of the file's text and
    // scrolls them into view.
    void SelectFileRange(int64_t position, int length);

private:
    bool ShowText(const std::wstring& text);

    CFileViewText m_text;
    CFontHandle m_font;
    CBrushHandle m_background;
};
