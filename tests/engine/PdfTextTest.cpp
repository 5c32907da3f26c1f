/*
 * Writes small generated PDF files into a test folder and checks what ReadPdfText answers: the
 * text of each page, a refusal with its message, or a stop. Damaged input has no fixed expected
 * status; there the test asks only that the call returns and that anything but text comes with a
 * message.
 */
#include "PdfForTest.h"
#include "TestTree.h"
#include "engine/documents/PdfText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Each call writes the same file name, so the tests that loop rely on File replacing what the
// previous case left.
PdfText Read(const CTestTree& tree, const std::string& bytes, const PdfLimits& limits = {})
{
    tree.File(L"file.pdf", bytes);
    return ReadPdfText(tree.Path(L"file.pdf"), limits);
}

TEST(PdfText, GivesEachPagesLinesInReadingOrder)
{
    CTestTree tree;
    const PdfText text = Read(tree, MakePdfForTest({{"First page, first line", "spin_lock (held) here"},
                                                    {"Second page"},
                                                    {},
                                                    {"Fourth: caf\xE9"}}));
    ASSERT_EQ(text.status, PdfStatus::Text) << text.error;
    ASSERT_EQ(text.pages.size(), 4u);
    EXPECT_EQ(text.pages[0], L"First page, first line\nspin_lock (held) here\n");
    EXPECT_EQ(text.pages[1], L"Second page\n");
    // A page without text keeps its place as an empty string, so an index still tells the page.
    EXPECT_EQ(text.pages[2], L"");
    EXPECT_EQ(text.pages[3], L"Fourth: caf\u00e9\n");
}

TEST(PdfText, RefusesWhatItCannotSearchWithItsReason)
{
    CTestTree tree;
    // A standard security handler whose user password is not empty: the
    // values cannot match an empty password, so the file stays closed.
    const std::string key(64, 'A');
    // The single page takes objects 4 and 5, so the extra object is number 6, as /Encrypt says.
    // The 64 hex digits give the 32 bytes that /O and /U hold at revision 2.
    const std::string encrypted = MakePdfForTest(
        {{"secret"}}, "/Encrypt 6 0 R /ID [<00112233445566778899AABBCCDDEEFF> <00112233445566778899AABBCCDDEEFF>]",
        {"<< /Filter /Standard /V 1 /R 2 /O <" + key + "> /U <" + key + "> /P -4 >>"});
    struct BadCase {
        const char* what;
        std::string bytes;
        PdfStatus status;
        PdfLimits limits;
    };
    // The last case allows 2 pages and supplies 3; it must yield no pages at all, not the first
    // two.
    const BadCase cases[] = {
        {"encrypted", encrypted, PdfStatus::Encrypted, {}},
        {"no text layer", MakePdfForTest({{}, {}}), PdfStatus::NoText, {}},
        {"not a PDF", "plain text\n", PdfStatus::Damaged, {}},
        {"over the page limit", MakePdfForTest({{"a"}, {"b"}, {"c"}}), PdfStatus::TooLarge, PdfLimits{2}},
    };
    for (const BadCase& c : cases) {
        const PdfText text = Read(tree, c.bytes, c.limits);
        EXPECT_EQ(text.status, c.status) << c.what;
        EXPECT_FALSE(text.error.empty()) << c.what;
        EXPECT_TRUE(text.pages.empty()) << c.what;
    }
}

TEST(PdfText, DamagedFilesEndWithAnAnswer)
{
    CTestTree tree;
    const std::string good = MakePdfForTest({{"one line"}, {"two"}});
    // A page tree whose kid is the tree itself.
    const std::string loop = WritePdfForTest({"<< /Type /Catalog /Pages 2 0 R >>",
                                              "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
    std::vector<std::string> variants = {loop};
    // The shortest cut leaves just `%PDF-`; the longest loses the `%%EOF` line and digits of the
    // offset before it.
    for (size_t cut : {size_t(5), good.size() / 3, good.size() / 2, good.size() - 10})
        variants.push_back(good.substr(0, cut));
    // The fixed seed gives the same damaged files on every run, so a failure can be repeated.
    std::mt19937 random(1219);
    for (int i = 0; i < 40; ++i) {
        std::string flipped = good;
        for (int flips = 0; flips < 1 + i % 5; ++flips)
            flipped[random() % flipped.size()] ^= char(1 << (random() % 8));
        variants.push_back(flipped);
    }
    for (const std::string& variant : variants) {
        const PdfText text = Read(tree, variant);
        // A flipped bit may do no harm or merely alter a letter, so Text is accepted too. The
        // self-containing page tree tests that the reader does not follow kids forever.
        EXPECT_TRUE(text.status == PdfStatus::Text || !text.error.empty());
    }
}

TEST(PdfText, StopsWhenAsked)
{
    CTestTree tree;
    // Set before the call, so the result does not depend on timing.
    std::atomic<bool> stop{true};
    tree.File(L"file.pdf", MakePdfForTest({{"a"}, {"b"}}));
    EXPECT_EQ(ReadPdfText(tree.Path(L"file.pdf"), {}, &stop).status, PdfStatus::Stopped);
}

} // namespace
