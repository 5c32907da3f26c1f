/*
 * Builds small PDF files as byte strings. MakePdfForTest turns lines of text into a table of
 * object bodies, and WritePdfForTest numbers them, notes where each begins and appends the
 * cross-reference table and trailer. An object's number is its index plus one, so the order of
 * insertion decides whether the references between objects hold.
 */
#include "PdfForTest.h"

#include <cstdio>

namespace {

// Parentheses delimit a PDF string and a backslash escapes within it: `a(b)` becomes `a\(b\)`.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::string Stream(const std::string& content)
{
    return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

} // namespace

std::string WritePdfForTest(const std::vector<std::string>& objects, const std::string& trailer)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Must be taken before the object is appended: the first offset is 9, the length of the
        // header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[24];
        // A cross-reference entry is exactly 20 bytes, the space before the line feed included,
        // because readers find entries by multiplying.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R " + trailer + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string MakePdfForTest(const std::vector<std::vector<std::string>>& pages, const std::string& trailer,
                           const std::vector<std::string>& extraObjects)
{
    // 1 catalog, 2 page tree, 3 font, then a page and its content for each page.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                        "/Encoding /WinAnsiEncoding >>"};
    std::string kids;
    for (const std::vector<std::string>& lines : pages) {
        // The page takes the next number and its content the one after: the first page is 4 with
        // content 5, the second 6 with content 7.
        const size_t page = objects.size() + 1;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " + std::to_string(page + 1) + " 0 R >>");
        std::string content;
        if (lines.empty()) {
            content = "72 700 m 500 100 l S";
        } else {
            content = "BT /F1 12 Tf 72 720 Td 14 TL";
            for (const std::string& line : lines)
                content += " (" + Escaped(line) + ") Tj T*";
            content += " ET";
        }
        objects.push_back(Stream(content));
    }
    // Object 2 was held open with an empty body, since its kids are known only after the loop.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    // Extra objects follow the pages, so the first is number 4 plus twice the page count.
    objects.insert(objects.end(), extraObjects.begin(), extraObjects.end());
    return WritePdfForTest(objects, trailer);
}
