/*
 * Exercises the export of a search page's result lists from the command to the bytes on disk. A
 * small tree is searched, a modal driver answers the dialog that comes up, and the written file is
 * parsed and compared with the records the list still holds. Each test opens the searched page
 * first; the map of shown records then serves as the expected side. The searched tree and the
 * output tree are separate, so an export that should leave nothing behind can be checked by an
 * empty listing.
 */
#include "ExportParsers.h"
#include "ModalDriver.h"
#include "PageTestSupport.h"

#include "framework/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "storage/export/RecordRows.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <commctrl.h>
#include <dlgs.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string Utf8(const std::wstring& text)
{
    // The first call only measures. Since the length passed is text.size() and not -1, no
    // terminator is counted and the string gets exactly the bytes of the text. Empty text makes
    // the call return 0, which gives an empty string.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(bytes > 0 ? bytes : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

std::string ReadBytes(const std::wstring& path)
{
    // Binary mode keeps line ends and the byte order mark as written. A file that cannot be opened
    // reads as an empty string, so a missing export shows up in the caller's checks and not here.
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The common save dialog answered as a user does: the name typed, a type
// chosen from the list, then Save.
CModalDriver::Drive AnswerSave(const std::wstring& path, int typeIndex)
{
    // Path and index are captured by value, because the lambda runs later, from the dialog's modal
    // loop, when this function has long returned.
    return [path, typeIndex](HWND dialog) {
        // The name field is cmb13 where the dialog offers a combo box and edt1 where it has a
        // plain edit, so both are tried.
        HWND name = ::GetDlgItem(dialog, cmb13);
        if (!name)
            name = ::GetDlgItem(dialog, edt1);
        ASSERT_NE(nullptr, name);
        ::SetWindowTextW(name, path.c_str());
        HWND types = ::GetDlgItem(dialog, cmb1);
        ASSERT_NE(nullptr, types);
        // The indexes passed in rely on this list and its order: 0 is CSV, 2 JSON and 3 the HTML
        // report. CB_SETCURSEL sends no notification of its own, which is why the two WM_COMMAND
        // messages follow it.
        EXPECT_EQ(4, ::SendMessageW(types, CB_GETCOUNT, 0, 0));
        ::SendMessageW(types, CB_SETCURSEL, typeIndex, 0);
        // A choice in the list tells its dialog both, as the list closes.
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    };
}

class FindPageExport : public PageTest {
protected:
    CFindPage& OpenSearchedPage()
    {
        // Gives three found records (a.txt, sub\=b.txt, sub\c.log) and one skipped (sub\e.jpg);
        // sub\d.txt has no match and is in neither list.
        m_tree.File(L"a.txt", "one needle\r\ntwo\r\n");
        m_tree.File(L"sub\\=b.txt", "<script>needle</script>\r\n");
        m_tree.File(L"sub\\c.log", "needle");
        m_tree.File(L"sub\\d.txt", "nothing");
        m_tree.File(L"sub\\e.jpg", "needle");  // skipped by its extension
        CFindPage& page = OpenPage(TreeCriteria(L"*.*", L"needle"));
        EXPECT_TRUE(RunToEnd(page));
        return page;
    }

    // The records of a list, by full path.
    std::map<std::wstring, const FileFindResult*> Shown(CFindPage& page, FindResultKind kind)
    {
        // The map holds pointers to records that stay the list's own, so it is good only while the
        // list keeps them. Rows with the same path would fold into one entry.
        std::map<std::wstring, const FileFindResult*> records;
        CFilesListControl& list = page.GetList(kind);
        for (int row = 0; row < list.GetRowCount(); ++row)
            records[list.GetRecordAt(row)->FullPath()] = list.GetRecordAt(row);
        return records;
    }

    // File > Export results..., the dialog answered; true once it was driven.
    testing::AssertionResult ExportFromMenu(UINT command, const std::wstring& path, int typeIndex)
    {
        std::vector<std::wstring> told;
        // Answers a message box from code and keeps its text, so an unexpected box becomes a test
        // failure with its wording and does not wait for a click.
        SetMessageBoxSeam([&](HWND, const std::wstring& text, UINT) {
            told.push_back(text);
            return IDNO;
        });
        // The driver has to be in place first: SendMessage runs the command, and with it the modal
        // dialog, before it returns.
        CModalDriver driver(ModalKind::Dialog, m_main->GetHwnd(), AnswerSave(path, typeIndex));
        m_main->SendMessage(WM_COMMAND, command, 0);
        // The lambda refers to the local vector, so it must be taken out before this function
        // returns.
        SetMessageBoxSeam({});
        for (const std::wstring& text : told)
            ADD_FAILURE() << "the box said " << Utf8(text);
        if (!told.empty())
            return testing::AssertionFailure() << "a message box";
        return driver.Result();
    }

    std::wstring OutPath(const wchar_t* name) const { return m_out.Path(name); }

    CTestTree m_out;
};

TEST_F(FindPageExport, TheMenuAndCtrlEWriteTheFoundListInTheChosenType)
{
    CFindPage& page = OpenSearchedPage();
    const auto found = Shown(page, FindResultKind::Found);
    ASSERT_EQ(3u, found.size());

    // CSV, the first type, from the menu.
    ASSERT_TRUE(ExportFromMenu(ID_FILE_EXPORT, OutPath(L"found.csv"), 0));
    const std::string csv = ReadBytes(OutPath(L"found.csv"));
    // The file starts with the UTF-8 byte order mark; substr(3) below drops it, or it would stick
    // to the first header cell.
    ASSERT_EQ(0, csv.compare(0, 3, "\xEF\xBB\xBF")) << csv;
    std::vector<std::vector<std::wstring>> records;
    ASSERT_TRUE(ReadCsv(FromUtf8(csv.substr(3)), L',', records)) << csv;
    // A header and one record per file: 3 + 1 = 4. Column 0 is the full path and is looked up in
    // the map, so the order of rows does not matter.
    ASSERT_EQ(found.size() + 1, records.size());
    for (size_t i = 1; i < records.size(); ++i) {
        ASSERT_EQ(1u, found.count(records[i][0])) << csv;
        const FileFindResult& record = *found.at(records[i][0]);
        // A name that starts with = is written with an apostrophe in front, so =b.txt reads back
        // as '=b.txt; a spreadsheet would otherwise take the cell for a formula.
        const std::wstring name = record.name[0] == L'=' ? L"'" + record.name : record.name;
        EXPECT_EQ(name, records[i][2]);
        EXPECT_EQ(std::to_wstring(record.size), records[i][3]);
        EXPECT_EQ(FormatModifiedDate(record.modified), records[i][4]);
        EXPECT_EQ(L"Found", records[i][6]);
    }

    // JSON, the third type, from Ctrl+E as the message loop translates it; a
    // name without an extension gets the type's.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // TranslateAccelerator reads Ctrl from the thread's key state and not from the message, so the
    // high bit is set here and cleared again after the call.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    MSG key = {m_main->GetHwnd(), WM_KEYDOWN, 'E', 1, 0, {}};
    CModalDriver driver(ModalKind::Dialog, m_main->GetHwnd(), AnswerSave(OutPath(L"found"), 2));
    const HACCEL accelerators = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_ACCEL));
    // Returns only once the command it sends has been handled, so by the next line the save dialog
    // has come and gone.
    EXPECT_NE(0, ::TranslateAcceleratorW(m_main->GetHwnd(), accelerators, &key));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    ASSERT_TRUE(driver.Result());
    Json json;
    const std::string text = ReadBytes(OutPath(L"found.json"));
    ASSERT_TRUE(CJsonParser(text).Parse(json)) << text;
    const JsonArray& files = Arr(Obj(json).at("files"));
    ASSERT_EQ(found.size(), files.size());
    for (const Json& file : files)
        EXPECT_EQ(1u, found.count(Str(Obj(file).at("path"))));
}

TEST_F(FindPageExport, SelectedRowsOfTheSkippedListAsAWellFormedReport)
{
    CFindPage& page = OpenSearchedPage();
    ClickResultsTab(page, 1);
    const auto skipped = Shown(page, FindResultKind::Skipped);
    ASSERT_EQ(1u, skipped.size());
    HWND list = page.GetList(FindResultKind::Skipped).GetHwnd();
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    ASSERT_TRUE(ExportFromMenu(ID_FILE_EXPORT_SELECTED, OutPath(L"skipped.html"), 3));
    const std::string html = ReadBytes(OutPath(L"skipped.html"));
    tinyxml2::XMLDocument doc;
    // An XML parser rejects unclosed tags and unescaped markup that a browser would tolerate, so a
    // clean parse shows the report to be well-formed.
    ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.Parse(html.data(), html.size())) << doc.ErrorStr();
    EXPECT_NE(std::string::npos, html.find(Utf8(L"<h2>" + skipped.begin()->first + L"</h2>"))) << html;
    EXPECT_NE(std::string::npos, html.find("File extension is in the skip list")) << html;
    EXPECT_NE(std::string::npos, html.find("<li>Text: needle</li>")) << html;
}

TEST_F(FindPageExport, ACancelledExportAndAFailedWriteLeaveNoFile)
{
    CFindPage& page = OpenSearchedPage();
    // Cancel, pressed as soon as the progress dialog is up: before its first row.
    {
        // ExportTo is handed its path and format, so no save dialog comes first and the dialog
        // caught here is the progress one.
        CModalDriver driver(ModalKind::Dialog, m_main->GetHwnd(), [](HWND dialog) {
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
        });
        EXPECT_EQ(ExportOutcome::Cancelled, page.ExportTo(OutPath(L"cut.csv"), ExportFormat::Csv, false));
        EXPECT_TRUE(driver.Result());
    }
    // Empty means that neither a partly written cut.csv nor a temporary file has stayed behind.
    EXPECT_EQ(L"", m_out.Listing());

    // A folder that does not exist: the box says so, and nothing is made.
    std::vector<std::wstring> told;
    SetMessageBoxSeam([&](HWND, const std::wstring& text, UINT) {
        told.push_back(text);
        return IDOK;
    });
    const std::wstring path = OutPath(L"no such folder\\x.csv");
    EXPECT_EQ(ExportOutcome::Failed, page.ExportAndTell(path, ExportFormat::Csv, false));
    SetMessageBoxSeam({});
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(std::wstring::npos, told[0].find(L"could not be written to \"" + path + L"\"")) << Utf8(told[0]);
    EXPECT_EQ(L"", m_out.Listing());
}

} // namespace
