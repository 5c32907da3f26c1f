#pragma once
// The text of a PDF file page by page, in reading order, as the library's
// text output gives it: a line of the page is a line of text, ligatures and
// hyphens as the library leaves them (it splits no ligature and joins no
// hyphenated word).

#include <atomic>
#include <string>
#include <vector>

enum class PdfStatus {
    Text,
    Encrypted,   // a password is needed to read it
    Damaged,     // the library could not read it; `error` has its message
    NoText,      // pages without a text layer (scans)
    TooLarge,    // more pages than the limit
    Stopped,
};

struct PdfText {
    PdfStatus status = PdfStatus::Damaged;
    std::vector<std::wstring> pages;  // each page's lines, each ended by "\n"
    std::wstring error;
};

struct PdfLimits {
    int max_pages = 5000;
};

// `stop`, when set, is tested between pages and inside long ones.
PdfText ReadPdfText(const std::wstring& path, const PdfLimits& limits, const std::atomic<bool>* stop = nullptr);
