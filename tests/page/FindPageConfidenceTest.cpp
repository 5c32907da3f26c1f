#include "PageTestSupport.h"

#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <map>

namespace {

class FindPageConfidence : public PageTest {
protected:
    CFindPage& OpenReplacePage()
    {
        m_tree.File(L"a.txt", "one needle needle\r\n");
        m_tree.File(L"b.txt", "needle\r\n");
        CFinder::FileFindParamsIn criteria = TreeCriteria(L"*.txt", L"needle");
        criteria.replace = true;
        criteria.replace_text = L"pin";
        return OpenPage(criteria);
    }
    // The Edit menu's command, as the main window receives it.
    void Command(UINT id) { m_main->SendMessage(WM_COMMAND, id, 0); }
    std::map<std::wstring, const FileFindResult*> Records(CFindPage& page)
    {
        std::map<std::wstring, const FileFindResult*> records;
        for (const FileFindResult* record : page.GetAllResults()) records[record->name] = record;
        return records;
    }
};

TEST_F(FindPageConfidence, PreviewWritesNothingThenReplaceAndUndoPutTheFilesBack)
{
    CFindPage& page = OpenReplacePage();
    Command(ID_EDIT_PREVIEW_REPLACE);
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ("one needle needle\r\n", m_tree.Read(L"a.txt"));
    EXPECT_EQ("needle\r\n", m_tree.Read(L"b.txt"));
    auto records = Records(page);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(2, records[L"a.txt"]->replace_count);
    ASSERT_EQ(2u, records[L"a.txt"]->matches.size());
    EXPECT_EQ(L"pin", records[L"a.txt"]->matches[1].new_text);
    EXPECT_EQ(1, records[L"b.txt"]->replace_count);

    ASSERT_TRUE(RunToEnd(page));
    EXPECT_EQ("one pin pin\r\n", m_tree.Read(L"a.txt"));
    Command(ID_EDIT_UNDO_REPLACE);
    EXPECT_EQ("one needle needle\r\n", m_tree.Read(L"a.txt"));
    EXPECT_EQ("needle\r\n", m_tree.Read(L"b.txt"));
    EXPECT_EQ(L"Found (2)", TabCaption(page, 0));
    records = Records(page);
    EXPECT_EQ(FindResultKind::Found, records[L"a.txt"]->kind);
}

TEST_F(FindPageConfidence, ReplaceInSelectedFilesTouchesOnlyThem)
{
    CFindPage& page = OpenReplacePage();
    Command(ID_EDIT_PREVIEW_REPLACE);
    ASSERT_TRUE(WaitForEnd(page));
    HWND list = page.GetList(FindResultKind::Found).GetHwnd();
    const int rows = ListView_GetItemCount(list);
    ASSERT_EQ(2, rows);
    // Select the row of b.txt only, as a click does.
    for (int row = 0; row < rows; ++row) {
        wchar_t name[MAX_PATH] = {};
        ListView_GetItemText(list, row, 0, name, MAX_PATH);
        ListView_SetItemState(list, row, std::wstring(name) == L"b.txt" ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    Command(ID_EDIT_REPLACE_SELECTED);
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ("pin\r\n", m_tree.Read(L"b.txt"));
    EXPECT_EQ("one needle needle\r\n", m_tree.Read(L"a.txt"));
}

}  // namespace
