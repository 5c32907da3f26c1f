#include "engine/match/ContentPass.h"

#include "engine/match/BuildMatches.h"
#include "engine/read/TextCursor.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

std::atomic<BlockProbe> g_blockProbe{nullptr};

enum class StepResult { Continue, Done, Abort };

// One file's loop over its blocks. Keeps the carried text in the same buffer
// as the new segment, so that a block costs one append and one small move.
class CBlockLoop {
public:
    CBlockLoop(CTextFinder& handler, TextHits* hits, uint32_t cap)
        : m_handler(handler), m_reader(handler.Reader()), m_hits(hits), m_cap(cap)
    {
        m_cursor.Reset(&m_reader.Decoder(), static_cast<int64_t>(m_reader.MarkLength()));
    }

    // True when the content test found a hit or the cap was reached.
    bool Run();

private:
    StepResult Step(bool atEnd);
    void PassOver(size_t carried, const SkippedText& skipped);
    void Collect(const BlockHits& blockHits);
    void Carry(size_t resume);
    bool StopRequested() const;

    CTextFinder& m_handler;
    CTextFileReader& m_reader;
    TextHits* m_hits;
    uint32_t m_cap;
    CTextCursor m_cursor;
    CTextBuffer m_block;
    BlockHits m_blockHits;
    int64_t m_blockStart = 0;   // character offset of m_block[0] in the file
    size_t m_searchFrom = 0;
    SearchEntry m_searchEntry = SearchEntry::Start;
};

bool CBlockLoop::StopRequested() const
{
    return m_handler.StopRequested();
}

bool CBlockLoop::Run()
{
    bool ended = false;      // the last block searched was the end of the text
    bool searched = false;
    size_t block = 0;
    size_t carried = m_block.Size();
    while (m_reader.ReadSegment(m_block)) {
        if (m_reader.Skipped().units > 0) PassOver(carried, m_reader.Skipped());
        if (BlockProbe probe = g_blockProbe.load()) probe(m_handler, block);
        ++block;
        if (StopRequested()) {
            m_handler.SetStopped();
            return false;
        }
        const StepResult result = Step(m_reader.AtEnd());
        if (result != StepResult::Continue) return result == StepResult::Done;
        ended = m_reader.AtEnd();
        searched = true;
        carried = m_block.Size();
    }
    // The file ended without the reader knowing it in advance (it shrank
    // while we read): the carried text still has to be searched to the end.
    if (searched && !ended && m_reader.ErrorKind() == FindResultKind::None)
        return Step(true) == StepResult::Done;
    return false;
}

StepResult CBlockLoop::Step(bool atEnd)
{
    TextBlock block;
    block.text = m_block.Data();
    block.length = m_block.Size();
    block.search_from = m_searchFrom;
    block.search_entry = m_searchEntry;
    block.at_end = atEnd;
    block.resume = block.length;
    block.resume_entry = SearchEntry::PassingOn;
    m_blockHits.clear();
    if (m_handler.SearchesBlocks()) m_handler.FindInBlock(block, m_blockHits);
    if (m_handler.IsStopped() || m_handler.ResultKind() != FindResultKind::None) return StepResult::Abort;
    if (!m_handler.ProcessBlock(block, m_blockHits)) return StepResult::Abort;
    if (!m_blockHits.empty()) {
        if (!m_hits) return StepResult::Done;
        Collect(m_blockHits);
        if (m_cap != 0 && m_hits->size() >= m_cap) return StepResult::Done;
    }
    m_searchEntry = block.resume >= m_searchFrom ? block.resume_entry : SearchEntry::PassingOn;
    Carry(std::clamp(block.resume, m_searchFrom, block.length));
    return StepResult::Continue;
}

// The reader passed over text between the carried text and the new
// segment: no hit lies there, nor begins in the carried text (which comes
// from text without a candidate), so the block starts afresh with the segment.
void CBlockLoop::PassOver(size_t carried, const SkippedText& skipped)
{
    m_cursor.AdvanceTo(m_block.Data(), m_blockStart, m_blockStart + static_cast<int64_t>(carried));
    m_cursor.PassOver(skipped);
    m_block.Erase(carried);
    m_blockStart += static_cast<int64_t>(carried) + skipped.units;
    m_searchFrom = 0;
    m_searchEntry = SearchEntry::PassingOn;
}

void CBlockLoop::Collect(const BlockHits& blockHits)
{
    for (const BlockHit& hit : blockHits) {
        TextHit textHit;
        textHit.position = m_blockStart + static_cast<int64_t>(hit.start);
        m_cursor.AdvanceTo(m_block.Data(), m_blockStart, textHit.position);
        textHit.byte_position = m_cursor.BytePosition();
        textHit.line = m_cursor.Line();
        textHit.length = hit.length;
        const wchar_t* end = m_block.Data() + hit.start + hit.length;
        const bool lineEnd = hit.length >= 2 && end[-2] == L'\r' && end[-1] == L'\n';
        textHit.shown_length = lineEnd ? hit.length - 2 : hit.length;
        textHit.old_text.assign(m_block.Data() + hit.start, std::min(hit.length, kOldTextKept));
        m_hits->push_back(std::move(textHit));
        if (m_cap != 0 && m_hits->size() >= m_cap) return;
    }
}

// Keeps the undecided text from resume on, and the context the handler
// needs before it, for the next block.
void CBlockLoop::Carry(size_t resume)
{
    const size_t context = m_handler.ContextNeeded();
    size_t start = resume > context ? resume - context : 0;
    // Never begin the carried text inside a surrogate pair.
    const wchar_t* text = m_block.Data();
    if (start > 0 && start < m_block.Size() && IsLowSurrogate(text[start]) && IsHighSurrogate(text[start - 1]))
        --start;
    if (m_hits) m_cursor.AdvanceTo(text, m_blockStart, m_blockStart + static_cast<int64_t>(start));
    m_block.Erase(start);
    m_blockStart += static_cast<int64_t>(start);
    m_searchFrom = resume - start;
}

HandlerRunInputs InputsOf(const ContentPassParams& params, const CTextFinder& handler)
{
    HandlerRunInputs inputs;
    inputs.pattern = params.pattern;
    inputs.matcher = params.matcher;
    inputs.path = params.path;
    inputs.unicode = params.unicode;
    inputs.case_sensitive = params.case_sensitive;
    inputs.whole_words = params.whole_words;
    inputs.cap = params.cap;
    inputs.null_test = params.null_test && !handler.HandlesBinary();
    inputs.binary = params.binary;
    return inputs;
}

enum class ScanResult { Hit, None, Undecided };

// scan, begun for the reader's file, when its bytes can decide there; else null.
CByteScan* BegunScan(CByteScan* scan, const CTextFileReader& reader)
{
    // A file that is ASCII so far may still turn out either way: the bytes
    // decide only when they would in both.
    const bool undecided = reader.EncodingUndecided();
    if (!scan || !scan->AppliesTo(reader.Encoding(), *reader.Ansi()) ||
        (undecided && !scan->AppliesTo(ENCODING_UTF8, *reader.Ansi())))
        return nullptr;
    scan->Begin(undecided ? ENCODING_UTF8 : reader.Encoding());
    return scan;
}

// A content test that the file's bytes decide: no decoding, no blocks.
ScanResult ScanFile(CTextFinder& handler)
{
    CTextFileReader& reader = handler.Reader();
    CByteScan* scan = BegunScan(handler.BytesScan(), reader);
    if (!scan) return ScanResult::Undecided;
    CByteScan::Verdict verdict = CByteScan::Verdict::More;
    while (verdict == CByteScan::Verdict::More) {
        if (handler.StopRequested()) {
            handler.SetStopped();
            return ScanResult::None;
        }
        if (!reader.ScanBytes(*scan, verdict)) return ScanResult::None;
    }
    switch (verdict) {
    case CByteScan::Verdict::Hit: return ScanResult::Hit;
    case CByteScan::Verdict::NoHit: return ScanResult::None;
    case CByteScan::Verdict::NulSkip:
        handler.SetResult(FindResultKind::Skipped, FindReason::SkippedNullCharacter, 0);
        return ScanResult::None;
    default: return reader.Rewind() ? ScanResult::Undecided : ScanResult::None;
    }
}

}  // namespace

void SetBlockProbe(BlockProbe probe)
{
    g_blockProbe.store(probe);
}

bool ProcessFile(const ContentPassParams& params, FileFindMatches* matches, CTextFinder& handler)
{
    if (!handler.StopEvent()) {
        handler.SetResult(FindResultKind::Error, FindReason::ErrorInternal, 0);
        return false;
    }
    handler.BeginRun(InputsOf(params, handler));
    if (!handler.Open()) return false;
    const ScanResult scanned = matches ? ScanResult::Undecided : ScanFile(handler);
    if (scanned != ScanResult::Undecided) {
        CTextFileReader& reader = handler.Reader();
        if (handler.ResultKind() == FindResultKind::None && reader.ErrorKind() != FindResultKind::None)
            handler.SetResult(reader.ErrorKind(), reader.ErrorReason(), 0);
        handler.Close();
        return scanned == ScanResult::Hit;
    }
    // A match build decodes only where the bytes show a hit may lie.
    if (matches) handler.Reader().PassOverWith(BegunScan(handler.SkipScan(), handler.Reader()));
    TextHits hits;
    CBlockLoop loop(handler, matches ? &hits : nullptr, matches ? params.cap : 0);
    const bool done = loop.Run();
    CTextFileReader& reader = handler.Reader();
    if (handler.ResultKind() == FindResultKind::None && reader.ErrorKind() != FindResultKind::None)
        handler.SetResult(reader.ErrorKind(), reader.ErrorReason(), 0);
    if (!matches) {
        handler.Close();
        return done;
    }
    // A stopped pass reports nothing: its record is dropped.
    if (!handler.IsStopped()) BuildMatches(std::move(hits), handler, *matches);
    const bool closed = handler.Close();
    return closed && !handler.IsStopped() && !matches->empty() && handler.ResultKind() != FindResultKind::Error;
}
