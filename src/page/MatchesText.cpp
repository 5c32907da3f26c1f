#include "page/MatchesText.h"

#include "framework/ResourceString.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <cwctype>

namespace {

const wchar_t kCutMark[] = L"...";
constexpr int kCutMarkLength = 3;
// Characters kept before the match when a line is cut.
constexpr int kLeadBeforeMatch = 60;
// Characters of a long old text that a match's line shows.
constexpr size_t kShownOldText = 200;

std::wstring Printable(std::wstring text)
{
    for (wchar_t& c : text)
        if (!std::iswprint(static_cast<wint_t>(c)))
            c = L'?';
    return text;
}

// Clips the ranges to [from, to) of the original text and moves them by shift.
std::vector<std::pair<int, int>> ClipRanges(const std::vector<std::pair<int, int>>& ranges,
                                            int from, int to, int shift)
{
    std::vector<std::pair<int, int>> clipped;
    for (const auto& range : ranges) {
        int start = std::max(range.first, from);
        // A regular expression's match may run far past the context.
        int64_t rangeEnd = static_cast<int64_t>(range.first) + std::max(range.second, 0);
        int end = static_cast<int>(std::min<int64_t>(rangeEnd, to));
        if (start < end || (range.second == 0 && range.first >= from && range.first <= to))
            clipped.emplace_back(start - from + shift, std::max(end - start, 0));
    }
    return clipped;
}

void AppendNotes(MatchesContent& content, size_t count, const MatchesFill& fill)
{
    if (fill.incomplete != FindReason::None) {
        std::wstring reason = LoadResourceString(StringIdForReason(fill.incomplete));
        content.text += FormatResourceString(IDS_PREVIEW_INCOMPLETE, reason) + L"\r";
    }
    if (fill.cap == 0 || count < fill.cap)
        return;
    content.text += LoadResourceString(IDS_PREVIEW_ONLY_FIRST) + std::to_wstring(fill.cap) +
                    LoadResourceString(IDS_PREVIEW_MATCHES_SHOWN) + L" ";
    int linkStart = static_cast<int>(content.text.size());
    content.text += LoadResourceString(IDS_PREVIEW_SHOW_ALL);
    content.spans.push_back({linkStart, static_cast<int>(content.text.size()), MatchesFormat::Link});
    content.text += L"\r";
}

// A match that runs past its context (which holds 120 bytes from the match
// on): its line shows the context before it and its old text from the
// record, the beginning of a long one with the cut mark, so that neither the
// mark nor the replacement stands where the match goes on. What follows the
// match is not known then.
FileFindMatch WithOldTextShown(const FileFindMatch& match)
{
    if (match.ranges.size() != 1 || match.old_length <= 0) return match;
    const auto [offset, length] = match.ranges.front();
    const int contextEnd = static_cast<int>(match.text.size()) - kCutMarkLength;   // before the context's "..."
    if (offset < 0 || offset > contextEnd || offset + length <= contextEnd) return match;
    const size_t shownLength = std::min({static_cast<size_t>(length), match.old_text.size(), kShownOldText});
    std::wstring old = match.old_text.substr(0, shownLength);
    for (wchar_t& c : old)
        if (c == L'\r' || c == L'\n' || c == L'\t') c = L' ';
    const bool cut = static_cast<int>(old.size()) < length;
    FileFindMatch shown = match;
    shown.text = match.text.substr(0, static_cast<size_t>(offset)) + old + (cut ? kCutMark : L"") + kCutMark;
    shown.ranges = {{offset, static_cast<int>(old.size()) + (cut ? kCutMarkLength : 0)}};
    return shown;
}

void AppendMatch(MatchesContent& content, const FileFindMatch& match, const MatchesFill& fill)
{
    int numberStart = static_cast<int>(content.text.size());
    content.text += std::to_wstring(match.line);
    content.spans.push_back({numberStart, static_cast<int>(content.text.size()), MatchesFormat::LineNumber});
    content.text += L"\t";
    ShownMatchLine shown = ShowableMatchLine(WithOldTextShown(match));
    int lineStart = static_cast<int>(content.text.size());
    std::wstring line = shown.text;
    // From the last range to the first, so that an inserted replacement
    // does not move the ranges still to be placed.
    std::vector<MatchesSpan> spans;
    for (auto it = shown.ranges.rbegin(); it != shown.ranges.rend(); ++it) {
        int at = lineStart + it->first;
        int end = at + it->second;
        if (!fill.replace) {
            spans.push_back({at, end, MatchesFormat::Highlight});
            continue;
        }
        // Each match's own text when the run gave one (group references
        // make it differ from match to match); a stored list has none.
        const std::wstring& newText = match.new_text.empty() ? fill.replace_text : match.new_text;
        line.insert(static_cast<size_t>(it->first + it->second), newText);
        int inserted = static_cast<int>(newText.size());
        for (MatchesSpan& later : spans) {
            later.start += inserted;
            later.end += inserted;
        }
        spans.push_back({at, end, MatchesFormat::StruckOut});
        spans.push_back({at, end + inserted, MatchesFormat::Highlight});
    }
    content.text += line;
    content.text += L"\r";
    content.spans.insert(content.spans.end(), spans.begin(), spans.end());
}

}  // namespace

ShownMatchLine ShowableMatchLine(const FileFindMatch& match)
{
    ShownMatchLine shown;
    int size = static_cast<int>(match.text.size());
    int limit = static_cast<int>(kShownLineLimit);
    if (size <= limit) {
        shown.text = Printable(match.text);
        shown.ranges = ClipRanges(match.ranges, 0, size, 0);
        return shown;
    }
    int first = match.ranges.empty() ? 0 : std::clamp(match.ranges.front().first, 0, size);
    int from = std::max(0, std::min(first - kLeadBeforeMatch, size - limit));
    int to = std::min(size, from + limit);
    int shift = from > 0 ? kCutMarkLength : 0;
    shown.text = (from > 0 ? kCutMark : L"") + Printable(match.text.substr(from, to - from));
    if (to < size)
        shown.text += kCutMark;
    shown.ranges = ClipRanges(match.ranges, from, to, shift);
    return shown;
}

MatchesContent BuildMatchesContent(const FileFindMatches& matches, const MatchesFill& fill)
{
    MatchesContent content;
    AppendNotes(content, matches.size(), fill);
    size_t shown = matches.size();
    if (fill.cap != 0 && shown > fill.cap)
        shown = fill.cap;
    for (size_t i = 0; i < shown; ++i)
        AppendMatch(content, matches[i], fill);
    return content;
}
