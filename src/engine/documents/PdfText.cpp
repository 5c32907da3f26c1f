#include "engine/documents/PdfText.h"
#include "engine/read/Utf8Text.h"

#include "engine/read/LongPath.h"

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <TextOutputDev.h>
#include <goo/GooString.h>

#include <windows.h>

#include <memory>
#include <mutex>

namespace {

// The library keeps its settings in one global, made once for the process;
// its messages go to the thread that caused them instead of to stderr.
thread_local std::string t_lastMessage;

void KeepMessage(ErrorCategory category, Goffset, const char* message)
{
    if (category != errSyntaxWarning && message)
        t_lastMessage = message;
}

void InitialiseLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        globalParams = std::make_unique<GlobalParams>();
        setErrorCallback(&KeepMessage);
    });
}

void AppendText(void* page, const char* text, int length)
{
    static_cast<std::string*>(page)->append(text, size_t(length));
}

bool StopAsked(void* stop)
{
    return stop && static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed);
}

// The library ends a page with a form feed, may end lines with CR LF and
// ends each block of text with an empty line: the blocks' lines are kept as
// they come, the empty lines at the page's end are not.
std::wstring PageLines(const std::string& utf8)
{
    std::string text;
    text.reserve(utf8.size());
    for (char c : utf8)
        if (c != '\f' && c != '\r')
            text += c;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty())
        text += '\n';
    return WideFromUtf8(text);
}

bool HasText(const std::wstring& page)
{
    return page.find_first_not_of(L" \t\n") != std::wstring::npos;
}

} // namespace

PdfText ReadPdfText(const std::wstring& path, const PdfLimits& limits, const std::atomic<bool>* stop)
{
    InitialiseLibrary();
    t_lastMessage.clear();
    PdfText result;
    std::wstring name = ToLongPathForm(path);
    PDFDoc doc(name.data(), int(name.size()));
    if (!doc.isOk()) {
        result.status = doc.getErrorCode() == errEncrypted ? PdfStatus::Encrypted : PdfStatus::Damaged;
        result.error = result.status == PdfStatus::Encrypted ? L"encrypted"
                       : t_lastMessage.empty()               ? L"the file is not a PDF the library can read"
                                                             : WideFromUtf8(t_lastMessage);
        return result;
    }
    const int pages = doc.getNumPages();
    if (pages > limits.max_pages) {
        result.status = PdfStatus::TooLarge;
        result.error = L"more pages than the limit";
        return result;
    }
    bool anyText = false;
    for (int page = 1; page <= pages; ++page) {
        if (StopAsked(const_cast<std::atomic<bool>*>(stop))) {
            result.status = PdfStatus::Stopped;
            return result;
        }
        std::string utf8;
        // Reading order (not the physical layout, not the raw drawing order).
        TextOutputDev output(&AppendText, &utf8, false, 0, false, false);
        if (!output.isOk()) {
            result.error = L"the text of the file could not be read";
            return result;
        }
        doc.displayPage(&output, page, 72, 72, 0, false, true, false, &StopAsked,
                        const_cast<std::atomic<bool>*>(stop));
        result.pages.push_back(PageLines(utf8));
        anyText = anyText || HasText(result.pages.back());
    }
    result.status = anyText ? PdfStatus::Text : PdfStatus::NoText;
    if (!anyText) {
        result.error = L"no text";
        result.pages.clear();
    }
    return result;
}
