/*
 * Checks the archive reader and the container signature check against archives built in memory.
 * Most reader tests write the bytes into a temporary tree, open them through Open, then step with
 * Next and drain each entry with ReadEntry or ReadAll. Two results are kept apart throughout: why
 * the walk over entries stopped, and why the reading of one entry stopped. The cases cover formats
 * and filters, nesting, size limits, encryption and damage. The signature check is also tested
 * alone, on hand-made first bytes.
 */
#include "ArchiveForTest.h"
#include "engine/archive/ArchiveReader.h"
#include "engine/archive/ContainerSignature.h"
#include "TestTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Every entry's name and whole content, as the reader gives them.
struct ReadBack {
    // Keyed by name, so comparisons do not depend on the order in which a format stores its
    // entries.
    std::map<std::wstring, std::string> files;
    // What Next returned when the walk stopped, which tells a normal end from damage.
    EntryRead end = EntryRead::Entry;
};

// Collects the pieces of the current entry until Read returns something other than Data, and
// leaves that value in last. Bytes received before a failure are still returned, so callers must
// look at last to know whether the content is whole.
std::string ReadEntry(CArchiveReader& reader, DataRead& last)
{
    std::string bytes;
    const uint8_t* data = nullptr;
    size_t size = 0;
    while ((last = reader.Read(data, size)) == DataRead::Data)
        bytes.append(reinterpret_cast<const char*>(data), size);
    return bytes;
}

ReadBack ReadAll(CArchiveReader& reader)
{
    ReadBack back;
    ArchiveEntry entry;
    while ((back.end = reader.Next(entry)) == EntryRead::Entry) {
        // Formats such as iso9660 also list directories, which have no content to compare.
        if (entry.kind != ArchiveEntryKind::File)
            continue;
        DataRead last = DataRead::Data;
        back.files[entry.name] = ReadEntry(reader, last);
        EXPECT_EQ(last, DataRead::End) << entry.name;
    }
    return back;
}

// Writes the bytes under the given name and opens that file. A failure is reported here with the
// reader's text, but null is still returned, so callers assert before using it. They declare the
// tree first, so the reader is destroyed before it.
std::unique_ptr<CArchiveReader> Open(const CTestTree& tree, const std::wstring& name, const std::string& bytes,
                                     const ArchiveLimits& limits = {})
{
    tree.File(name, bytes);
    ArchiveOpenError error;
    auto reader = CArchiveReader::OpenFile(tree.Path(name), limits, error);
    EXPECT_TRUE(reader) << name << L": " << error.text;
    return reader;
}

// Each line carries its own number, so a lost, repeated or swapped block shows up in the
// comparison.
std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + " of the kernel's spin_lock\r\n";
    return text;
}

// A large file of about 110 KB, a short one and an empty one, with and without folders in their
// names.
const std::vector<ArchiveFileForTest> kFiles = {
    {"linux/fs/open.c", Lines(3000)},
    {"linux/README", "Linux kernel\n"},
    {"empty.txt", ""},
};

struct FormatCase {
    const char* format;
    const char* filter;
};

class ArchiveFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(ArchiveFormats, GiveEveryEntryWithItsWholeContent)
{
    CTestTree tree;
    const FormatCase c = GetParam();
    const std::string bytes = MakeArchiveForTest(c.format, c.filter, kFiles);
    // The signature check must recognise what the writer made, before the reader is tried on it.
    EXPECT_NE(SniffContainer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), ContainerKind::None);

    auto reader = Open(tree, L"archive", bytes);
    ASSERT_TRUE(reader);
    const ReadBack back = ReadAll(*reader);
    EXPECT_EQ(back.end, EntryRead::End);
    EXPECT_FALSE(reader->IsSingleStream());
    std::map<std::wstring, std::string> expected;
    for (const ArchiveFileForTest& f : kFiles) {
        // Widening byte by byte is enough because these names are plain ASCII. The reader gives
        // names with backslashes, so "linux/fs/open.c" is expected as "linux\fs\open.c".
        std::wstring name(f.name.begin(), f.name.end());
        std::replace(name.begin(), name.end(), L'/', L'\\');
        expected[name] = f.bytes;
    }
    EXPECT_EQ(back.files, expected);
}

// Each format is tried without a filter, and each filter around ustar, instead of every
// combination.
INSTANTIATE_TEST_SUITE_P(EveryFormatAndFilter, ArchiveFormats,
                         testing::Values(FormatCase{"zip", "none"}, FormatCase{"7zip", "none"},
                                         FormatCase{"ustar", "none"}, FormatCase{"pax", "none"},
                                         FormatCase{"cpio", "none"}, FormatCase{"newc", "none"},
                                         FormatCase{"iso9660", "none"}, FormatCase{"ustar", "gzip"},
                                         FormatCase{"ustar", "bzip2"}, FormatCase{"ustar", "xz"},
                                         FormatCase{"ustar", "zstd"}, FormatCase{"ustar", "lz4"}));

TEST(ArchiveReader, ReadsACompressedFileAsItsOneEntryNamedWithoutTheEnding)
{
    for (const char* filter : {"gzip", "bzip2", "xz", "zstd", "lz4"}) {
        CTestTree tree;
        const std::string text = Lines(2000);
        // The ending belongs to none of the filters, so the entry name "open.c" comes from
        // dropping the last ending, whatever it is.
        auto reader = Open(tree, L"open.c.packed", CompressForTest(filter, text));
        ASSERT_TRUE(reader) << filter;
        const ReadBack back = ReadAll(*reader);
        EXPECT_TRUE(reader->IsSingleStream()) << filter;
        EXPECT_EQ(back.files, (std::map<std::wstring, std::string>{{L"open.c", text}})) << filter;
    }
}

// Signature bytes alone must not make a text file a container. The plain flag tells "not an
// archive" apart from an archive that could not be opened.
TEST(ArchiveReader, SaysPlainBytesAreNoContainer)
{
    CTestTree tree;
    // Starts like bzip2 and like a cpio archive, but is neither.
    for (const char* text : {"BZh9 is a text\n", "070707 is a number\n", "just text\n"}) {
        tree.File(L"plain.txt", text);
        ArchiveOpenError error;
        EXPECT_FALSE(CArchiveReader::OpenFile(tree.Path(L"plain.txt"), {}, error)) << text;
        EXPECT_TRUE(error.plain) << text;
    }
}

TEST(ArchiveReader, ReadsContainersInsideContainersToTheDepthLimit)
{
    CTestTree tree;
    // Built from the inside out: a zip inside a gzipped tar inside a zip, each being the single
    // entry of the next.
    const std::string inner = MakeArchiveForTest("zip", "none", {{"deep.txt", "found at depth 3\n"}});
    const std::string middle = MakeArchiveForTest("ustar", "gzip", {{"inner.zip", inner}});
    const std::string outer = MakeArchiveForTest("zip", "none", {{"middle.tar.gz", middle}});

    auto reader = Open(tree, L"outer.zip", outer);
    ASSERT_TRUE(reader);
    ArchiveEntry entry;
    ASSERT_EQ(reader->Next(entry), EntryRead::Entry);
    ArchiveOpenError error;
    // The nested reader opens the entry its parent stands on, so Next must have been called on the
    // parent first.
    auto second = CArchiveReader::OpenNested(*reader, entry.name, error);
    ASSERT_TRUE(second) << error.text;
    ASSERT_EQ(second->Next(entry), EntryRead::Entry);
    EXPECT_EQ(entry.name, L"inner.zip");
    auto third = CArchiveReader::OpenNested(*second, entry.name, error);
    ASSERT_TRUE(third) << error.text;
    // The outermost file counts as depth 1, the tar.gz as 2 and the inner zip as 3.
    EXPECT_EQ(third->Depth(), 3);
    EXPECT_EQ(ReadAll(*third).files, (std::map<std::wstring, std::string>{{L"deep.txt", "found at depth 3\n"}}));

    // One more level is refused by name, and the outer levels go on.
    ArchiveLimits shallow;
    // Allows the outer zip and the tar.gz but not the zip at depth 3. OpenNested takes no limits
    // of its own, so this value has to reach it through the parent reader.
    shallow.max_depth = 2;
    auto limited = Open(tree, L"limited.zip", outer, shallow);
    ASSERT_TRUE(limited);
    ASSERT_EQ(limited->Next(entry), EntryRead::Entry);
    auto level2 = CArchiveReader::OpenNested(*limited, entry.name, error);
    ASSERT_TRUE(level2);
    ASSERT_EQ(level2->Next(entry), EntryRead::Entry);
    EXPECT_FALSE(CArchiveReader::OpenNested(*level2, entry.name, error));
    EXPECT_EQ(error.text, L"archives nested too deep");
    // The refusal leaves the outer reader usable; it has one entry, so the next step is a normal
    // end.
    EXPECT_EQ(limited->Next(entry), EntryRead::End);
}

TEST(ArchiveReader, StopsAnEntryThatUnpacksPastTheLimits)
{
    CTestTree tree;
    const std::string zeros(4 << 20, '\0');  // deflates about a thousand to one
    const std::string bytes = MakeArchiveForTest("zip", "none", {{"bomb.bin", zeros}, {"after.txt", "after\n"}});
    struct LimitCase {
        int64_t max_entry_bytes;
        int64_t max_ratio;
    };
    // Each case leaves one limit to do the work. The first stops at 1 MiB of the 4 MiB entry, with
    // the ratio out of reach. The second allows 4 GiB but a ratio of 10, which zeros packed about
    // a thousand to one soon pass.
    for (const LimitCase c : {LimitCase{1 << 20, 100000}, LimitCase{int64_t(1) << 32, 10}}) {
        ArchiveLimits limits;
        limits.max_entry_bytes = c.max_entry_bytes;
        limits.max_ratio = c.max_ratio;
        auto reader = Open(tree, L"bomb.zip", bytes, limits);
        ASSERT_TRUE(reader);
        ArchiveEntry entry;
        ASSERT_EQ(reader->Next(entry), EntryRead::Entry);
        DataRead last = DataRead::Data;
        const std::string read = ReadEntry(*reader, last);
        EXPECT_EQ(last, DataRead::TooLarge) << c.max_entry_bytes << " " << c.max_ratio;
        // Some bytes may be handed out before the limit is noticed, but not the whole entry.
        EXPECT_LT(read.size(), zeros.size());
        // The entries after it are still read.
        ASSERT_EQ(reader->Next(entry), EntryRead::Entry);
        EXPECT_EQ(entry.name, L"after.txt");
        EXPECT_EQ(ReadEntry(*reader, last), "after\n");
    }
}

TEST(ArchiveReader, TellsAnEncryptedEntryAndReadsTheOthers)
{
    CTestTree tree;
    const std::string secret = MakeArchiveForTest("zip", "none", {{"secret.txt", "hidden words\n"}},
                                                  "zip:encryption=zipcrypt", "password");
    // The password went to the writer alone; the reader is given none.
    auto reader = Open(tree, L"secret.zip", secret);
    ASSERT_TRUE(reader);
    ArchiveEntry entry;
    ASSERT_EQ(reader->Next(entry), EntryRead::Entry);
    // The flag is set by Next, before any data is asked for. Reading then gives no bytes and ends
    // with Encrypted, and the walk still goes on to its normal end.
    EXPECT_TRUE(entry.encrypted);
    DataRead last = DataRead::Data;
    EXPECT_EQ(ReadEntry(*reader, last), "");
    EXPECT_EQ(last, DataRead::Encrypted);
    EXPECT_EQ(reader->Next(entry), EntryRead::End);
}

TEST(ArchiveReader, GivesTheEntriesBeforeDamageAndThenSaysSo)
{
    CTestTree tree;
    std::vector<ArchiveFileForTest> files;
    for (int i = 0; i < 8; ++i)
        files.push_back({"file" + std::to_string(i) + ".txt", Lines(100)});
    const std::string tar = MakeArchiveForTest("ustar", "none", files);
    // Each file is 3490 bytes, stored as a 512-byte header and 3584 bytes of padded data, so 4096
    // in all. Half of the archive therefore holds about four whole entries out of eight.
    auto reader = Open(tree, L"cut.tar", tar.substr(0, tar.size() / 2));
    ASSERT_TRUE(reader);
    ArchiveEntry entry;
    // Both the count of entries read whole and the index of the file expected next, which works
    // because tar keeps the order of writing.
    int whole = 0;
    EntryRead read;
    DataRead last = DataRead::Data;
    while ((read = reader->Next(entry)) == EntryRead::Entry) {
        if (ReadEntry(*reader, last) == files[size_t(whole)].bytes && last == DataRead::End)
            ++whole;
        else
            break;
    }
    // Loose bounds, so the test does not depend on exactly where the cut falls.
    EXPECT_GE(whole, 2);
    EXPECT_LT(whole, 8);
    // Damage may be noticed while stepping to an entry or while reading its data; either is
    // accepted, as long as Error has a text.
    EXPECT_TRUE(read == EntryRead::Damaged || last == DataRead::Damaged);
    EXPECT_FALSE(reader->Error().empty());
}

struct SniffCase {
    // A string rather than a char pointer, so zero bytes inside a signature count towards its
    // length.
    std::string head;
    ContainerKind kind;
};

TEST(ContainerSignature, KnowsEachContainerByItsFirstBytes)
{
    // A tar has its mark at offset 257, not at the start, and an ISO image one byte into its
    // sector 16: 16 * 2048 + 1 = 32769. The ISO buffer is as long as the check's own window, which
    // must reach past that mark.
    std::string tar(512, '\0');
    tar.replace(257, 5, "ustar");
    std::string iso(kContainerSignatureBytes, '\0');
    iso.replace(32769, 5, "CD001");
    // Heads with zero bytes are given an explicit length, or they would end at the first zero. The
    // xz literal is split after \xFD because the 7 would otherwise be read as part of the hex
    // escape. The near misses matter too: "BZh is text" lacks the digit and block mark, "PK" is
    // cut short, and the empty head has size zero.
    const SniffCase cases[] = {
        {std::string("PK\x03\x04", 4) + "rest", ContainerKind::Archive},
        {std::string("7z\xBC\xAF\x27\x1C", 6), ContainerKind::Archive},
        {"Rar!\x1A\x07", ContainerKind::Archive},
        {std::string("MSCF\0\0\0\0", 8), ContainerKind::Archive},
        {tar, ContainerKind::Archive},
        {iso, ContainerKind::Archive},
        {"\x1F\x8B\x08", ContainerKind::Compressed},
        {"BZh91AY&SY", ContainerKind::Compressed},
        {"BZh is text", ContainerKind::None},
        {std::string("\xFD" "7zXZ\0", 6), ContainerKind::Compressed},
        {"\x28\xB5\x2F\xFD", ContainerKind::Compressed},
        {"\x04\x22\x4D\x18", ContainerKind::Compressed},
        {"PK", ContainerKind::None},
        {"plain text", ContainerKind::None},
        {"", ContainerKind::None},
    };
    for (const SniffCase& c : cases)
        EXPECT_EQ(SniffContainer(reinterpret_cast<const uint8_t*>(c.head.data()), c.head.size()), c.kind)
            << testing::PrintToString(c.head);
}

} // namespace
