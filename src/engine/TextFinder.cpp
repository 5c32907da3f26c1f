/*
 * Runs a plain-text search over a file's decoded blocks and is the base that the replacing handler
 * builds on. BeginRun stores the inputs and prepares the patterns, so it must come before Open;
 * FindInBlock then collects the hits of each block and sets where the next one resumes. Failures
 * are kept as a kind, reason and system error for the caller to read.
 */
#include "engine/TextFinder.h"

#include "engine/CaseFoldTable.h"

#include <algorithm>

void CTextFinder::BeginRun(const HandlerRunInputs& inputs)
{
    m_run = inputs;
    m_stopped = false;
    SetResult(FindResultKind::None, FindReason::None, 0);
    m_searcher.SetPattern(m_run.pattern, m_run.case_sensitive ? nullptr : &CCaseFoldTable::Instance());
    // Used when the searcher cannot fold by itself; FindInBlock then folds the text too, so both
    // sides must go through the same table.
    m_foldedPattern.SetPattern(m_run.case_sensitive ? m_run.pattern : CCaseFoldTable::Instance().Fold(m_run.pattern));
}

void CTextFinder::SetResult(FindResultKind kind, FindReason reason, int systemError)
{
    m_resultKind = kind;
    m_resultReason = reason;
    m_systemError = systemError;
}

bool CTextFinder::StopRequested() const
{
    // The flag is preferred because reading it changes nothing, while a successful wait on an
    // auto-reset event, such as CFinder's, consumes the signal.
    if (m_stopFlag) return m_stopFlag->load(std::memory_order_relaxed);
    return ::WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0;
}

bool CTextFinder::OpenReader()
{
    m_stopped = false;
    CTextFileReader::OpenOptions options;
    options.default_encoding = !m_run.unicode      ? ENCODING_ANSI
                               : m_run.little_endian ? ENCODING_UTF16LE
                                                     : ENCODING_UTF16BE;
    options.null_test = m_run.null_test;
    // The bytes of a hexadecimal search meet the file's bytes only through
    // the ANSI code page.
    options.detect_utf8 = !m_run.binary;
    options.block_bytes = m_readBlockBytes;
    // A replacement length other than -1 marks a handler that writes the file back, which needs
    // stricter opening than a search.
    options.decide_encoding = GetReplacementLength() != -1;
    options.deny_writers = GetReplacementLength() != -1;
    if (m_reader.Open(m_run.path, options)) return true;
    SetResult(m_reader.ErrorKind(), m_reader.ErrorReason(), static_cast<int>(m_reader.OpenError()));
    return false;
}

bool CTextFinder::Open()
{
    return OpenReader();
}

bool CTextFinder::Close()
{
    m_reader.Close();
    return true;
}

CByteScan* CTextFinder::BytesScan()
{
    // A replacement needs decoded blocks to encode again, so it gets no byte scan; null leaves the
    // search to FindInBlock.
    if (m_run.binary || GetReplacementLength() != -1) return nullptr;
    return m_byteScan.Set(m_run.pattern, m_run.case_sensitive, m_run.whole_words, m_run.null_test) ? &m_byteScan
                                                                                                 : nullptr;
}

bool CTextFinder::ProcessBlock(const TextBlock&, const BlockHits&)
{
    return true;
}

bool CTextFinder::IsWordCharacter(wchar_t c) const
{
    // An underscore is not alphanumeric, so "foo" counts as a whole word in "foo_bar".
    return ::IsCharAlphaNumericW(c) != FALSE;
}

bool CTextFinder::FindInBlock(TextBlock& block, BlockHits& hits)
{
    hits.clear();
    const size_t n = m_searcher.Pattern().size();
    const size_t length = block.length;
    const wchar_t* text = block.text;
    const CSubstringSearcher* searcher = &m_searcher;
    // Offsets found in the folded copy are used for the block itself, so folding must keep one
    // unit per unit.
    if (!m_searcher.FoldsItself()) {
        m_folded.resize(length);
        CCaseFoldTable::Instance().Fold(block.text, length, m_folded.data());
        text = m_folded.data();
        searcher = &m_foldedPattern;
    }
    // Places up to here have been tried against the whole pattern.
    const size_t tried = length + 1 > n ? length + 1 - n : 0;
    size_t p = block.search_from;
    size_t undecided = CSubstringSearcher::npos;
    while (n > 0) {
        const size_t s = searcher->Find(text, length, p);
        if (s == CSubstringSearcher::npos) break;
        if (m_run.whole_words) {
            // For "cat" in "concat cat", place 3 is refused because 'n' precedes it; the search
            // goes on from 4 and accepts 7.
            if (s > 0 && IsWordCharacter(text[s - 1])) { p = s + 1; continue; }
            if (s + n < length && IsWordCharacter(text[s + n])) { p = s + n; continue; }
            // The character after it comes with the next block.
            if (s + n == length && !block.at_end) { undecided = s; break; }
        }
        hits.push_back({s, n});
        p = s + n;
    }
    // With length 10 and n 3, places 0 to 7 are tried and resume is 8, so a match split by the
    // boundary is still found. A hit at 7 moves resume to 10, which keeps its text from being
    // matched or written twice.
    if (n == 0 || block.at_end)
        block.resume = length;
    else
        block.resume = undecided != CSubstringSearcher::npos ? undecided : std::max(p, tried);
    return !hits.empty();
}
