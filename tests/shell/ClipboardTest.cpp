// Copy and cut to the clipboard, and what a paste target's report makes of
// the cut files; drag out.
#include "PasteTarget.h"
#include "ShellPlatformFake.h"
#include "ShellTestFolder.h"
#include "TestTree.h"
#include "shell/Clipboard.h"
#include "shell/ClipboardFormats.h"
#include "shell/FileDropList.h"
#include "shell/ShellPath.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <memory>

namespace {

// The tests' clipboard: it keeps the last data object put on it, as OLE does.
class CTestClipboard {
public:
    // The code under test is never handed the fake; it takes effect by existing, so a test must
    // create this object before it cuts or copies. The callback captures this, so the object has
    // to stay where it was built.
    CTestClipboard()
    {
        m_shell.onSetClipboard = [this](IDataObject* data) {
            // The pointer is kept beyond the call, so it needs a reference of its own, added
            // before m_data takes it over.
            data->AddRef();
            m_data.Reset(data);
            return S_OK;
        };
    }
    IDataObject* Data() { return m_data.Get(); }
    CShellPlatformFake& Shell() { return m_shell; }
    // What the platform does with a move reported after a cut: its own silent deletion.
    void LetTheShellDelete()
    {
        // Running the real operation makes the files vanish from the disk, so the tests can check
        // the disk as well as the fake's list of operations.
        m_shell.onFileOperation = [](SHFILEOPSTRUCTW& op) { return ::SHFileOperationW(&op); };
    }

private:
    CShellPlatformFake m_shell;
    CComPtr<IDataObject> m_data;
};

struct Files {
    CTestTree source;
    CTestTree target;
    std::vector<std::wstring> paths;
    Files()
    {
        paths = {source.Path(L"one.txt"), source.Path(L"two.txt")};
        for (const std::wstring& path : paths)
            MakeFile(path, "original");
    }
    bool AllAtSource() const { return Exists(paths[0]) && Exists(paths[1]); }
    // Not the opposite of AllAtSource: with one file gone and one left both are false, so a test
    // that wants a clear answer checks the two together.
    bool NoneAtSource() const { return !Exists(paths[0]) && !Exists(paths[1]); }
};

}  // namespace

TEST(CutFilesToClipboard, OnlyAReportedMoveDeletesTheOriginals)
{
    struct Case { const char* name; PasteAction action; DWORD reported; bool deleted; };
    // The reported value is compared whole, not by its move bit: DROPEFFECT_MOVE is 2 and deletes,
    // while MOVE | COPY is 3 and leaves the files alone, since a target that names both has not
    // said which it did.
    const Case cases[] = {
        {"the target copied and says so", PasteAction::Copy, DROPEFFECT_COPY, false},
        {"the target refused", PasteAction::None, DROPEFFECT_NONE, false},
        {"the target copied and reports a move (delete on paste)", PasteAction::Copy, DROPEFFECT_MOVE, true},
        {"a target that reports several effects at once", PasteAction::Copy, DROPEFFECT_MOVE | DROPEFFECT_COPY,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        CTestClipboard clipboard;
        clipboard.LetTheShellDelete();
        CShellHelper helper;
        ASSERT_TRUE(CutFilesToClipboard(nullptr, files.paths, helper));
        ASSERT_NE(nullptr, clipboard.Data());
        PasteOutcome outcome = Paste(clipboard.Data(), files.target.Root(), c.action, c.reported);
        EXPECT_EQ(files.paths, outcome.paths);
        EXPECT_TRUE(outcome.hasPreferred);
        EXPECT_EQ(DWORD(DROPEFFECT_MOVE), outcome.preferred);
        EXPECT_EQ(S_OK, outcome.reported);
        EXPECT_EQ(c.deleted, files.NoneAtSource());
        EXPECT_EQ(!c.deleted, files.AllAtSource());
        // One operation covers both files, so a deletion counts as 1 and not 2.
        EXPECT_EQ(c.deleted ? 1u : 0u, clipboard.Shell().operations.size());
    }
}

TEST(CutFilesToClipboard, AtMostOnceAndNeverAFileThatCameLater)
{
    Files files;
    CTestClipboard clipboard;
    clipboard.LetTheShellDelete();
    CShellHelper helper;
    ASSERT_TRUE(CutFilesToClipboard(nullptr, files.paths, helper));
    Paste(clipboard.Data(), files.target.Root(), PasteAction::Copy, DROPEFFECT_MOVE);
    EXPECT_TRUE(files.NoneAtSource());
    EXPECT_FALSE(helper.IsCutPending());

    // New files at the same paths, then the same data pasted again.
    for (const std::wstring& path : files.paths)
        MakeFile(path, "new");
    // This paste only reports and copies nothing. The first report used the cut up; without that,
    // deleting by path would now hit the new files.
    Paste(clipboard.Data(), files.target.Root(), PasteAction::None, DROPEFFECT_MOVE);
    EXPECT_TRUE(files.AllAtSource());
    EXPECT_EQ(1u, clipboard.Shell().operations.size());
}

TEST(CutFilesToClipboard, FilesMovedByTheTargetAndOthersInTheirPlaceStay)
{
    Files files;
    CTestClipboard clipboard;
    clipboard.LetTheShellDelete();
    CShellHelper helper;
    ASSERT_TRUE(CutFilesToClipboard(nullptr, files.paths, helper));
    // The target moves the files itself; before it reports, another file takes the first one's place.
    FORMATETC drop = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    ASSERT_EQ(S_OK, clipboard.Data()->GetData(&drop, &medium));
    std::vector<std::wstring> offered = ReadFileDropList(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    // The substr starts at the last backslash, so the name brings its own separator to the
    // target's root.
    for (const std::wstring& path : offered)
        ASSERT_TRUE(::MoveFileW(path.c_str(), (files.target.Root() + path.substr(path.find_last_of(L'\\'))).c_str()));
    MakeFile(files.paths[0], "someone else's");
    // By now the second path is empty and the first leads to a different file, so checking that a
    // path exists would not be enough: the cut has to recognise the file it was made from.
    EXPECT_EQ(S_OK, SetDword(clipboard.Data(), PasteSucceededFormat(), DROPEFFECT_MOVE));
    EXPECT_EQ("someone else's", ReadContent(files.paths[0]));
    EXPECT_TRUE(clipboard.Shell().operations.empty());
    EXPECT_TRUE(Exists(files.target.Path(L"one.txt")));
    EXPECT_TRUE(Exists(files.target.Path(L"two.txt")));
}

TEST(CutFilesToClipboard, ACopyAfterwardsOrAGoneHelperDisarmsIt)
{
    Files files;
    CTestClipboard clipboard;
    clipboard.LetTheShellDelete();
    auto helper = std::make_unique<CShellHelper>();
    ASSERT_TRUE(CutFilesToClipboard(nullptr, files.paths, *helper));
    CComPtr<IDataObject> cut(clipboard.Data());
    // The copy below replaces what the clipboard holds; cut takes over this reference and keeps
    // the old data object alive for the late paste.
    cut.Get()->AddRef();
    MakeFile(files.source.Path(L"other.txt"));
    ASSERT_TRUE(CopyFilesToClipboard(nullptr, {files.source.Path(L"other.txt")}, *helper));
    EXPECT_FALSE(helper->IsCutPending());
    PasteOutcome copied = Paste(clipboard.Data(), files.target.Root(), PasteAction::Copy, DROPEFFECT_MOVE);
    EXPECT_FALSE(copied.hasPreferred);   // a copy asks for no move
    Paste(cut.Get(), files.target.Root(), PasteAction::Copy, DROPEFFECT_MOVE);   // the old cut, pasted late
    EXPECT_TRUE(files.AllAtSource());
    EXPECT_TRUE(Exists(files.source.Path(L"other.txt")));

    ASSERT_TRUE(CutFilesToClipboard(nullptr, files.paths, *helper));
    // The data object outlives the helper here, so its link to the helper must be gone by now; a
    // report would otherwise reach a destroyed object.
    helper.reset();   // the page closed; the clipboard still holds the cut
    Paste(clipboard.Data(), files.target.Root(), PasteAction::Copy, DROPEFFECT_MOVE);
    EXPECT_TRUE(files.AllAtSource());
    EXPECT_TRUE(clipboard.Shell().operations.empty());
}

TEST(CutFilesToClipboard, NotArmedWhenTheClipboardRefusesOrAPathHasNoShellForm)
{
    Files files;
    CTestClipboard clipboard;
    CShellHelper helper;
    clipboard.Shell().onSetClipboard = [](IDataObject*) { return CLIPBRD_E_CANT_OPEN; };
    EXPECT_FALSE(CutFilesToClipboard(nullptr, files.paths, helper));
    EXPECT_FALSE(helper.IsCutPending());

    int offered = 0;
    clipboard.Shell().onSetClipboard = [&offered](IDataObject*) { ++offered; return S_OK; };
    // AUX is a reserved device name in Windows even with an extension, so an ordinary path to this
    // file does not lead the shell to it.
    MakeFile(files.source.Path(L"aux.c"));
    // One path without a shell form refuses the whole list, although the other path is fine;
    // offered stays 0 because this is decided before the clipboard is touched.
    EXPECT_FALSE(CutFilesToClipboard(nullptr, {files.paths[0], files.source.Path(L"aux.c")}, helper));
    EXPECT_FALSE(CopyFilesToClipboard(nullptr, {files.source.Path(L"aux.c")}, helper));
    EXPECT_FALSE(helper.IsCutPending());
    EXPECT_EQ(0, offered);
    EXPECT_EQ(2u, clipboard.Shell().warnings.size());
    EXPECT_TRUE(Exists(files.source.Path(L"aux.c")));
}

TEST(CutFilesToClipboard, LongPathsTravelWithAShortFolderAndTheirOwnName)
{
    CTestTree folder;
    std::wstring file = MakeDeepFolder(folder.Root(), 300) + L"\\deep file.txt";
    MakeFile(file);
    CTestClipboard clipboard;
    clipboard.LetTheShellDelete();
    CShellHelper helper;
    ASSERT_TRUE(CutFilesToClipboard(nullptr, {file}, helper));
    CTestTree target;
    PasteOutcome outcome = Paste(clipboard.Data(), target.Root(), PasteAction::Copy, DROPEFFECT_MOVE);
    ASSERT_EQ(1u, outcome.paths.size());
    // The file lies deeper than MAX_PATH allows, so its folder must be offered in a shorter form,
    // while the copy in the target still gets the long file name. The deletion afterwards has to
    // reach the same original.
    EXPECT_LT(outcome.paths[0].size(), size_t(MAX_PATH));
    EXPECT_TRUE(Exists(target.Path(L"deep file.txt")));
    EXPECT_FALSE(Exists(file));
}

TEST(CopyFilesToClipboard, ThePlatformClipboardGivesTheFileList)
{
    Files files;
    CShellHelper helper;
    // No fake exists here, so this goes to the real clipboard: it needs OLE started on this
    // thread, and whatever the clipboard held is lost.
    ASSERT_TRUE(CopyFilesToClipboard(nullptr, files.paths, helper));
    IDataObject* raw = nullptr;
    ASSERT_EQ(S_OK, ::OleGetClipboard(&raw));
    CComPtr<IDataObject> data(raw);
    FORMATETC drop = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    ASSERT_EQ(S_OK, data.Get()->GetData(&drop, &medium));
    EXPECT_EQ(files.paths, ReadFileDropList(medium.hGlobal));
    ::ReleaseStgMedium(&medium);
    // Empties the clipboard, so the data object is not left on it after the test.
    EXPECT_EQ(S_OK, ::OleSetClipboard(nullptr));
    EXPECT_TRUE(files.AllAtSource());
}

TEST(DragFilesOut, OffersTheFilesForACopyOnly)
{
    Files files;
    CShellPlatformFake shell;
    std::vector<std::wstring> dropped;
    DWORD allowed = 0;
    shell.onDragDrop = [&](IDataObject* data, IDropSource* source, DWORD effects, DWORD* effect) {
        allowed = effects;
        EXPECT_EQ(DRAGDROP_S_DROP, source->QueryContinueDrag(FALSE, 0));
        // The target reports a move although only a copy was allowed; the files must stay, because
        // a drag has no cut waiting for such a report.
        dropped = Paste(data, files.target.Root(), PasteAction::Copy, DROPEFFECT_MOVE).paths;
        *effect = DROPEFFECT_COPY;
        return DRAGDROP_S_DROP;
    };
    EXPECT_TRUE(DragFilesOut(nullptr, files.paths));
    EXPECT_EQ(DWORD(DROPEFFECT_COPY), allowed);
    EXPECT_EQ(files.paths, dropped);
    EXPECT_TRUE(files.AllAtSource());   // a drag never deletes
    EXPECT_TRUE(shell.operations.empty());
    EXPECT_FALSE(DragFilesOut(nullptr, {}));
}
