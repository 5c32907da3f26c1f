/*
 * Decodes file bytes in UTF-8, UTF-16, UTF-32 or an ANSI code page into UTF-16 units, and counts
 * or measures such text without converting it. Decode puts the bytes held in m_pending before the
 * new block, and Dispatch hands them to the decoder for m_encoding, which writes into room
 * reserved beforehand and returns how many units it wrote. While m_undecided is set,
 * DecodeUndecided comes first and picks UTF-8 or ANSI through ClassifyUtf8. A reset comes before
 * the first block, blocks follow in file order, and the last one is given with final set.
 * CountText and EncodedLength repeat the decoders' rules in their own code, so a change to one
 * side has to be made on the other.
 */
#include "engine/read/TextDecoder.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace {

// Length of the UTF-8 sequence that starts with lead, and the range its
// second byte must lie in (which excludes overlong forms, surrogates and
// values beyond U+10FFFF); 0 when lead cannot start a sequence.
int Utf8SequenceLength(uint8_t lead, uint8_t& low, uint8_t& high)
{
    low = 0x80;
    high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        return 4;
    }
    return 0;
}

// Invalid means that the first byte cannot be part of a character here; callers that decode or
// count then take that one byte and try again at the next. Incomplete means that the bytes present
// fit a sequence but the data ends inside it, so more bytes could still complete it.
enum class Utf8Step { Char, Invalid, Incomplete };

// Decodes the sequence at data[0..size); size > 0 and data[0] >= 0x80.
Utf8Step DecodeUtf8Sequence(const uint8_t* data, size_t size, uint32_t& value, int& length)
{
    uint8_t low = 0;
    uint8_t high = 0;
    length = Utf8SequenceLength(data[0], low, high);
    if (length == 0) return Utf8Step::Invalid;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. E2 82 AC starts with 0x02, becomes 0x82 after the second byte and 0x20AC after the
    // third.
    value = data[0] & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        // The end is tested before each byte is read, so a wrong byte that is present gives
        // Invalid even when the sequence is also cut short: E2 41 is Invalid, E2 82 alone is
        // Incomplete.
        if (static_cast<size_t>(i) >= size) return Utf8Step::Incomplete;
        const uint8_t b = data[i];
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return Utf8Step::Invalid;
        value = (value << 6) | (b & 0x3F);
    }
    return Utf8Step::Char;
}

// Widens the leading run of ASCII bytes, 16 at a time; returns its length.
size_t WidenAscii(const uint8_t* data, size_t size, wchar_t* out)
{
    size_t i = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // A chunk is stored only when all its bytes are ASCII, so out needs no more units than
        // data has bytes.
        if (_mm_movemask_epi8(bytes) != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
    // Takes the ASCII bytes before the first other byte, or the last few that do not fill a chunk.
    // The result is 0 when the first byte is not ASCII, so callers test that byte first to be sure
    // of moving on.
    while (i < size && data[i] < 0x80) {
        out[i] = data[i];
        ++i;
    }
    return i;
}

// Writes one unit, or a surrogate pair from 0x10000 up, and returns how many. The value must be at
// most 0x10FFFF and no surrogate, which both callers check. 0x1F600 less 0x10000 is 0xF600, whose
// upper bits 0x3D give D83D and whose low ten bits 0x200 give DE00.
size_t PutCodePoint(uint32_t value, wchar_t* out)
{
    if (value < 0x10000) {
        out[0] = static_cast<wchar_t>(value);
        return 1;
    }
    value -= 0x10000;
    out[0] = static_cast<wchar_t>(0xD800 + (value >> 10));
    out[1] = static_cast<wchar_t>(0xDC00 + (value & 0x3FF));
    return 2;
}

}  // namespace

void CTextDecoder::ResetUndecided(const CAnsiCodePage* ansi)
{
    Reset(ENCODING_ANSI, ansi);
    // Set after Reset, which clears the flag. Reset may also have turned a UTF-8 code page into
    // ENCODING_UTF8, and then there is nothing left to decide.
    m_undecided = m_encoding == ENCODING_ANSI && ansi && ansi->AsciiIsIdentity();
}

// Leaves m_pending alone: bytes held back while undecided are decoded by the next Decode under the
// encoding chosen here. The text already given was ASCII and reads the same either way.
void CTextDecoder::Decide(TextEncoding encoding)
{
    m_undecided = false;
    m_encoding = encoding;
}

void CTextDecoder::Reset(TextEncoding encoding, const CAnsiCodePage* ansi)
{
    m_undecided = false;
    m_encoding = encoding;
    m_ansi = ansi;
    // A UTF-8 ANSI code page decodes as UTF-8: its tables cannot hold it.
    if (encoding == ENCODING_ANSI && ansi && ansi->CodePage() == CP_UTF8) m_encoding = ENCODING_UTF8;
    m_pending.clear();
    m_tail.clear();
}

void CTextDecoder::Decode(const uint8_t* data, size_t size, bool final, std::wstring& out)
{
    CTextBuffer text;
    Decode(data, size, final, text);
    // Data() is null when nothing was reserved, which happens for empty input with nothing
    // pending.
    out.append(text.Data() ? text.Data() : L"", text.Size());
}

void CTextDecoder::Decode(const uint8_t* data, size_t size, bool final, CTextBuffer& out)
{
    if (!m_pending.empty()) {
        // The held bytes go in front so that a split character is whole again. m_pending is
        // emptied before decoding because the decoders fill it anew with whatever this block
        // leaves incomplete; data then points into m_joined, which stays unchanged until the next
        // call.
        m_joined.assign(m_pending);
        m_joined.append(reinterpret_cast<const char*>(data), size);
        m_pending.clear();
        data = reinterpret_cast<const uint8_t*>(m_joined.data());
        size = m_joined.size();
    }
    // Tested after the join: an empty last block still has to flush pending bytes as escapes or
    // tail.
    if (size == 0) return;
    // No encoding gives more characters than bytes, except a UTF-32 unit
    // beyond Unicode, whose four bytes become four escapes.
    wchar_t* room = out.Reserve(size + 4);
    out.Grow(Dispatch(data, size, final, room));
}

size_t CTextDecoder::DecodeUndecided(const uint8_t* data, size_t size, bool final, wchar_t* out)
{
    size_t i = 0;
    while (i < size && data[i] < 0x80) {
        i += WidenAscii(data + i, size - i, out + i);
    }
    // Text that is ASCII to its end leaves the choice open for the next block.
    if (i == size) return i;
    // Holds everything from the first byte beyond ASCII until enough has gathered. A block of 100
    // ASCII bytes and 10 others gives 100 units and holds 10 bytes; the next call joins them to
    // its block and starts at that same byte.
    if (!final && size - i < kDecideBytes) {
        m_pending.assign(reinterpret_cast<const char*>(data + i), size - i);
        return i;
    }
    // These bytes start beyond ASCII and are either the rest of the file or at least kDecideBytes,
    // so the verdict is Utf8 or NotUtf8. Decide clears m_undecided, without which the Dispatch
    // below would come back here.
    Decide(ClassifyUtf8(data + i, size - i, final) == Utf8Verdict::NotUtf8 ? ENCODING_ANSI : ENCODING_UTF8);
    return i + Dispatch(data + i, size - i, final, out + i);
}

size_t CTextDecoder::Dispatch(const uint8_t* data, size_t size, bool final, wchar_t* out)
{
    if (m_undecided) return DecodeUndecided(data, size, final, out);
    switch (m_encoding) {
    case ENCODING_UTF8: return DecodeUtf8(data, size, final, out);
    case ENCODING_UTF16LE:
    case ENCODING_UTF16BE: return DecodeUtf16(data, size, final, out);
    case ENCODING_UTF32LE:
    case ENCODING_UTF32BE: return DecodeUtf32(data, size, final, out);
    default: return DecodeAnsi(data, size, final, out);
    }
}

size_t CTextDecoder::DecodeAnsi(const uint8_t* data, size_t size, bool final, wchar_t* out)
{
    // The code page is needed from here on, so Reset must have been given one for this encoding.
    const CAnsiCodePage& cp = *m_ansi;
    const bool ascii = cp.AsciiIsIdentity();
    size_t i = 0;
    size_t n = 0;
    while (i < size) {
        if (ascii && data[i] < 0x80) {
            const size_t run = WidenAscii(data + i, size - i, out + n);
            i += run;
            n += run;
            continue;
        }
        const uint8_t b = data[i];
        if (cp.IsLeadByte(b)) {
            // A lead byte that ends the block waits for its trail byte. With final set it falls
            // through and is decoded alone.
            if (i + 1 >= size && !final) {
                m_pending.assign(1, static_cast<char>(b));
                return n;
            }
            wchar_t c = 0;
            if (i + 1 < size && cp.DecodePair(b, data[i + 1], c)) {
                out[n++] = c;
                i += 2;
                continue;
            }
        }
        // Also reached by a lead byte that forms no pair with the next byte. Only the lead byte is
        // used up, so the byte after it is decoded in its own right.
        out[n++] = cp.DecodeByte(b);
        ++i;
    }
    return n;
}

size_t CTextDecoder::DecodeUtf8(const uint8_t* data, size_t size, bool final, wchar_t* out)
{
    size_t i = 0;
    size_t n = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            const size_t run = WidenAscii(data + i, size - i, out + n);
            i += run;
            n += run;
            continue;
        }
        uint32_t value = 0;
        int length = 0;
        const Utf8Step step = DecodeUtf8Sequence(data + i, size - i, value, length);
        if (step == Utf8Step::Char) {
            n += PutCodePoint(value, out + n);
            i += static_cast<size_t>(length);
        } else if (step == Utf8Step::Incomplete && !final) {
            // At most three bytes are held, since a fourth would complete the longest sequence.
            m_pending.assign(reinterpret_cast<const char*>(data + i), size - i);
            return n;
        } else {
            // Only one byte is escaped, and decoding resumes at the next, which may begin a valid
            // character. E2 41 gives an escape and then the letter A; E2 82 at the end of the file
            // gives two escapes.
            out[n++] = EscapeByte(data[i]);
            ++i;
        }
    }
    return n;
}

size_t CTextDecoder::DecodeUtf16(const uint8_t* data, size_t size, bool final, wchar_t* out)
{
    const size_t units = size / 2;
    if (m_encoding == ENCODING_UTF16LE) {
        // The file's byte order is the machine's.
        std::memcpy(out, data, units * 2);
    } else {
        size_t u = 0;
        for (; u + 8 <= units; u += 8) {
            // Swaps the two bytes of each unit: 00 41 loads as 0x4100, and the two shifts joined
            // give 0x0041.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * u));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + u),
                             _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)));
        }
        for (; u < units; ++u) out[u] = static_cast<wchar_t>((data[2 * u] << 8) | data[2 * u + 1]);
    }
    size_t n = units;
    size_t used = units * 2;
    // A high surrogate at the end waits for its partner, so that no block
    // ends inside a character.
    if (!final && n > 0 && IsHighSurrogate(out[n - 1])) {
        // The unit stays written in out but is not counted, so later text overwrites it. For 7
        // bytes whose third unit is a high surrogate, n becomes 2, used becomes 4 and 3 bytes are
        // held.
        --n;
        used -= 2;
    }
    if (final)
        m_tail.assign(reinterpret_cast<const char*>(data + used), size - used);
    else
        m_pending.assign(reinterpret_cast<const char*>(data + used), size - used);
    return n;
}

size_t CTextDecoder::DecodeUtf32(const uint8_t* data, size_t size, bool final, wchar_t* out)
{
    const size_t units = size / 4;
    const bool little = m_encoding == ENCODING_UTF32LE;
    size_t n = 0;
    for (size_t u = 0; u < units; ++u) {
        const uint8_t* p = data + 4 * u;
        // The top byte is widened to unsigned before the shift, since as a promoted int a value
        // from 0x80 up would reach the sign bit.
        const uint32_t value = little ? (p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24))
                                      : ((uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
        // Surrogate values are escaped like those beyond Unicode: written as units they could pass
        // for half of a pair or for a byte escape, and EncodedLength could not tell them apart.
        if (value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
            n += PutCodePoint(value, out + n);
        } else {
            for (int k = 0; k < 4; ++k) out[n++] = EscapeByte(p[k]);
        }
    }
    const size_t used = units * 4;
    if (final)
        m_tail.assign(reinterpret_cast<const char*>(data + used), size - used);
    else
        m_pending.assign(reinterpret_cast<const char*>(data + used), size - used);
    return n;
}

namespace {

// Bytes of the character at text[i] (two units for a surrogate pair) in UTF-8
// or UTF-32; i moves past it.
size_t StepLength(const wchar_t* text, size_t& i, size_t n, bool utf8)
{
    const wchar_t c = text[i++];
    // Pairs are tested before escapes, so that a low surrogate with its partner before it is never
    // measured alone.
    if (IsHighSurrogate(c) && i < n && IsLowSurrogate(text[i])) {
        ++i;
        return 4;
    }
    // An escape stands for one byte of the file in either encoding.
    if (IsByteEscape(c)) return 1;
    if (!utf8) return 4;
    return c < 0x80 ? 1 : (c < 0x800 ? 2 : 3);
}

// Adds eight signed 16-bit lanes, first in pairs to 32 bits, so that the total cannot overflow.
int64_t LaneSum(__m128i lanes)
{
    alignas(16) int32_t sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(lanes, _mm_set1_epi16(1)));
    return static_cast<int64_t>(sums[0]) + sums[1] + sums[2] + sums[3];
}

// UTF-8 length eight units at a time: 3 bytes a unit, one less from 0x800
// down and one less again below 0x80. Units of surrogates (pairs and byte
// escapes) go one by one.
size_t Utf8Length(const wchar_t* text, size_t n)
{
    const __m128i low7 = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i low11 = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    const __m128i zero = _mm_setzero_si128();
    int64_t bytes = 0;
    __m128i less = zero;   // per lane, minus the bytes saved
    size_t chunks = 0;
    size_t i = 0;
    while (i + 8 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i top = _mm_and_si128(v, low11);
        // When a chunk holds surrogates, its units are stepped singly. A pair across the chunk's
        // end takes i one unit past end, and the next chunk starts from there.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(top, surrogate)) != 0) {
            const size_t end = i + 8;
            while (i < end) bytes += static_cast<int64_t>(StepLength(text, i, n, true));
            continue;
        }
        // Each compare gives -1 where it holds: a unit below 0x80 meets both and adds -2, one
        // below 0x800 adds -1, others 0. Eight ASCII letters make 24 - 16 = 8 bytes.
        less = _mm_add_epi16(less, _mm_add_epi16(_mm_cmpeq_epi16(_mm_and_si128(v, low7), zero),
                                                 _mm_cmpeq_epi16(top, zero)));
        bytes += 24;
        i += 8;
        // A lane falls by at most 2 a chunk, so it reaches no lower than -16384 here, within a
        // signed 16-bit lane.
        if (++chunks == 8192) {   // before a lane could overflow
            bytes += LaneSum(less);
            less = zero;
            chunks = 0;
        }
    }
    bytes += LaneSum(less);
    while (i < n) bytes += static_cast<int64_t>(StepLength(text, i, n, true));
    return static_cast<size_t>(bytes);
}

}  // namespace

// Expects text as this decoder gave it, under the encoding now set. While undecided that is ANSI,
// which measures the ASCII text given so far correctly.
size_t CTextDecoder::EncodedLength(const wchar_t* text, size_t n) const
{
    switch (m_encoding) {
    case ENCODING_UTF16LE:
    case ENCODING_UTF16BE: return 2 * n;
    case ENCODING_ANSI: {
        // In a single-byte code page each unit, escapes included, came from one byte.
        if (!m_ansi->IsDoubleByte()) return n;
        size_t bytes = 0;
        for (size_t i = 0; i < n; ++i) bytes += m_ansi->EncodedLength(text[i]);
        return bytes;
    }
    case ENCODING_UTF8: return Utf8Length(text, n);
    default: break;
    }
    // UTF-32 comes here. A pair or a single unit takes four bytes, and the four escapes of one bad
    // value add one each, again four.
    size_t bytes = 0;
    size_t i = 0;
    while (i < n) bytes += StepLength(text, i, n, false);
    return bytes;
}

namespace {

// Adds up the places that sixteen-byte compares mark, without a popcount
// instruction (the build targets processors that may lack it).
class CMarkCounter {
public:
    // marks: minus the count at each place, at most 4 (0xFF for one).
    void Add(__m128i marks)
    {
        // Marks are negative counts, so subtracting them adds the count.
        m_sums = _mm_sub_epi8(m_sums, marks);
        // 63 chunks of at most 4 reach 252; one more could reach 256, which a byte cannot hold.
        if (++m_chunks == 63) Flush();   // before a byte lane could overflow
    }
    size_t Total()
    {
        Flush();
        return m_total;
    }

private:
    void Flush()
    {
        // Sums the eight byte lanes of each half into a 64-bit value; the two halves are then
        // added.
        const __m128i sums = _mm_sad_epu8(m_sums, _mm_setzero_si128());
        m_total += static_cast<size_t>(_mm_cvtsi128_si64(sums)) +
                   static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
        m_sums = _mm_setzero_si128();
        m_chunks = 0;
    }

    __m128i m_sums = _mm_setzero_si128();
    unsigned m_chunks = 0;
    size_t m_total = 0;
};

size_t CountByte(const uint8_t* data, size_t size, uint8_t b)
{
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(b));
    CMarkCounter counter;
    size_t i = 0;
    for (; i + 16 <= size; i += 16)
        counter.Add(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), wanted));
    size_t count = counter.Total();
    for (; i < size; ++i) count += data[i] == b;
    return count;
}

// LF units of UTF-16 text; little: the low byte comes first.
size_t CountUtf16LineFeeds(const uint8_t* data, size_t size, bool little)
{
    // Lanes load low byte first, so a big-endian LF, 00 0A, reads as 0x0A00. Comparing whole units
    // keeps a unit such as 0x0A41 from counting because of its 0A byte.
    const __m128i lf = _mm_set1_epi16(little ? 0x000A : 0x0A00);
    CMarkCounter counter;
    size_t i = 0;
    for (; i + 16 <= size; i += 16)
        counter.Add(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), lf));
    // A matching unit sets both of its bytes to 0xFF, and the counter adds up bytes.
    size_t count = counter.Total() / 2;   // two marks a unit
    for (; i + 2 <= size; i += 2) count += data[i + (little ? 0 : 1)] == 0x0A && data[i + (little ? 1 : 0)] == 0;
    return count;
}

bool AllAscii(const uint8_t* data, size_t size)
{
    size_t i = 0;
    for (; i + 16 <= size; i += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i))) != 0) return false;
    for (; i < size; ++i)
        if (data[i] >= 0x80) return false;
    return true;
}

// The units DecodeUtf8 gives, and the LF units among them: one a valid
// character below U+10000, two beyond, one an escaped byte. A sequence that
// the end cuts short is one whose next byte is no continuation (the end is
// where a character begins), so its bytes are escaped one by one, as Decode
// would.
size_t CountUtf8Units(const uint8_t* data, size_t size, size_t& lineFeeds)
{
    const __m128i lf = _mm_set1_epi8('\n');
    CMarkCounter counter;
    size_t units = 0;
    size_t i = 0;
    while (i < size) {
        // ASCII, the common case, 64 bytes at a time.
        while (i + 64 <= size) {
            const __m128i* p = reinterpret_cast<const __m128i*>(data + i);
            const __m128i v0 = _mm_loadu_si128(p);
            const __m128i v1 = _mm_loadu_si128(p + 1);
            const __m128i v2 = _mm_loadu_si128(p + 2);
            const __m128i v3 = _mm_loadu_si128(p + 3);
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(v0, v1), _mm_or_si128(v2, v3))) != 0) break;
            // The four results are added lane by lane, giving down to -4, the most that one Add
            // may take.
            counter.Add(_mm_add_epi8(_mm_add_epi8(_mm_cmpeq_epi8(v0, lf), _mm_cmpeq_epi8(v1, lf)),
                                     _mm_add_epi8(_mm_cmpeq_epi8(v2, lf), _mm_cmpeq_epi8(v3, lf))));
            units += 64;
            i += 64;
        }
        // Reached when the next 64 bytes are not all ASCII or fewer remain. After a clean sixteen
        // the outer loop tries the wide step again.
        if (i + 16 <= size) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            if (_mm_movemask_epi8(v) == 0) {
                counter.Add(_mm_cmpeq_epi8(v, lf));
                units += 16;
                i += 16;
                continue;
            }
        }
        if (data[i] < 0x80) {
            lineFeeds += data[i] == '\n';
            ++units;
            ++i;
            continue;
        }
        uint32_t value = 0;
        int length = 0;
        if (DecodeUtf8Sequence(data + i, size - i, value, length) == Utf8Step::Char) {
            units += value < 0x10000 ? 1 : 2;
            i += static_cast<size_t>(length);
        } else {
            // Invalid and Incomplete count alike here, one unit for one byte, as DecodeUtf8 does
            // with final set.
            ++units;
            ++i;
        }
    }
    lineFeeds += counter.Total();
    return units;
}

}  // namespace

// Writes units and lineFeeds only when it returns true. The decoder's state does not change, so an
// undecided one stays undecided, as Decode would leave it after the same ASCII bytes.
bool CTextDecoder::CountText(const uint8_t* data, size_t size, size_t& units, size_t& lineFeeds) const
{
    if (!m_pending.empty()) return false;
    switch (m_encoding) {
    case ENCODING_UTF16LE:
    case ENCODING_UTF16BE:
        // An odd byte would have to be held or kept as tail, which a count cannot do.
        if (size % 2 != 0) return false;
        units = size / 2;
        lineFeeds = CountUtf16LineFeeds(data, size, m_encoding == ENCODING_UTF16LE);
        return true;
    case ENCODING_UTF8:
        lineFeeds = 0;
        units = CountUtf8Units(data, size, lineFeeds);
        return true;
    case ENCODING_ANSI:
        if (!m_ansi || m_ansi->IsDoubleByte() || (m_undecided && !AllAscii(data, size))) return false;
        units = size;
        break;
    default: return false;
    }
    // Only the single-byte ANSI case gets this far; the others have returned.
    lineFeeds = CountByte(data, size, '\n');
    return true;
}

// Gives false for plain ASCII, and also when the only multi-byte sequence is cut short in an
// incomplete block, since ClassifyUtf8 then answers NeedMore.
bool CTextDecoder::LooksLikeUtf8(const uint8_t* data, size_t size, bool complete)
{
    return ClassifyUtf8(data, size, complete) == Utf8Verdict::Utf8;
}

CTextDecoder::Utf8Verdict CTextDecoder::ClassifyUtf8(const uint8_t* data, size_t size, bool complete)
{
    bool multiByte = false;
    size_t i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            // ASCII runs sixteen bytes at a time.
            while (i + 16 <= size &&
                   _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i))) == 0)
                i += 16;
            while (i < size && data[i] < 0x80) ++i;
            continue;
        }
        uint32_t value = 0;
        int length = 0;
        // With complete false, C3 A9 E2 82 is Utf8, because C3 A9 was whole before the cut, while
        // 41 E2 82 is NeedMore. With complete true both are NotUtf8.
        const Utf8Step step = DecodeUtf8Sequence(data + i, size - i, value, length);
        if (step == Utf8Step::Invalid) return Utf8Verdict::NotUtf8;
        // A sequence that the end of the bytes cuts short: more bytes decide
        // unless one multi-byte sequence was seen already.
        if (step == Utf8Step::Incomplete)
            return complete ? Utf8Verdict::NotUtf8 : (multiByte ? Utf8Verdict::Utf8 : Utf8Verdict::NeedMore);
        multiByte = true;
        i += static_cast<size_t>(length);
    }
    // Empty input ends here too, as AsciiSoFar.
    return multiByte ? Utf8Verdict::Utf8 : Utf8Verdict::AsciiSoFar;
}

bool DecodeSearchBytes(const std::string& bytes, const CAnsiCodePage& ansi, std::wstring& text)
{
    text.clear();
    CTextDecoder decoder;
    decoder.Reset(ENCODING_ANSI, &ansi);
    // Decoded with final set, so that a lone lead byte at the end comes out as text or an escape
    // instead of being held back unseen. Reset makes this UTF-8 decoding when the code page is
    // UTF-8.
    decoder.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true, text);
    for (wchar_t c : text) {
        if (IsByteEscape(c)) {
            // A refusal leaves text empty rather than half usable. Empty bytes also give empty
            // text, but with true.
            text.clear();
            return false;
        }
    }
    return true;
}
