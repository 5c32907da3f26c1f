#include "engine/match/TextFinder.h"


void CTextFinder::BeginRun(const HandlerRunInputs& inputs)
{
    // A handler made anew for each file of a run would build the same
    // matcher again: one made here is kept while the pattern stays.
    const bool samePattern = inputs.pattern == m_run.pattern && inputs.case_sensitive == m_run.case_sensitive &&
                             inputs.whole_words == m_run.whole_words;
    m_run = inputs;
    m_stopped = false;
    SetResult(FindResultKind::None, FindReason::None, 0);
    if (m_run.matcher) {
        UseMatcher(m_run.matcher);
        m_ownMatcher = false;
    } else if (!m_ownMatcher || !samePattern) {
        UseMatcher(nullptr);   // made at the first block that needs it
    }
}

void CTextFinder::UseMatcher(std::shared_ptr<const ITextMatcher> matcher)
{
    // The same matcher for every file of a run: its scratch is kept.
    if (matcher == m_matcher) return;
    m_matcher = std::move(matcher);
    m_scratch = m_matcher ? m_matcher->NewScratch() : nullptr;
}

void CTextFinder::SetResult(FindResultKind kind, FindReason reason, int systemError)
{
    m_resultKind = kind;
    m_resultReason = reason;
    m_systemError = systemError;
}

bool CTextFinder::StopRequested() const
{
    if (m_stopFlag) return m_stopFlag->load(std::memory_order_relaxed);
    return ::WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0;
}

bool CTextFinder::OpenReader()
{
    m_stopped = false;
    CTextFileReader::OpenOptions options;
    options.default_encoding = m_run.unicode ? ENCODING_UTF16LE : ENCODING_ANSI;
    options.null_test = m_run.null_test;
    // The bytes of a hexadecimal search meet the file's bytes only through
    // the ANSI code page.
    options.detect_utf8 = !m_run.binary;
    options.block_bytes = m_readBlockBytes;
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
    if (m_run.binary || GetReplacementLength() != -1) return nullptr;
    return m_byteScan.Set(m_run.pattern, m_run.case_sensitive, m_run.whole_words, m_run.null_test) ? &m_byteScan
                                                                                                 : nullptr;
}

bool CTextFinder::ProcessBlock(const TextBlock&, const BlockHits&)
{
    return true;
}

bool CTextFinder::FindInBlock(TextBlock& block, BlockHits& hits)
{
    if (!m_matcher) {
        UseMatcher(MakePlainMatcher(m_run.pattern, m_run.case_sensitive, m_run.whole_words));
        m_ownMatcher = true;
    }
    return m_matcher->Find(block, hits, *m_scratch);
}
