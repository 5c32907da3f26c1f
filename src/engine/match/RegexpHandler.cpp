#include "engine/match/RegexpHandler.h"

#include "engine/records/FindRecords.h"
#include "engine/read/CaseFoldTable.h"
#include "engine/match/RegexpLiteral.h"
#include "engine/read/TextEncoding.h"
#include "engine/match/TextFinder.h"

#include <pcre2.h>

#include <algorithm>

namespace {

// Backtracking allowed at one start place, and start places tried by one
// call: together they bound a call to well under a second (measured: at
// most about 0.3 s with JIT, 1 s for the interpreter's fewer starts).
constexpr uint32_t kMatchLimit = 1000000;
constexpr size_t kStartsPerCall = 512;
constexpr size_t kStartsPerInterpretedCall = 128;
constexpr ULONGLONG kStopCheckMs = 100;
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackMax = 1024 * 1024;

struct CodeDeleter { void operator()(pcre2_code* p) const { pcre2_code_free(p); } };
struct DataDeleter { void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); } };
struct MatchContextDeleter { void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); } };
struct CompileContextDeleter { void operator()(pcre2_compile_context* p) const { pcre2_compile_context_free(p); } };
struct JitStackDeleter { void operator()(pcre2_jit_stack* p) const { pcre2_jit_stack_free(p); } };

using CodePtr = std::unique_ptr<pcre2_code, CodeDeleter>;

CodePtr CompilePattern(const std::wstring& pattern, bool caseSensitive, int& error, PCRE2_SIZE& offset,
                       uint32_t extraOptions = 0)
{
    std::unique_ptr<pcre2_compile_context, CompileContextDeleter> context(pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE | PCRE2_NEVER_BACKSLASH_C |
                       PCRE2_USE_OFFSET_LIMIT | extraOptions;
    if (!caseSensitive) options |= PCRE2_CASELESS;
    return CodePtr(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                 &offset, context.get()));
}

// The next place a match may start at or after p: never between the two
// units of a surrogate pair.
size_t StartAt(const TextBlock& block, size_t p)
{
    if (p > 0 && p < block.length && IsLowSurrogate(block.text[p]) && IsHighSurrogate(block.text[p - 1])) ++p;
    return p;
}

}  // namespace

struct CRegexpHandler::Engine {
    CodePtr code;
    // The same pattern for a block that more text follows: there a ^ after
    // the block's last line end is a line start (PCRE2 would fail a ^ at the
    // end of its subject, not report it as partial).
    CodePtr openEndCode;
    std::unique_ptr<pcre2_match_data, DataDeleter> data;
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context;
    std::unique_ptr<pcre2_jit_stack, JitStackDeleter> jitStack;
};

CRegexpHandler::CRegexpHandler() : m_engine(std::make_unique<Engine>())
{
    m_engine->context.reset(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(m_engine->context.get(), kMatchLimit);
    // Each finder thread has its own handlers and so its own JIT stack.
    m_engine->jitStack.reset(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr));
    if (m_engine->jitStack)
        pcre2_jit_stack_assign(m_engine->context.get(), nullptr, m_engine->jitStack.get());
}

CRegexpHandler::~CRegexpHandler() = default;

bool CRegexpHandler::Compile(const std::wstring& pattern, bool caseSensitive)
{
    // Every file of a run compiles the same pattern: JIT compiling it again
    // would cost more than searching a small file.
    if (m_compiled && pattern == m_pattern && caseSensitive == m_caseSensitive) return m_engine->data != nullptr;
    m_compiled = true;
    m_pattern = pattern;
    m_caseSensitive = caseSensitive;
    m_engine->data.reset();
    m_engine->code.reset();
    m_engine->openEndCode.reset();
    m_lookBehind = 1;
    m_literal.SetPattern(std::wstring());
    int error = 0;
    PCRE2_SIZE offset = 0;
    m_engine->code = CompilePattern(pattern, caseSensitive, error, offset);
    if (!m_engine->code) return false;
    pcre2_jit_compile(m_engine->code.get(), PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD);
    m_engine->openEndCode = CompilePattern(pattern, caseSensitive, error, offset, PCRE2_ALT_CIRCUMFLEX);
    if (m_engine->openEndCode)
        pcre2_jit_compile(m_engine->openEndCode.get(), PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD);
    m_engine->data.reset(pcre2_match_data_create_from_pattern(m_engine->code.get(), nullptr));
    NoteLineEnds();
    uint32_t lookBehind = 0;
    pcre2_pattern_info(m_engine->code.get(), PCRE2_INFO_MAXLOOKBEHIND, &lookBehind);
    // Look-behind counts characters; a character may take two units.
    m_lookBehind = std::max<size_t>(1, 2 * static_cast<size_t>(lookBehind));
    const std::wstring literal = CRegexpLiteral::Required(pattern, caseSensitive);
    m_literal.SetPattern(literal, caseSensitive ? nullptr : &CCaseFoldTable::Instance());
    // A search that must lower the text first would cost more than it saves.
    if (!m_literal.FoldsItself()) m_literal.SetPattern(std::wstring());
    return m_engine->data != nullptr;
}

// How PCRE2's interpreter treats a CR LF (the pattern may set its own line
// ends): whether it ends a line as one, and whether a search that passes on
// passes over the place between its CR and LF, as it does unless the
// pattern names CR or LF itself, and always before a ^ that begins it.
void CRegexpHandler::NoteLineEnds()
{
    uint32_t crOrLf = 0;
    uint32_t firstType = 0;
    uint32_t newline = 0;
    uint32_t options = 0;
    pcre2_code* code = m_engine->code.get();
    pcre2_pattern_info(code, PCRE2_INFO_HASCRORLF, &crOrLf);
    pcre2_pattern_info(code, PCRE2_INFO_FIRSTCODETYPE, &firstType);
    pcre2_pattern_info(code, PCRE2_INFO_NEWLINE, &newline);
    pcre2_pattern_info(code, PCRE2_INFO_ALLOPTIONS, &options);
    const bool anyCrLf = newline == PCRE2_NEWLINE_ANY || newline == PCRE2_NEWLINE_ANYCRLF;
    m_crLfEndsLine = anyCrLf || newline == PCRE2_NEWLINE_CRLF;
    const bool startsLines = firstType == 2 && (options & PCRE2_NO_START_OPTIMIZE) == 0;
    m_passesOverCrLf = (crOrLf == 0 && m_crLfEndsLine) || (startsLines && anyCrLf);
}

bool CRegexpHandler::CheckPattern(const std::wstring& pattern, bool caseSensitive, RegexPatternError& error)
{
    int code = 0;
    PCRE2_SIZE offset = 0;
    if (CompilePattern(pattern, caseSensitive, code, offset)) return true;
    PCRE2_UCHAR16 buffer[256] = {};
    const int n = pcre2_get_error_message(code, buffer, std::size(buffer));
    error.message.assign(reinterpret_cast<const wchar_t*>(buffer), n > 0 ? static_cast<size_t>(n) : 0);
    error.offset = offset;
    return false;
}

namespace {

bool ParseTemplate(pcre2_code* code, const std::wstring& replacement, CReplacementTemplate& parsed,
                   std::wstring& missing)
{
    uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    const auto lookup = [code](const std::wstring& name) {
        const int number = pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>(name.c_str()));
        return number > 0 ? number : 0;
    };
    return parsed.Parse(replacement, static_cast<int>(groups), lookup, missing);
}

}  // namespace

bool CRegexpHandler::UseCaptures(const std::wstring& replacement, std::wstring& missing)
{
    m_captures = false;
    if (!m_engine->code) return false;
    if (!ParseTemplate(m_engine->code.get(), replacement, m_template, missing)) return false;
    m_captures = true;
    return true;
}

bool CRegexpHandler::CheckReplacement(const std::wstring& pattern, bool caseSensitive,
                                      const std::wstring& replacement, std::wstring& missing)
{
    int code = 0;
    PCRE2_SIZE offset = 0;
    CodePtr compiled = CompilePattern(pattern, caseSensitive, code, offset);
    missing.clear();
    if (!compiled) return false;
    CReplacementTemplate parsed;
    return ParseTemplate(compiled.get(), replacement, parsed, missing);
}

int CRegexpHandler::Match(const TextBlock& block, size_t start, size_t& last, uint32_t options)
{
    const auto subject = reinterpret_cast<PCRE2_SPTR>(block.text);
    pcre2_set_offset_limit(m_engine->context.get(), last);
    pcre2_code* code = block.at_end || !m_engine->openEndCode ? m_engine->code.get() : m_engine->openEndCode.get();
    int rc = pcre2_match(code, subject, block.length, start, options, m_engine->data.get(),
                         m_engine->context.get());
    // The JIT stack may be too small for this pattern and text: the
    // interpreter keeps its own frames on the heap. It is slower, so it
    // tries fewer starts in one call.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
        last = std::min(last, start + kStartsPerInterpretedCall);
        pcre2_set_offset_limit(m_engine->context.get(), last);
        rc = pcre2_match(code, subject, block.length, start, options | PCRE2_NO_JIT,
                         m_engine->data.get(), m_engine->context.get());
    }
    return rc;
}

struct CRegexpHandler::LineSkip {
    size_t end = 0;         // starts before it lie in lines whose line feed is in the block
    size_t lineStart = 0;   // the line that last held the literal
    size_t lineEnd = 0;     // its line feed (or the end of the text); 0: none yet
};

// Only lines whose line feed is in the block can be skipped: the rest of a
// line may come with the next block.
CRegexpHandler::LineSkip CRegexpHandler::LinesToSkip(const TextBlock& block) const
{
    LineSkip skip;
    if (!m_lineSkipping || m_literal.Pattern().empty()) return skip;
    skip.end = block.length;
    if (!block.at_end)
        while (skip.end > 0 && block.text[skip.end - 1] != L'\n') --skip.end;
    return skip;
}

bool CRegexpHandler::SkipLines(const TextBlock& block, LineSkip& skip, size_t& p, size_t& last) const
{
    if (p >= skip.end) return true;
    const size_t q = m_literal.Find(block.text, skip.end, p);
    if (q == CSubstringSearcher::npos) {
        p = skip.end;
        return !block.at_end;
    }
    if (q >= skip.lineEnd) {
        size_t start = q;
        while (start > p && block.text[start - 1] != L'\n') --start;
        const size_t lineFeed = CSubstringSearcher::FindUnit(block.text, block.length, q, L'\n');
        skip.lineStart = start;
        skip.lineEnd = lineFeed == CSubstringSearcher::npos ? block.length : lineFeed;
    }
    p = StartAt(block, std::max(p, skip.lineStart));
    last = skip.lineEnd;
    return true;
}

namespace {

bool BetweenCrAndLf(const TextBlock& block, size_t p)
{
    return p > 0 && p < block.length && block.text[p - 1] == L'\r' && block.text[p] == L'\n';
}

}  // namespace

bool CRegexpHandler::PassesOver(const TextBlock& block, size_t p) const
{
    return m_passesOverCrLf && BetweenCrAndLf(block, p);
}

size_t CRegexpHandler::AfterEmptyAt(const TextBlock& block, size_t p) const
{
    const wchar_t* t = block.text;
    const bool pair = p + 1 < block.length && ((m_crLfEndsLine && t[p] == L'\r' && t[p + 1] == L'\n') ||
                                               (IsHighSurrogate(t[p]) && IsLowSurrogate(t[p + 1])));
    return p + (pair ? 2 : 1);
}

CRegexpHandler::CallResult CRegexpHandler::Resume(TextBlock& block, const SearchPlace& place)
{
    block.resume = place.at;
    block.resume_entry = place.entry;
    return CallResult::Resume;
}

// After an empty match the same place is tried for a non-empty match, and
// the search passes on from there: in one call, unanchored (JIT serves no
// call anchored when matching). The global loop would try the place anchored
// and then start a search one character on, or two over a CR LF.
CRegexpHandler::CallResult CRegexpHandler::MatchFrom(TextBlock& block, SearchPlace& place, size_t last,
                                                     uint32_t options, BlockHits& hits)
{
    const size_t p = place.at;
    const bool afterEmpty = place.entry == SearchEntry::AfterEmpty;
    // Whether a CR at the end of the block ends its line with an LF is for the
    // next block to tell.
    if (afterEmpty && !block.at_end && p + 1 >= block.length) return Resume(block, place);
    const size_t pastEmpty = afterEmpty ? AfterEmptyAt(block, p) : p;
    const int rc = Match(block, p, last, afterEmpty ? options | PCRE2_NOTEMPTY_ATSTART : options);
    if (rc == PCRE2_ERROR_NOMATCH) {
        const size_t next = StartAt(block, last + 1);
        place = next < pastEmpty ? SearchPlace{pastEmpty, SearchEntry::Start} : SearchPlace{next, SearchEntry::PassingOn};
        return CallResult::Next;
    }
    if (rc < 0 && rc != PCRE2_ERROR_PARTIAL) return CallResult::Failed;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_engine->data.get());
    const size_t start = ovector[0];
    if (start > p && start < pastEmpty) {   // between the CR and the LF after an empty match
        place = {pastEmpty, SearchEntry::Start};
        return CallResult::Next;
    }
    // JIT tries a place between a CR and its LF that the interpreter, and so
    // the global loop, passes over when the pattern begins with ^.
    if (start != p && PassesOver(block, start)) {
        place = {start + 1, SearchEntry::PassingOn};
        return CallResult::Next;
    }
    if (rc == PCRE2_ERROR_PARTIAL)
        return Resume(block, {start, start == p ? place.entry : SearchEntry::PassingOn});
    const size_t end = std::max(ovector[0], ovector[1]);  // \K may put the end first
    if (end > start) {
        hits.push_back({start, end - start});
        if (m_captures) {
            m_expansions.emplace_back();
            m_template.Expand(block.text, ovector, pcre2_get_ovector_count(m_engine->data.get()), PCRE2_UNSET,
                              m_expansions.back());
        }
        place = {StartAt(block, end), SearchEntry::Start};
    } else if (afterEmpty && start == p) {
        place = {pastEmpty, SearchEntry::Start};   // \K can make even that match empty
    } else {
        place = {start, SearchEntry::AfterEmpty};
    }
    return CallResult::Next;
}

bool CRegexpHandler::StopAsked(HANDLE stopEvent, const std::atomic<bool>* stopFlag, ULONGLONG& lastCheck)
{
    if (::GetTickCount64() - lastCheck < kStopCheckMs) return false;
    lastCheck = ::GetTickCount64();
    return stopFlag ? stopFlag->load(std::memory_order_relaxed) : ::WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0;
}

CRegexpHandler::MatchStatus CRegexpHandler::MatchBlock(TextBlock& block, BlockHits& hits, HANDLE stopEvent,
                                                       const std::atomic<bool>* stopFlag)
{
    hits.clear();
    m_expansions.clear();
    const size_t length = block.length;
    block.resume = length;
    block.resume_entry = SearchEntry::PassingOn;
    if (!m_engine->code || !m_engine->data) return MatchStatus::Done;
    // Starts before this see at least kMatchView characters: decided here.
    const size_t decideBefore = block.at_end || length < kMatchView ? 0 : length - kMatchView;
    LineSkip skip = LinesToSkip(block);
    ULONGLONG lastCheck = ::GetTickCount64();
    SearchPlace place = {StartAt(block, block.search_from), block.search_entry};
    for (;;) {
        // What may start at the end of a block is decided with the text after it.
        if (!block.at_end && place.at >= length) {
            Resume(block, {length, place.at == length ? place.entry : SearchEntry::PassingOn});
            return MatchStatus::Done;
        }
        if (place.at > length) return MatchStatus::Done;
        size_t lineEnd = length;
        const size_t from = place.at;
        if (!SkipLines(block, skip, place.at, lineEnd)) return MatchStatus::Done;
        if (place.at != from) place.entry = SearchEntry::PassingOn;
        if (place.entry == SearchEntry::PassingOn && PassesOver(block, place.at)) {
            ++place.at;
            continue;
        }
        if (!block.at_end && place.at >= length) continue;
        const bool decide = block.at_end || place.at < decideBefore;
        const size_t lastStart = decide && !block.at_end ? decideBefore - 1 : (block.at_end ? length : length - 1);
        const size_t last = std::min({lastStart, place.at + kStartsPerCall, lineEnd});
        const uint32_t options = block.at_end ? 0 : (decide ? PCRE2_NOTEOL : PCRE2_PARTIAL_HARD);
        switch (MatchFrom(block, place, last, options, hits)) {
        case CallResult::Failed: return MatchStatus::Failed;
        case CallResult::Resume: return MatchStatus::Done;
        case CallResult::Next: break;
        }
        if (StopAsked(stopEvent, stopFlag, lastCheck)) return MatchStatus::Stopped;
    }
}

bool CRegexpHandler::FindHits(CTextFinder& handler, TextBlock& block, BlockHits& hits)
{
    switch (MatchBlock(block, hits, handler.StopEvent(), handler.StopFlag())) {
    case MatchStatus::Stopped: handler.SetStopped(); break;
    case MatchStatus::Failed: handler.SetResult(FindResultKind::Error, FindReason::ErrorRegexTooComplex, 0); break;
    default: break;
    }
    return !hits.empty();
}
