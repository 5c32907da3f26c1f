#include "engine/read/TextFileReader.h"

#include "engine/records/FindRecords.h"
#include "engine/read/SubstringSearcher.h"

#include <algorithm>

namespace {

TextEncoding MarkOf(const uint8_t* b, size_t n)
{
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return ENCODING_UTF32LE;
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return ENCODING_UTF32BE;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return ENCODING_UTF8;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) return ENCODING_UTF16LE;
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) return ENCODING_UTF16BE;
    return ENCODING_ANSI;
}

// Bytes read before a match for its context: 20 characters' worth.
int64_t ContextWindowBefore(TextEncoding e)
{
    switch (e) {
    case ENCODING_ANSI: return 20;
    case ENCODING_UTF16LE:
    case ENCODING_UTF16BE: return 40;
    default: return 80;
    }
}

constexpr size_t kContextBeforeChars = 20;
constexpr size_t kContextAfterBytes = 120;
constexpr size_t kContextWindowBytes = 64 * 1024;

}  // namespace

void CTextFileReader::SetError(FindResultKind kind, FindReason reason)
{
    m_errorKind = kind;
    m_errorReason = reason;
}

bool CTextFileReader::Open(const std::wstring& path, const OpenOptions& options)
{
    Close();
    m_ansi = options.ansi ? options.ansi : &CAnsiCodePage::Active();
    m_nullTest = options.null_test;
    m_blockBytes = options.block_bytes > 0 ? options.block_bytes : kBlockBytes;
    m_readPos = 0;
    m_filePos = 0;
    m_eof = m_atEnd = m_nulAhead = false;
    m_bufferFill = m_bufferStart = 0;
    m_window.clear();
    m_windowStart = -1;
    m_skipScan = nullptr;
    m_previousClear = true;
    m_skipped = m_passedOver = SkippedText();
    m_segmentStart = m_nextChar = 0;
    SetError(FindResultKind::None, FindReason::None);
    m_openError = 0;
    m_markType = m_encoding = ENCODING_ANSI;
    const DWORD share = options.deny_writers ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    m_file.Reset(::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    m_buffer.resize(std::max(m_blockBytes, kSniffBytes));
    size_t got = 0;
    if (!m_file.IsValid() || !ReadAt(0, m_buffer.data(), m_buffer.size(), got)) {
        m_openError = ::GetLastError();
        m_file.Reset();
        SetError(FindResultKind::Error, FindReason::ErrorOpen);
        return false;
    }
    m_readPos = static_cast<int64_t>(got);
    m_eof = got < m_buffer.size();
    m_bufferFill = got;
    m_firstFill = got;
    m_firstKept = true;
    DetectEncoding(options);
    if (options.decide_encoding && !DecideEncoding()) {
        m_file.Reset();
        return false;
    }
    return true;
}

// Reads on from the end of the first read to the first byte beyond ASCII
// and decides there, as the decoder would; the text is then read from
// where it was.
bool CTextFileReader::DecideEncoding()
{
    if (!m_decoder.Undecided()) return true;
    // The last bytes of the first read may begin a sequence.
    int64_t pos = std::max<int64_t>(0, m_readPos - 3);
    std::vector<uint8_t> ahead(m_blockBytes + CTextDecoder::kDecideBytes);
    for (;;) {
        size_t got = 0;
        if (!ReadAt(pos, ahead.data(), m_blockBytes, got)) {
            SetError(FindResultKind::Error, FindReason::ErrorRead);
            return false;
        }
        const auto begin = ahead.begin();
        const auto first = std::find_if(begin, begin + static_cast<ptrdiff_t>(got), [](uint8_t b) { return b >= 0x80; });
        bool complete = got < m_blockBytes;
        if (first == begin + static_cast<ptrdiff_t>(got)) {
            if (complete) {
                m_decoder.Decide(ENCODING_ANSI);
                return true;
            }
            pos += static_cast<int64_t>(got);
            continue;
        }
        size_t have = got;
        if (!complete) {
            size_t more = 0;
            if (!ReadAt(pos + static_cast<int64_t>(got), ahead.data() + got, CTextDecoder::kDecideBytes, more)) {
                SetError(FindResultKind::Error, FindReason::ErrorRead);
                return false;
            }
            have += more;
            complete = more < CTextDecoder::kDecideBytes;
        }
        const size_t at = static_cast<size_t>(first - begin);
        const auto verdict = CTextDecoder::ClassifyUtf8(ahead.data() + at, have - at, complete);
        m_decoder.Decide(verdict == CTextDecoder::Utf8Verdict::NotUtf8 ? ENCODING_ANSI : ENCODING_UTF8);
        return true;
    }
}

bool CTextFileReader::ScanBytes(CByteScan& scan, CByteScan::Verdict& verdict)
{
    if (m_bufferFill == 0 && !m_eof) {
        size_t got = 0;
        m_firstKept = false;
        if (!ReadAt(m_readPos, m_buffer.data(), m_blockBytes, got)) {
            SetError(FindResultKind::Error, FindReason::ErrorRead);
            return false;
        }
        m_readPos += static_cast<int64_t>(got);
        m_eof = got < m_blockBytes;
        m_bufferStart = 0;
        m_bufferFill = got;
    }
    verdict = scan.Scan(m_buffer.data() + m_bufferStart, m_bufferFill, m_eof);
    m_bufferStart += m_bufferFill;
    m_bufferFill = 0;
    return true;
}

// A small file is still in the buffer; a larger one is read again.
bool CTextFileReader::Rewind()
{
    size_t got = m_firstFill;
    if (!m_firstKept && !ReadAt(0, m_buffer.data(), m_buffer.size(), got)) {
        SetError(FindResultKind::Error, FindReason::ErrorRead);
        return false;
    }
    m_readPos = static_cast<int64_t>(got);
    m_eof = got < m_buffer.size();
    m_firstFill = got;
    m_firstKept = true;
    m_bufferStart = std::min(got, MarkLength());
    m_bufferFill = got - m_bufferStart;
    ResetDecoder();
    return true;
}

void CTextFileReader::ResetDecoder()
{
    if (m_undecided)
        m_decoder.ResetUndecided(m_ansi);
    else
        m_decoder.Reset(m_encoding, m_ansi);
}

void CTextFileReader::DetectEncoding(const OpenOptions& options)
{
    m_markType = MarkOf(m_buffer.data(), m_bufferFill);
    m_encoding = m_markType;
    m_undecided = false;
    m_bufferStart = MarkLengthOf(m_markType);
    if (m_markType == ENCODING_ANSI) {
        m_encoding = options.default_encoding;
        if (m_encoding == ENCODING_ANSI && options.detect_utf8) {
            using Verdict = CTextDecoder::Utf8Verdict;
            const Verdict verdict = CTextDecoder::ClassifyUtf8(m_buffer.data(), m_bufferFill, m_eof);
            if (verdict == Verdict::Utf8) m_encoding = ENCODING_UTF8;
            m_undecided = !m_eof && (verdict == Verdict::AsciiSoFar || verdict == Verdict::NeedMore);
        }
    }
    m_bufferFill -= m_bufferStart;
    ResetDecoder();
}

void CTextFileReader::Close()
{
    m_file.Reset();
}

// One read: a file on disk gives less than asked only at its end, so a
// short read ends the file without a further call that would give nothing.
// Reads go on from the file's own position, moved only for a context read
// elsewhere: under Wine a read at an explicit offset costs one more round
// trip to the server.
bool CTextFileReader::ReadAt(int64_t offset, uint8_t* buffer, size_t size, size_t& got)
{
    got = 0;
    if (size == 0) return true;
    if (offset != m_filePos) {
        LARGE_INTEGER to;
        to.QuadPart = offset;
        m_filePos = -1;
        if (!::SetFilePointerEx(m_file.Get(), to, nullptr, FILE_BEGIN)) return false;
    }
    DWORD n = 0;
    if (!::ReadFile(m_file.Get(), buffer, static_cast<DWORD>(std::min<size_t>(size, 1u << 30)), &n, nullptr)) {
        m_filePos = -1;
        return ::GetLastError() == ERROR_HANDLE_EOF;
    }
    got = n;
    m_filePos = offset + static_cast<int64_t>(n);
    return true;
}

// The next slice of the read buffer to decode: small enough that the text
// decoded from it is still in the cache when it is searched, and for UTF-8
// cut before a continuation byte, so that no character straddles the cut.
size_t CTextFileReader::NextSlice() const
{
    size_t n = std::min(m_bufferFill, kDecodeSlice);
    if (n < m_bufferFill && Encoding() == ENCODING_UTF8 && !EncodingUndecided()) {
        const uint8_t* p = m_buffer.data() + m_bufferStart;
        size_t back = 0;
        while (back < 3 && (p[n - back] & 0xC0) == 0x80) ++back;
        if (back < 3) n -= back;
    }
    return n;
}

// Decodes into text until it grows or every byte has been decoded.
bool CTextFileReader::Fill(CTextBuffer& text)
{
    const size_t old = text.Size();
    bool passed = false;
    while (text.Size() == old) {
        if (m_bufferFill > 0) {
            size_t n = NextSlice();
            if (m_skipScan) {
                const size_t over = ScanSlice(n, !passed);
                passed = passed || over > 0;
                n -= over;
            }
            m_decoder.Decode(m_buffer.data() + m_bufferStart, n, m_eof && n == m_bufferFill, text);
            m_bufferStart += n;
            m_bufferFill -= n;
            continue;
        }
        if (m_eof) return false;
        const size_t ask = m_blockBytes;
        size_t got = 0;
        if (!ReadAt(m_readPos, m_buffer.data(), ask, got)) {
            SetError(FindResultKind::Error, FindReason::ErrorRead);
            return false;
        }
        m_readPos += static_cast<int64_t>(got);
        m_eof = got < ask;
        m_bufferStart = 0;
        m_bufferFill = got;
        if (got == 0) m_decoder.Decode(nullptr, 0, true, text);
    }
    return true;
}

// Gives the next slice of n bytes to the scan, which must see every byte
// once, and passes over its head when mayPass and the scan clears it and the
// slice before it. One after a slice with a candidate is decoded: a whole
// word that ends that slice waits for the character after it. Returns the
// bytes passed over.
size_t CTextFileReader::ScanSlice(size_t n, bool mayPass)
{
    const bool clear = m_skipScan->Clears(m_buffer.data() + m_bufferStart, n);
    const size_t over = clear && m_previousClear && mayPass ? PassOver(n) : 0;
    m_previousClear = clear;
    return over;
}

// Passes over the head of the next n bytes, which hold no hit, and leaves
// their tail to be decoded: a hit that runs on past them begins there, and a
// whole word needs the character before it. Returns the bytes passed over.
size_t CTextFileReader::PassOver(size_t n)
{
    const size_t keep = m_skipScan->NeedleBytes() + 4;
    if (n <= keep) return 0;
    const uint8_t* p = m_buffer.data() + m_bufferStart;
    size_t split = n - keep;
    const TextEncoding encoding = Encoding();
    if (encoding == ENCODING_UTF16LE || encoding == ENCODING_UTF16BE) {
        split &= ~static_cast<size_t>(1);
    } else {
        // Not inside a UTF-8 sequence: the decoded text must come out the same.
        for (int back = 0; back < 3 && split > 0 && (p[split] & 0xC0) == 0x80; ++back) --split;
    }
    size_t units = 0;
    size_t lineFeeds = 0;
    if (split == 0 || !m_decoder.CountText(p, split, units, lineFeeds)) return 0;
    for (SkippedText* sum : {&m_skipped, &m_passedOver}) {
        sum->units += static_cast<int64_t>(units);
        sum->bytes += static_cast<int64_t>(split);
        sum->line_feeds += static_cast<int64_t>(lineFeeds);
    }
    m_bufferStart += split;
    m_bufferFill -= split;
    return split;
}

// How much of the text from old on may be handed out under the NUL test: all
// of it, or the text before the line of its first NUL.
size_t CTextFileReader::NulCut(const CTextBuffer& text, size_t old, bool& nulFound) const
{
    nulFound = false;
    if (!m_nullTest) return text.Size();
    const size_t nul = CSubstringSearcher::FindUnit(text.Data(), text.Size(), old, L'\0');
    if (nul == CSubstringSearcher::npos) return text.Size();
    nulFound = true;
    size_t cut = nul;
    while (cut > old && text.Data()[cut - 1] != L'\n') --cut;
    return cut;
}

bool CTextFileReader::ReadSegment(CTextBuffer& text)
{
    if (m_errorKind != FindResultKind::None || !m_file.IsValid()) return false;
    m_skipped = SkippedText();
    const size_t old = text.Size();
    if (m_nulAhead || !Fill(text)) {
        if (m_nulAhead) SetError(FindResultKind::Skipped, FindReason::SkippedNullCharacter);
        m_atEnd = true;
        return false;
    }
    bool nulFound = false;
    const size_t cut = NulCut(text, old, nulFound);
    text.Truncate(cut);
    if (cut == old) {
        SetError(FindResultKind::Skipped, FindReason::SkippedNullCharacter);
        m_atEnd = true;
        return false;
    }
    m_segmentStart = m_nextChar + m_skipped.units;
    m_nextChar = m_segmentStart + static_cast<int64_t>(cut - old);
    m_nulAhead = nulFound;
    m_atEnd = m_nulAhead || (m_eof && m_bufferFill == 0);
    return true;
}

bool CTextFileReader::ReadAll(std::wstring& text)
{
    CTextBuffer buffer;
    while (ReadSegment(buffer)) {
    }
    text.append(buffer.Data() ? buffer.Data() : L"", buffer.Size());
    return m_errorKind == FindResultKind::None;
}

bool CTextFileReader::ReadContext(int64_t offset, size_t size, const uint8_t*& bytes, size_t& got)
{
    const int64_t windowEnd = m_windowStart + static_cast<int64_t>(m_window.size());
    const bool inWindow = m_windowStart >= 0 && offset >= m_windowStart &&
                          (offset + static_cast<int64_t>(size) <= windowEnd || m_windowAtEnd);
    if (!inWindow) {
        m_window.resize(kContextWindowBytes);
        size_t n = 0;
        if (!ReadAt(offset, m_window.data(), m_window.size(), n)) {
            m_windowStart = -1;
            SetError(FindResultKind::Error, FindReason::ErrorRead);
            return false;
        }
        m_windowAtEnd = n < m_window.size();
        m_window.resize(n);
        m_windowStart = offset;
    }
    const size_t from = static_cast<size_t>(offset - m_windowStart);
    bytes = m_window.data() + std::min(from, m_window.size());
    got = from >= m_window.size() ? 0 : std::min(size, m_window.size() - from);
    return true;
}

bool CTextFileReader::ContextBefore(int64_t p, std::wstring& text)
{
    text.clear();
    const int64_t markLength = static_cast<int64_t>(MarkLength());
    const int64_t start = std::max(markLength, p - ContextWindowBefore(Encoding()));
    if (start >= p) return true;
    const uint8_t* bytes = nullptr;
    size_t got = 0;
    if (!ReadContext(start, static_cast<size_t>(p - start), bytes, got)) return false;
    size_t skip = 0;
    // The window may begin inside a UTF-8 sequence: its continuation bytes
    // are no character of the context.
    if (Encoding() == ENCODING_UTF8)
        while (skip < got && skip < 3 && (bytes[skip] & 0xC0) == 0x80) ++skip;
    CTextDecoder decoder;
    decoder.Reset(Encoding(), m_ansi);
    decoder.Decode(bytes + skip, got - skip, true, text);
    if (text.size() > kContextBeforeChars) text.erase(0, text.size() - kContextBeforeChars);
    return true;
}

bool CTextFileReader::ContextAfter(int64_t p, std::wstring& text)
{
    text.clear();
    const uint8_t* bytes = nullptr;
    size_t got = 0;
    if (!ReadContext(p, kContextAfterBytes, bytes, got)) return false;
    CTextDecoder decoder;
    decoder.Reset(Encoding(), m_ansi);
    // A character that the window cuts short is left out; at the end of the
    // file its bytes show as they are.
    decoder.Decode(bytes, got, got < kContextAfterBytes, text);
    return !text.empty();
}
