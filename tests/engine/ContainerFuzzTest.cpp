// Damaged containers: every read ends with an answer, never a crash or a
// hang. The variants come from a fixed seed, so a failure is repeatable.
#include "ArchiveForTest.h"
#include "TestTree.h"
#include "engine/archive/ArchiveReader.h"
#include "engine/documents/DocumentText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Reads every entry to its end, nested containers too, and counts what it
// saw; a damaged container must stop it, not loop.
int ReadThrough(CArchiveReader& reader)
{
    // One counter serves entries and data blocks alike, and nested totals are added to it. An
    // entry read in more than 10000 blocks therefore also ends the entry loop at the next entry.
    int steps = 0;
    ArchiveEntry entry;
    while (reader.Next(entry) == EntryRead::Entry && ++steps < 10000) {
        ArchiveOpenError error;
        // Each entry is first tried as a container. When that gives null, the entry is read as
        // plain data below, so the error is not looked at. The nested reader is destroyed before
        // the outer one moves on.
        if (auto nested = CArchiveReader::OpenNested(reader, entry.name, error)) {
            steps += ReadThrough(*nested);
            continue;
        }
        const uint8_t* data = nullptr;
        size_t size = 0;
        while (reader.Read(data, size) == DataRead::Data && ++steps < 100000) {
        }
    }
    return steps;
}

std::vector<std::pair<std::wstring, std::string>> Seeds()
{
    const std::string text(20000, 'x');
    const std::string inner = MakeArchiveForTest("zip", "none", {{"a.txt", text}, {"b.txt", "b"}});
    const std::string deep = MakeArchiveForTest(
        "zip", "none",
        {{"1.zip", MakeArchiveForTest("zip", "none",
                                      {{"2.zip", MakeArchiveForTest("zip", "none", {{"3.zip", inner}})}})}});
    return {
        {L"a.zip", inner},
        {L"a.7z", MakeArchiveForTest("7zip", "none", {{"a.txt", text}, {"b.txt", "b"}})},
        {L"a.tar.gz", MakeArchiveForTest("ustar", "gzip", {{"a.txt", text}, {"in.zip", inner}})},
        {L"a.tar.xz", MakeArchiveForTest("ustar", "xz", {{"a.txt", text}})},
        {L"a.gz", CompressForTest("gzip", text)},
        {L"deep.zip", deep},
        {L"bomb.zip", MakeArchiveForTest("zip", "none", {{"zeros", std::string(2 << 20, '\0')}})},
        {L"d.docx", MakeArchiveForTest("zip", "none", {{"word/document.xml",
                                                        "<w:document xmlns:w=\"w\"><w:body><w:p><w:r><w:t>hi"
                                                        "</w:t></w:r></w:p></w:body></w:document>"}})},
    };
}

TEST(ContainerFuzz, DamagedArchivesAndDocumentsEndWithAnAnswer)
{
    CTestTree tree;
    // All variants draw from this one generator, so a seed file added or resized changes the
    // damage done to those after it.
    std::mt19937 random(20261219);
    ArchiveLimits limits;
    limits.max_ratio = 100;
    int variants = 0;
    for (const auto& [name, bytes] : Seeds()) {
        std::vector<std::string> damaged;
        for (size_t cut : {size_t(1), size_t(10), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
            damaged.push_back(bytes.substr(0, cut));
        // Variants get one to four bit flips in turn; i = 6 gives 1 + 6 % 4 = 3. The same bit may
        // be drawn twice and cancel out, so a variant can still be intact.
        for (int i = 0; i < 24; ++i) {
            std::string flipped = bytes;
            for (int flips = 0; flips < 1 + i % 4; ++flips)
                flipped[random() % flipped.size()] ^= char(1 << (random() % 8));
            damaged.push_back(flipped);
        }
        for (const std::string& variant : damaged) {
            tree.File(name, variant);
            ArchiveOpenError error;
            // Damage may leave a container readable, so both outcomes pass, but a refusal must
            // explain itself. The reader is gone before the same file is opened as a document.
            if (auto reader = CArchiveReader::OpenFile(tree.Path(name), limits, error))
                EXPECT_LT(ReadThrough(*reader), 200000) << name;
            else
                EXPECT_FALSE(error.text.empty()) << name;
            if (const auto kind = DocumentKindOf(name)) {
                const DocumentText text = ReadDocumentText(tree.Path(name), *kind, limits);
                EXPECT_TRUE(text.status == DocumentStatus::Text || !text.error.empty()) << name;
            }
            ++variants;
        }
    }
    // Eight seeds times 5 cuts plus 24 flipped copies make 232; a new seed or cut needs this count
    // changed too.
    EXPECT_EQ(variants, 8 * 29);
}

} // namespace
