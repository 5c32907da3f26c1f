#pragma once
// The regular-expression side of the regex handlers: one compiled PCRE2
// pattern (UTF-16), its match data, match context and JIT stack, and the
// match loop over a block.
//
// The pattern is compiled as typed, with PCRE2's caseless option when the
// search is not case-sensitive, in multi-line mode with CR LF and LF (and,
// by PCRE2's ANYCRLF convention, a lone CR) as line ends, never allowing \C.
//
// The matches are those of PCRE2's own global loop over the whole text, as
// its interpreter runs it: a search that starts at a place (the text's
// start, a match's end) may count the place between a CR and its LF as a
// line start; one that passes on from earlier places passes over it as the
// interpreter does (JIT would try it after a ^ that begins the pattern);
// after an empty match the search goes on one character further, or two
// over a CR LF. How the search came to where a block resumes is carried with
// it (TextBlock::resume_entry), and a ^ just after a block's last line end
// is a line start when text follows, so block and call boundaries change
// nothing.
//
// Exactness across blocks: a start whose match might run past the end of the
// block (PCRE2 reports a partial match) is decided with the next block. A
// match is therefore the one over the whole text whenever the text from its
// start to the end of what the engine must look at spans at most
// kMatchView characters; a start further back than that from the end of
// the block is decided within the block, as though the text ended there.
//
// Bounded work: every match call may try only a limited number of start
// places (PCRE2's offset limit) and each start a limited amount of
// backtracking (its match limit), so a call ends within about a second at
// worst whatever the pattern; between calls the stop event is tested.
// Reaching a limit is an error of the file, never "no match".
//
// Lines that cannot hold a match are skipped: when every match contains a
// literal and none can contain a line feed (CRegexpLiteral), the starts of
// a complete line are tried only when the line holds the literal.

#include "engine/match/ReplacementTemplate.h"
#include "engine/read/SubstringSearcher.h"
#include "engine/read/TextBlock.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTextFinder;

struct RegexPatternError {
    std::wstring message;  // the engine's own text
    size_t offset = 0;     // code units into the pattern
};

class CRegexpHandler {
public:
    static constexpr size_t kMatchView = 32768;

    CRegexpHandler();
    virtual ~CRegexpHandler();
    CRegexpHandler(const CRegexpHandler&) = delete;
    CRegexpHandler& operator=(const CRegexpHandler&) = delete;

    // Compiles the pattern, replacing the previous one (the same pattern is
    // kept as it is). A pattern the engine rejects leaves no pattern:
    // matching then finds nothing, silently.
    bool Compile(const std::wstring& pattern, bool caseSensitive);

    enum class MatchStatus { Done, Stopped, Failed };
    // The successive non-empty matches of the block from block.search_from,
    // not overlapping; sets block.resume. An empty match is not recorded: the
    // same place is tried once more for a non-empty match, then the search
    // goes on one character further.
    // A stop is the stop flag when there is one (every thread of a pool sees
    // it), else the stop event, which the first test consumes.
    MatchStatus MatchBlock(TextBlock& block, BlockHits& hits, HANDLE stopEvent,
                           const std::atomic<bool>* stopFlag = nullptr);

    // Characters before a block's search start that matching needs in view.
    size_t LookBehind() const { return m_lookBehind; }

    // FindInBlock of the regex handlers: the match loop, with a stop or a
    // failure recorded in the handler (kind 4, reason 208 for a failure).
    bool FindHits(CTextFinder& handler, TextBlock& block, BlockHits& hits);

    // Compiles the pattern as the handlers would; false with the engine's
    // message and the offset of the error when it is rejected. For the search
    // page, to refuse a run with a clear message.
    static bool CheckPattern(const std::wstring& pattern, bool caseSensitive, RegexPatternError& error);

    // Group references in the replacement ("Use captures"): parses it against
    // the compiled pattern; false with the reference that names no group.
    // Then every hit of MatchBlock gets its own replacement in Expansions().
    // Off (the default, and after ClearCaptures) the replacement is literal.
    bool UseCaptures(const std::wstring& replacement, std::wstring& missing);
    void ClearCaptures() { m_captures = false; }
    bool HasCaptures() const { return m_captures; }
    // The replacements of the last MatchBlock's hits, in order.
    const std::vector<std::wstring>& Expansions() const { return m_expansions; }
    // The check of a run's start: the pattern compiles and every reference of
    // replacement names one of its groups. False with missing naming the
    // first reference that does not (empty when the pattern itself fails).
    static bool CheckReplacement(const std::wstring& pattern, bool caseSensitive, const std::wstring& replacement,
                                 std::wstring& missing);

    // Tests compare the matches with and without the skipping of lines.
    void SetLineSkipping(bool on) { m_lineSkipping = on; }
    const std::wstring& RequiredLiteral() const { return m_literal.Pattern(); }

private:
    struct Engine;
    // Where the match loop stands, and how it came there.
    struct SearchPlace {
        size_t at = 0;
        SearchEntry entry = SearchEntry::Start;
    };
    enum class CallResult { Next, Resume, Failed };
    // One match call from place, starts up to last; records a hit and moves
    // place on, or sets the block's resume.
    CallResult MatchFrom(TextBlock& block, SearchPlace& place, size_t last, uint32_t options, BlockHits& hits);
    static CallResult Resume(TextBlock& block, const SearchPlace& place);
    static bool StopAsked(HANDLE stopEvent, const std::atomic<bool>* stopFlag, ULONGLONG& lastCheck);
    void NoteLineEnds();
    // p lies between a CR and its LF and a search passing on passes over it.
    bool PassesOver(const TextBlock& block, size_t p) const;
    // Where a search goes on after an empty match at p that has no non-empty one.
    size_t AfterEmptyAt(const TextBlock& block, size_t p) const;
    // One call for the starts from start to last; last may come back smaller.
    int Match(const TextBlock& block, size_t start, size_t& last, uint32_t options);
    struct LineSkip;
    LineSkip LinesToSkip(const TextBlock& block) const;
    // Moves p to the first start of a line that holds the literal, capping
    // last at that line's end; false when no later start before the end of
    // the text can match.
    bool SkipLines(const TextBlock& block, LineSkip& skip, size_t& p, size_t& last) const;

    std::unique_ptr<Engine> m_engine;
    size_t m_lookBehind = 1;
    bool m_compiled = false;     // m_pattern has been compiled, successfully or not
    bool m_crLfEndsLine = true;
    bool m_passesOverCrLf = true;
    std::wstring m_pattern;
    bool m_caseSensitive = false;
    CSubstringSearcher m_literal;   // empty: every start is tried
    bool m_lineSkipping = true;
    bool m_captures = false;
    CReplacementTemplate m_template;
    std::vector<std::wstring> m_expansions;
};
