#include "page/MatchesRtf.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

// The formats that the stream writes, in the order of their counters.
constexpr std::array<MatchesFormat, 3> kStreamed = {MatchesFormat::LineNumber, MatchesFormat::Highlight,
                                                     MatchesFormat::StruckOut};

int StreamedIndex(MatchesFormat format)
{
    for (size_t i = 0; i < kStreamed.size(); ++i)
        if (kStreamed[i] == format)
            return static_cast<int>(i);
    return -1;
}

// A span begins (+1) or ends (-1) before the character at offset.
struct Boundary {
    int offset;
    int index;
    int step;
};

std::vector<Boundary> Boundaries(const MatchesContent& content)
{
    std::vector<Boundary> boundaries;
    boundaries.reserve(content.spans.size() * 2);
    for (const MatchesSpan& span : content.spans) {
        int index = StreamedIndex(span.format);
        if (index < 0 || span.start >= span.end)
            continue;
        boundaries.push_back({span.start, index, 1});
        boundaries.push_back({span.end, index, -1});
    }
    std::stable_sort(boundaries.begin(), boundaries.end(),
                     [](const Boundary& a, const Boundary& b) { return a.offset < b.offset; });
    return boundaries;
}

void AppendColor(std::string& rtf, COLORREF color)
{
    char entry[48];
    std::snprintf(entry, sizeof(entry), "\\red%u\\green%u\\blue%u;", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    rtf += entry;
}

// The control words that take the text from one look to the next; the
// colour table's first entry is the automatic colour, 1 the numbers', 2 the
// highlight.
void AppendLook(std::string& rtf, const std::array<bool, 3>& from, const std::array<bool, 3>& to)
{
    static const char* const kOn[] = {"\\cf1 ", "\\highlight2 ", "\\strike "};
    static const char* const kOff[] = {"\\cf0 ", "\\highlight0 ", "\\strike0 "};
    for (size_t i = 0; i < to.size(); ++i)
        if (from[i] != to[i])
            rtf += to[i] ? kOn[i] : kOff[i];
}

void AppendCharacter(std::string& rtf, wchar_t c)
{
    switch (c) {
    case L'\r':
        rtf += "\\par\n";
        return;
    case L'\t':
        rtf += "\\tab ";
        return;
    case L'\\':
    case L'{':
    case L'}':
        rtf += '\\';
        rtf += static_cast<char>(c);
        return;
    default:
        break;
    }
    if (c >= 0x20 && c < 0x80) {
        rtf += static_cast<char>(c);
        return;
    }
    // \u takes a signed 16-bit number; "?" is what a reader without Unicode shows.
    char escape[16];
    std::snprintf(escape, sizeof(escape), "\\u%d?", static_cast<int>(static_cast<short>(c)));
    rtf += escape;
}

}  // namespace

std::string BuildMatchesRtf(const MatchesContent& content, const MatchesColors& colors)
{
    std::string rtf = "{\\rtf1\\ansi\\uc1{\\colortbl ;";
    AppendColor(rtf, colors.line_number);
    AppendColor(rtf, colors.highlight);
    // Whatever the view showed before, the text starts plain.
    rtf += "}\\cf0\\highlight0\\strike0 ";
    rtf.reserve(rtf.size() + content.text.size() * 2);
    std::vector<Boundary> boundaries = Boundaries(content);
    std::array<int, 3> open = {};
    std::array<bool, 3> shown = {};
    size_t next = 0;
    for (size_t offset = 0; offset < content.text.size(); ++offset) {
        for (; next < boundaries.size() && boundaries[next].offset <= static_cast<int>(offset); ++next)
            open[static_cast<size_t>(boundaries[next].index)] += boundaries[next].step;
        std::array<bool, 3> look = {open[0] > 0, open[1] > 0, open[2] > 0};
        AppendLook(rtf, shown, look);
        shown = look;
        AppendCharacter(rtf, content.text[offset]);
    }
    // A stream's last paragraph mark becomes the view's own final one: the
    // text's closing line break needs one more to stay.
    if (!content.text.empty() && content.text.back() == L'\r')
        rtf += "\\par\n";
    rtf += "}";
    return rtf;
}
