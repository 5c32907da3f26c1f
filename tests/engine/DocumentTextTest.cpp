#include "ArchiveForTest.h"
#include "TestTree.h"
#include "engine/documents/DocumentText.h"

#include <gtest/gtest.h>

namespace {

const char* const kWordNs = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";

std::string Word(const std::string& body)
{
    return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document )") + kWordNs +
           "><w:body>" + body + "</w:body></w:document>";
}

struct DocumentCase {
    const wchar_t* name;
    std::vector<ArchiveFileForTest> parts;
    std::wstring text;
};

std::vector<DocumentCase> Cases()
{
    return {
        {L"letter.docx",
         {{"[Content_Types].xml", "<Types/>"},
          {"word/document.xml",
           Word(R"(<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr>)"
                R"(<w:r><w:t>Dear </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">spin_lock </w:t></w:r>)"
                R"(<w:r><w:t>user</w:t></w:r></w:p>)"
                R"(<w:p/>)"
                R"(<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>next line</w:t></w:r>)"
                R"(<w:r><w:instrText>PAGE</w:instrText></w:r></w:p>)"
                R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell 1</w:t></w:r></w:p></w:tc>)"
                R"(<w:tc><w:p><w:r><w:t>caf&#233;</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)")}},
         L"Dear spin_lock user\n\na\tb\nnext line\ncell 1\ncaf\u00e9\n"},
        {L"sums.xlsx",
         {{"xl/sharedStrings.xml",
           R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2">)"
           R"(<si><t>first</t></si><si><r><t>rich </t></r><r><t>text</t></r><rPh><t>PHONETIC</t></rPh></si></sst>)"},
          {"xl/worksheets/sheet2.xml",
           R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>1</v></c></row></sheetData></worksheet>)"},
          {"xl/worksheets/sheet1.xml",
           R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>42.5</v></c>)"
           R"(<c r="C1" t="inlineStr"><is><t>inline</t></is></c><c r="D1"/></row></sheetData></worksheet>)"}},
         L"first\n42.5\ninline\nrich text\n"},
        {L"talk.pptx",
         {{"ppt/slides/slide10.xml", R"(<p:sld xmlns:p="p" xmlns:a="a"><a:p><a:r><a:t>tenth</a:t></a:r></a:p></p:sld>)"},
          {"ppt/slides/slide2.xml",
           R"(<p:sld xmlns:p="p" xmlns:a="a"><p:cSld><p:spTree><p:sp><p:txBody>)"
           R"(<a:p><a:r><a:t>Title</a:t></a:r></a:p><a:p><a:r><a:t>one</a:t></a:r><a:br/><a:r><a:t>two</a:t></a:r></a:p>)"
           R"(</p:txBody></p:sp></p:spTree></p:cSld></p:sld>)"},
          {"ppt/notesSlides/notesSlide2.xml", R"(<p:notes xmlns:p="p" xmlns:a="a"><a:p><a:r><a:t>say this</a:t></a:r></a:p></p:notes>)"},
          {"ppt/slides/_rels/slide2.xml.rels", "<Relationships/>"}},
         L"Title\none\ntwo\nsay this\ntenth\n"},
        {L"essay.odt",
         {{"mimetype", "application/vnd.oasis.opendocument.text"},
          {"content.xml",
           R"(<office:document-content xmlns:office="o" xmlns:text="t"><office:body><office:text>)"
           R"(<text:h>Heading</text:h><text:p>two<text:s text:c="3"/>spaces and)"
           "\n   wrapped <text:span>span</text:span></text:p>"
           R"(<text:p>x<text:tab/>y<text:line-break/>z</text:p></office:text></office:body></office:document-content>)"}},
         L"Heading\ntwo   spaces and wrapped span\nx\ty\nz\n"},
        {L"book.epub",
         {{"mimetype", "application/epub+zip"},
          {"META-INF/container.xml",
           R"(<container><rootfiles><rootfile full-path="OEBPS/content.opf"/></rootfiles></container>)"},
          {"OEBPS/content.opf",
           R"(<package><manifest><item id="c2" href="Text/ch%202.xhtml"/><item id="c1" href="Text/ch1.xhtml"/></manifest>)"
           R"(<spine><itemref idref="c1"/><itemref idref="c2"/></spine></package>)"},
          {"OEBPS/Text/ch%202.xhtml", "<html/>"},
          {"OEBPS/Text/ch 2.xhtml",
           R"(<html xmlns="http://www.w3.org/1999/xhtml"><body><p>Second</p></body></html>)"},
          {"OEBPS/Text/ch1.xhtml",
           R"(<html xmlns="http://www.w3.org/1999/xhtml"><head><title>not text</title><style>p{}</style></head>)"
           "<body><h1>Chapter  one</h1><div><p>It was\n  a dark night.</p><p>Line<br/>broken</p></div></body></html>"}},
         L"Chapter one\nIt was a dark night.\nLine\nbroken\nSecond\n"},
    };
}

TEST(DocumentText, GivesEachKindsTextInDocumentOrderALineAParagraph)
{
    for (const DocumentCase& c : Cases()) {
        CTestTree tree;
        tree.File(c.name, MakeArchiveForTest("zip", "none", c.parts));
        const std::optional<DocumentKind> kind = DocumentKindOf(c.name);
        ASSERT_TRUE(kind) << c.name;
        const DocumentText text = ReadDocumentText(tree.Path(c.name), *kind, {});
        EXPECT_EQ(text.status, DocumentStatus::Text) << c.name << L": " << text.error;
        EXPECT_EQ(text.text, c.text) << c.name;
    }
}

TEST(DocumentText, KnowsDocumentsByTheirExtensionInAnyCase)
{
    EXPECT_EQ(DocumentKindOf(L"C:\\a.b\\Report.DOCX"), DocumentKind::Word);
    EXPECT_EQ(DocumentKindOf(L"x.Xlsm"), DocumentKind::Spreadsheet);
    EXPECT_EQ(DocumentKindOf(L"x.odp"), DocumentKind::OpenDocument);
    EXPECT_EQ(DocumentKindOf(L"x.epub"), DocumentKind::Epub);
    EXPECT_FALSE(DocumentKindOf(L"x.doc"));
    EXPECT_FALSE(DocumentKindOf(L"docx"));
    EXPECT_FALSE(DocumentKindOf(L"x.zip"));
}

TEST(DocumentText, RefusesBadDocumentsWithTheirReason)
{
    CTestTree tree;
    const std::string compound = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0');
    const std::string bomb = MakeArchiveForTest("zip", "none", {{"word/document.xml", Word(std::string(8 << 20, ' '))}});
    struct BadCase {
        const wchar_t* name;
        std::string bytes;
        DocumentStatus status;
    };
    const BadCase cases[] = {
        {L"locked.docx", compound, DocumentStatus::Encrypted},
        {L"broken.docx", MakeArchiveForTest("zip", "none", {{"word/document.xml", "<w:document><w:body>"}}),
         DocumentStatus::Damaged},
        {L"empty.docx", MakeArchiveForTest("zip", "none", {{"other.xml", "<x/>"}}), DocumentStatus::Damaged},
        {L"text.docx", "just text, no zip", DocumentStatus::Damaged},
        {L"cut.xlsx", MakeArchiveForTest("zip", "none", {{"xl/sharedStrings.xml", "<sst><si><t>x</t></si></sst>"}})
                          .substr(0, 40),
         DocumentStatus::Damaged},
        {L"bomb.docx", bomb, DocumentStatus::TooLarge},
    };
    ArchiveLimits limits;
    limits.max_ratio = 100;
    for (const BadCase& c : cases) {
        tree.File(c.name, c.bytes);
        const DocumentText text = ReadDocumentText(tree.Path(c.name), *DocumentKindOf(c.name), limits);
        EXPECT_EQ(text.status, c.status) << c.name;
        EXPECT_FALSE(text.error.empty()) << c.name;
        EXPECT_TRUE(text.text.empty()) << c.name;
    }
}

} // namespace
