/*
 * Checks that a storage file is either replaced as a whole or left alone, and that reading one
 * reports a missing or too large file. The failure tests put known old contents in place, block
 * one step of WriteFileAtomically, and expect false with the old bytes intact. The obstacles are
 * real file system states made with Win32 calls, except for the failing close, which is injected
 * through a seam that has to be cleared again. TemporaryPathFor supplies the name of the temporary
 * file, so the tests do not depend on how it is built.
 */
#include "base/UniqueHandle.h"
#include "storage/StorageFile.h"

#include "TestTree.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// The texts differ in length, 29 bytes against 23, so a tail of the old contents left behind a
// shorter new one would fail the comparison.
const std::string kOld = "<old>previous contents</old>\n";
const std::string kNew = "<new>replacement</new>\n";

TEST(WriteFileAtomically, CreatesAndReplacesWithoutLeavingTheTemporary)
{
    CTestTree temp;
    const std::wstring path = temp.Path(L"") + L"settings.xml";
    ASSERT_TRUE(WriteFileAtomically(path, kOld));
    EXPECT_EQ(kOld, ReadTestFile(path));
    ASSERT_TRUE(WriteFileAtomically(path, kNew));
    EXPECT_EQ(kNew, ReadTestFile(path));
    EXPECT_FALSE(TestFileExists(TemporaryPathFor(path)));
}

TEST(WriteFileAtomically, EmptyContentsGiveAnEmptyFile)
{
    CTestTree temp;
    const std::wstring path = temp.Path(L"") + L"empty.xml";
    WriteTestFile(path, kOld);
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ("", ReadTestFile(path));
}

// A target that another program holds open without sharing cannot be
// replaced: the save fails and the old contents survive.
TEST(WriteFileAtomically, LockedTargetKeepsTheOldFile)
{
    CTestTree temp;
    const std::wstring path = temp.Path(L"") + L"history.xml";
    WriteTestFile(path, kOld);
    {
        // Share mode 0 makes other opens of the file fail while the handle lives. The inner scope
        // ends it before the contents are read back below.
        CFileHandle lock(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(lock.IsValid());
        EXPECT_FALSE(WriteFileAtomically(path, kNew));
    }
    EXPECT_EQ(kOld, ReadTestFile(path));
    EXPECT_FALSE(TestFileExists(TemporaryPathFor(path)));
}

// A file that the user made read-only is not overwritten behind their back.
TEST(WriteFileAtomically, ReadOnlyTargetKeepsTheOldFile)
{
    CTestTree temp;
    const std::wstring path = temp.Path(L"") + L"settings.xml";
    WriteTestFile(path, kOld);
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteFileAtomically(path, kNew));
    EXPECT_EQ(kOld, ReadTestFile(path));
    EXPECT_FALSE(TestFileExists(TemporaryPathFor(path)));
}

// The write fails half-way: the temporary file cannot be made (a folder
// stands in its place). The old file must not have been touched.
TEST(WriteFileAtomically, FailedTemporaryKeepsTheOldFile)
{
    CTestTree temp;
    const std::wstring path = temp.Path(L"") + L"tabs.xml";
    WriteTestFile(path, kOld);
    ASSERT_TRUE(::CreateDirectoryW(TemporaryPathFor(path).c_str(), nullptr));
    EXPECT_FALSE(WriteFileAtomically(path, kNew));
    EXPECT_EQ(kOld, ReadTestFile(path));
}

TEST(WriteFileAtomically, MissingFolderFailsWithoutCreatingAnything)
{
    CTestTree temp;
    const std::wstring path = temp.Path(L"") + L"no such folder\\settings.xml";
    EXPECT_FALSE(WriteFileAtomically(path, kNew));
    EXPECT_FALSE(TestFileExists(path));
}

TEST(ReadWholeFile, ReadsMissingEmptyAndOversizedFiles)
{
    CTestTree temp;
    // Starts non-empty to show that a failed read clears the caller's string instead of leaving
    // earlier data in it.
    std::string bytes = "stale";
    EXPECT_FALSE(ReadWholeFile(temp.Path(L"") + L"missing.xml", bytes));
    EXPECT_EQ("", bytes);

    const std::wstring path = temp.Path(L"") + L"file.xml";
    WriteTestFile(path, "");
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ("", bytes);

    WriteTestFile(path, kOld);
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(kOld, bytes);
    // The cap is inclusive: kOld has 29 bytes, so a cap of 29 reads it and a cap of 28 fails.
    EXPECT_TRUE(ReadWholeFile(path, bytes, kOld.size()));
    EXPECT_FALSE(ReadWholeFile(path, bytes, kOld.size() - 1));
    EXPECT_EQ("", bytes);
}

}  // namespace

namespace {

// Closes the handle, as the platform would, and reports the late failure of
// a write-back.
BOOL WINAPI CloseButFail(HANDLE handle)
{
    ::CloseHandle(handle);
    ::SetLastError(ERROR_NETNAME_DELETED);
    // The error is set after the real close, so that CloseHandle cannot overwrite it.
    return FALSE;
}

}  // namespace

TEST(WriteFileAtomically, FailedCloseOfTheTemporaryKeepsTheOldFile)
{
    CTestTree temp;
    const std::wstring path = temp.Path(L"") + L"tabs.xml";
    WriteTestFile(path, kOld);
    SetTemporaryCloseSeam(CloseButFail);
    // The result is kept so that the seam is cleared before anything is checked. Left set, it
    // would also fail the last write below.
    const bool written = WriteFileAtomically(path, kNew);
    SetTemporaryCloseSeam(nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(kOld, ReadTestFile(path));
    EXPECT_FALSE(TestFileExists(TemporaryPathFor(path)));
    EXPECT_TRUE(WriteFileAtomically(path, kNew));
    EXPECT_EQ(kNew, ReadTestFile(path));
}
