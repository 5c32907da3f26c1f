/*
 * Finds a plain text in decoded blocks, either directly or, when the searcher cannot fold the text
 * itself, in a folded copy of the block. The matcher does not change after construction, so
 * threads can share it; the copy lives in the scratch that the caller passes. Besides collecting
 * hits, Find sets where the next block has to resume, so that a hit across a block border is
 * neither lost nor reported twice.
 */
#include "engine/match/TextMatcher.h"

#include "engine/read/CaseFoldTable.h"
#include "engine/read/SubstringSearcher.h"

#include <windows.h>

#include <algorithm>

namespace {

// The block folded, for a pattern whose forms the searcher cannot test itself.
class CFoldScratch : public ITextMatcher::IScratch {
public:
    std::wstring folded;
};

class CPlainMatcher : public ITextMatcher {
public:
    CPlainMatcher(const std::wstring& text, bool caseSensitive, bool wholeWords) : m_wholeWords(wholeWords)
    {
        const CCaseFoldTable& table = CCaseFoldTable::Instance();
        m_searcher.SetPattern(text, caseSensitive ? nullptr : &table);
        m_foldedPattern.SetPattern(caseSensitive ? text : table.Fold(text));
    }

    std::unique_ptr<IScratch> NewScratch() const override { return std::make_unique<CFoldScratch>(); }
    bool Find(TextBlock& block, BlockHits& hits, IScratch& scratch) const override;

private:
    static bool IsWordCharacter(wchar_t c) { return ::IsCharAlphaNumericW(c) != FALSE; }

    CSubstringSearcher m_searcher;       // without case: folds the text itself
    CSubstringSearcher m_foldedPattern;  // the folded pattern, exact, over folded text
    bool m_wholeWords;
};

bool CPlainMatcher::Find(TextBlock& block, BlockHits& hits, IScratch& scratch) const
{
    hits.clear();
    const size_t n = m_searcher.Pattern().size();
    const size_t length = block.length;
    const wchar_t* text = block.text;
    const CSubstringSearcher* searcher = &m_searcher;
    if (!m_searcher.FoldsItself()) {
        std::wstring& folded = static_cast<CFoldScratch&>(scratch).folded;
        // The copy has the block's length, character for character, so places found in it are used
        // as places in the block.
        folded.resize(length);
        CCaseFoldTable::Instance().Fold(block.text, length, folded.data());
        text = folded.data();
        searcher = &m_foldedPattern;
    }
    // Places up to here have been tried against the whole pattern.
    const size_t tried = length + 1 > n ? length + 1 - n : 0;
    size_t p = block.search_from;
    size_t undecided = CSubstringSearcher::npos;
    // An empty pattern would match everywhere without moving p, so it gives no hits at all.
    while (n > 0) {
        const size_t s = searcher->Find(text, length, p);
        if (s == CSubstringSearcher::npos) break;
        if (m_wholeWords) {
            // At place 0 no character is in view before the hit and it passes as a word start,
            // which is why ContextNeeded asks for one character.
            if (s > 0 && IsWordCharacter(text[s - 1])) { p = s + 1; continue; }
            if (s + n < length && IsWordCharacter(text[s + n])) { p = s + n; continue; }
            // The character after it comes with the next block.
            if (s + n == length && !block.at_end) { undecided = s; break; }
        }
        hits.push_back({s, n});
        p = s + n;
    }
    // With a length of 10 and a pattern of 3, places 0 to 7 have been tried and the search resumes
    // at 8. A hit that ends at 10 moves this to 10, so its characters are not used again. An
    // undecided hit is resumed at its own start, to be tried with the character after it in view.
    if (n == 0 || block.at_end)
        block.resume = length;
    else
        block.resume = undecided != CSubstringSearcher::npos ? undecided : std::max(p, tried);
    return !hits.empty();
}

}  // namespace

std::unique_ptr<const ITextMatcher> MakePlainMatcher(const std::wstring& text, bool caseSensitive, bool wholeWords)
{
    return std::make_unique<CPlainMatcher>(text, caseSensitive, wholeWords);
}
