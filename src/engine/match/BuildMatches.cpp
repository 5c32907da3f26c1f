#include "engine/match/BuildMatches.h"

#include <utility>

namespace {

constexpr size_t kContextLimit = 140;

// Drops everything up to and including the second space before the match,
// so that at most one word and the partial word touching the match remain.
size_t TrimHead(std::wstring& context, size_t beforeLength)
{
    if (beforeLength == 0) return 0;
    const size_t first = context.rfind(L' ', beforeLength - 1);
    if (first == std::wstring::npos || first == 0) return beforeLength;
    const size_t second = context.rfind(L' ', first - 1);
    if (second == std::wstring::npos) return beforeLength;
    context.erase(0, second + 1);
    return beforeLength - (second + 1);
}

void BlankLineEnds(std::wstring& context)
{
    for (size_t i = 0; i + 1 < context.size(); ++i)
        if (context[i] == L'\r' && context[i + 1] == L'\n') context[i] = context[i + 1] = L' ';
    for (wchar_t& c : context)
        if (c == L'\n' || c == L'\t') c = L' ';
}

}  // namespace

std::wstring MatchContext(const std::wstring& before, const std::wstring& after, int& offset)
{
    std::wstring context = before;
    if (!after.empty() && context.size() + after.size() <= kContextLimit) context += after;
    offset = static_cast<int>(TrimHead(context, before.size()));
    BlankLineEnds(context);
    context += L"...";
    return context;
}

void BuildMatches(TextHits&& hits, CTextFinder& handler, FileFindMatches& matches)
{
    CTextFileReader& reader = handler.Reader();
    int64_t shift = 0;
    size_t index = 0;
    matches.reserve(matches.size() + hits.size());
    for (TextHit& hit : hits) {
        std::wstring before;
        std::wstring after;
        if (!reader.ContextBefore(hit.byte_position, before)) before.clear();
        if (!reader.ContextAfter(hit.byte_position, after)) after.clear();
        FileFindMatch match;
        int offset = 0;
        match.text = MatchContext(before, after, offset);
        match.line = hit.line;
        match.ranges.emplace_back(offset, static_cast<int>(hit.shown_length));
        match.position = static_cast<int>(hit.position + shift);
        match.old_text = std::move(hit.old_text);
        match.old_length = static_cast<int>(hit.length);
        // Positions of a replace run refer to the text after the earlier
        // replacements; the whole hit is replaced, a final CR LF included.
        if (const std::wstring* replacement = handler.NewTextOfHit(index++)) {
            match.new_text = *replacement;
            shift += static_cast<int64_t>(replacement->size()) - static_cast<int64_t>(hit.length);
        }
        matches.push_back(std::move(match));
    }
}
