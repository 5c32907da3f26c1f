// Every storage file is saved through a temporary file: a save that cannot
// complete reports false and leaves the previous file exactly as it was.

#include "base/UniqueHandle.h"
#include "storage/PagesFile.h"
#include "storage/ResultsFile.h"
#include "storage/Settings.h"
#include "storage/StorageFile.h"
#include "storage/XmlDocument.h"

#include "TestTree.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// One storage file with the function that saves it. The root is the element a successful save must
// put into the file. A plain function pointer suffices because the lambdas below capture nothing.
struct Saver {
    const wchar_t* file;
    const char* root;
    bool (*save)(const Settings& settings);
};

bool SaveOnePage(const Settings& settings)
{
    PageData page;
    page.tab_name = L"page";
    page.tab_id = 1;
    return SavePages(settings.storage_folder, {page});
}

bool SaveOneResult(const Settings& settings)
{
    FileFindResults results;
    results.push_back(std::make_unique<FileFindResult>());
    return SaveResults(settings.storage_folder, 1, results);
}

// Each test below loops over this table, so a further storage file is covered by adding its row.
// The root need not resemble the file name: tabs.xml has the root "params".
const Saver kSavers[] = {
    {L"settings.xml", "settings", [](const Settings& s) { return s.SaveSettings(); }},
    {L"history.xml", "history", [](const Settings& s) { return s.SaveHistory(); }},
    {L"tabs.xml", "params", SaveOnePage},
    {L"search_results\\1.xml", "results", SaveOneResult},
};

class SaveFailureTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: it sets storage_folder, from which the tests build their paths.
        ASSERT_TRUE(m_settings.PrepareStorageFolderIn(m_temp.Path(L"")));
        m_settings.ResetExtensionHandlers();
        m_settings.AddToHistory(HISTORY_TEXT, L"needle");
    }

    CTestTree m_temp;
    Settings m_settings;
};

TEST_F(SaveFailureTest, LockedFileSurvivesAndTheNextSaveSucceeds)
{
    const std::string old = "<old>the file as it was</old>";
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(testing::Message() << saver.root);
        const std::wstring path = m_settings.storage_folder + saver.file;
        WriteTestFile(path, old);
        {
            // Share mode 0 keeps others from opening, replacing or deleting the file while the
            // handle lives. The enclosing block closes it before the file is read back.
            CFileHandle lock(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(lock.IsValid());
            EXPECT_FALSE(saver.save(m_settings));
        }
        EXPECT_EQ(old, ReadTestFile(path));
        EXPECT_FALSE(TestFileExists(TemporaryPathFor(path)));

        ASSERT_TRUE(saver.save(m_settings));
        CXmlDocument doc;
        ASSERT_TRUE(doc.LoadFromFile(path));
        // The old content had the root "old", so this root proves that the file was replaced.
        EXPECT_NE(nullptr, doc.FirstChildElement(saver.root));
    }
}

// A temporary file left behind by a crash does not stop the next save.
TEST_F(SaveFailureTest, StaleTemporaryFileIsOverwritten)
{
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(testing::Message() << saver.root);
        const std::wstring path = m_settings.storage_folder + saver.file;
        WriteTestFile(TemporaryPathFor(path), "<half");
        ASSERT_TRUE(saver.save(m_settings));
        EXPECT_FALSE(TestFileExists(TemporaryPathFor(path)));
        CXmlDocument doc;
        EXPECT_TRUE(doc.LoadFromFile(path));
    }
}

TEST_F(SaveFailureTest, MissingStorageFolderFailsEverySave)
{
    // Nobody created this folder, and a save must report failure rather than create it.
    m_settings.storage_folder += L"gone\\";
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(testing::Message() << saver.root);
        EXPECT_FALSE(saver.save(m_settings));
    }
}

}  // namespace
