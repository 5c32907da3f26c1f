#pragma once
// One results list in a parent window, with a recording shell, and ways to
// read it back the way a user sees it.

#include "ListTestSupport.h"
#include "page/FilesListControl.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ColumnView {
    std::wstring text;
    int width;
    bool operator==(const ColumnView& other) const { return text == other.text && width == other.width; }
};

class CListHarness {
public:
    // width: of the list's client area.
    CListHarness(CFilesListControl& list, int width = 1000, int height = 400, int parentWidth = 1100);
    ~CListHarness();

    HWND List() const { return m_list.GetHwnd(); }
    HWND Parent() const { return m_parent.GetHwnd(); }
    CRecordingShell& Shell() { return m_shell; }

    void Add(std::unique_ptr<FileFindResult> record) { m_list.AddResult(std::move(record)); }
    std::vector<std::wstring> ColumnTexts() const;
    std::vector<ColumnView> Columns() const;
    std::wstring Cell(int row, int column) const;
    std::vector<std::wstring> ColumnOfCells(int column) const;
    int Image(int row) const;
    void Select(const std::vector<int>& rows, int mark = -1);
    std::vector<int> Selected() const;
    // A click on a header item, as the mouse gives it.
    void ClickHeader(int column);
    int HeaderFormat(int column) const;
    POINT RowCentre(int row) const;

private:
    CListParent m_parent;
    CFilesListControl& m_list;
    CRecordingShell m_shell;
};
