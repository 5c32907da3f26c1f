/*
 * Checks the conversion between file bytes and wide text in both directions, for ANSI code pages
 * and the Unicode encodings. A decoder and an encoder are first reset to the same encoding and
 * code page, then bytes go through the decoder and, for the round trip, back through the encoder.
 * Random input is combined with fixed tables that pin down broken sequences, refused text and the
 * recognition of UTF-8. The last test holds the counting shortcut to the results of real decoding.
 */
#include "engine/read/AnsiCodePage.h"
#include "engine/read/TextDecoder.h"
#include "engine/read/TextEncoder.h"

#include "EncodeForTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

struct CodecCase {
    const char* name;
    TextEncoding encoding;
    UINT codePage;  // for ANSI
};

// The Unicode rows carry a code page as well, because the tests build a CAnsiCodePage from each
// row and hand it to Reset.
const CodecCase kCodecs[] = {
    {"ANSI 1252", ENCODING_ANSI, 1252},
    {"ANSI 932 (double-byte)", ENCODING_ANSI, 932},
    {"UTF-8", ENCODING_UTF8, 1252},
    {"UTF-16LE", ENCODING_UTF16LE, 1252},
    {"UTF-16BE", ENCODING_UTF16BE, 1252},
    {"UTF-32LE", ENCODING_UTF32LE, 1252},
    {"UTF-32BE", ENCODING_UTF32BE, 1252},
};

// Decodes bytes cut into pieces at the given places, as the reader's blocks would cut them.
std::wstring DecodeInPieces(CTextDecoder& decoder, const std::string& bytes, std::mt19937& random)
{
    std::wstring text;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t at = 0;
    while (at < bytes.size()) {
        // Pieces are 1 to 7 bytes long, so a four-byte character can be cut at any of its inner
        // places.
        const size_t piece = std::min<size_t>(bytes.size() - at, 1 + random() % 7);
        // The flag is true just for the piece that reaches the end. With 10 bytes and at = 6, a
        // piece of 4 is the last. It tells the decoder that an unfinished character will get no
        // more bytes.
        decoder.Decode(data + at, piece, at + piece == bytes.size(), text);
        at += piece;
    }
    // With no bytes the loop doesn't run, yet the decoder still has to be told that the input has
    // ended.
    if (bytes.empty()) decoder.Decode(nullptr, 0, true, text);
    return text;
}

// Random bytes that lean towards what files hold: ASCII, line ends, high
// bytes, NULs and pieces of valid and broken multi-byte characters.
std::string RandomBytes(std::mt19937& random)
{
    static const char* const pieces[] = {"a", "Z", "\r\n", "\n", "\r", "\xC3\xA9", "\xE2\x82\xAC",
                                         "\xF0\x9F\x98\x80", "\xC3", "\xE2\x82", "\x80", "\xFF",
                                         "\x81", "\x82\xA0", "\x00", "\xD8\x3D", "\xDE\x00", "\x00\x00\x11\x00"};
    std::string bytes;
    const size_t count = random() % 40;
    for (size_t i = 0; i < count; ++i) {
        const char* piece = pieces[random() % std::size(pieces)];
        bytes += piece[0] == 0 ? std::string(piece, piece[1] == 0 ? 4 : 1) : std::string(piece);
    }
    return bytes;
}

}  // namespace

// Whatever the bytes and however the blocks cut them, decoding and encoding
// back gives the same bytes: a replacement of a text by itself changes nothing.
TEST(TextCodec, EveryByteStringComesBackExactly)
{
    for (const CodecCase& c : kCodecs) {
        SCOPED_TRACE(c.name);
        const CAnsiCodePage ansi(c.codePage);
        EXPECT_EQ(c.codePage == 932, ansi.IsDoubleByte());
        // Seeding anew for each codec gives all of them the same byte strings and cuts, and makes
        // a failing round repeatable. The cuts draw from the same generator, but their number
        // depends on the bytes alone.
        std::mt19937 random(1234);
        for (int round = 0; round < 300; ++round) {
            const std::string bytes = RandomBytes(random);
            CTextDecoder decoder;
            decoder.Reset(c.encoding, &ansi);
            const std::wstring text = DecodeInPieces(decoder, bytes, random);
            CTextEncoder encoder;
            encoder.Reset(c.encoding, &ansi);
            std::string back;
            ASSERT_TRUE(encoder.EncodeFileText(text.data(), text.size(), back));
            // Bytes at the end that the decoder did not turn into text are kept apart in
            // TailBytes, so only the encoded text plus this tail equals the input.
            back += decoder.TailBytes();
            ASSERT_EQ(bytes, back) << "round " << round;
            // EncodedLength covers just the bytes the text stands for. If 10 bytes left a tail of
            // 1, it would have to return 9.
            EXPECT_EQ(bytes.size() - decoder.TailBytes().size(), decoder.EncodedLength(text.data(), text.size()));
        }
    }
}

TEST(TextCodec, DecodesTextOfEachEncoding)
{
    // In UTF-8 these characters take one, two, three and four bytes. The last one is also a
    // surrogate pair in UTF-16 and a single unit in UTF-32, so both ways of joining and splitting
    // units are used.
    const std::wstring text = L"caf\u00E9 \u20AC \U0001F600 end\r\n";
    const TextEncoding encodings[] = {ENCODING_UTF8, ENCODING_UTF16LE, ENCODING_UTF16BE,
                                      ENCODING_UTF32LE, ENCODING_UTF32BE};
    for (TextEncoding e : encodings) {
        SCOPED_TRACE(testing::Message() << "encoding " << e);
        const std::string bytes = EncodeForTest(e, text);
        CTextDecoder decoder;
        decoder.Reset(e, &CAnsiCodePage::Active());
        std::wstring decoded;
        decoder.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true, decoded);
        EXPECT_EQ(text, decoded);
    }
}

// A byte that belongs to no valid character becomes one unit of 0xDC00 plus its value, so 0x80
// gives 0xDC80. Each byte of a broken sequence is escaped separately, and for UTF-32 this includes
// values below 0x80: 0x11 gives 0xDC11. The byte can thus be recovered from the unit when the text
// is encoded again.
TEST(TextCodec, CarriesBytesWithoutCharacterAsEscapes)
{
    struct EscapeCase { const char* name; TextEncoding encoding; std::string bytes; std::wstring text; };
    const EscapeCase cases[] = {
        {"stray continuation byte", ENCODING_UTF8, "a\x80" "b", L"a\xDC80" L"b"},
        {"overlong form", ENCODING_UTF8, "\xC0\xAF", L"\xDCC0\xDCAF"},
        {"encoded surrogate", ENCODING_UTF8, "\xED\xA0\x80", L"\xDCED\xDCA0\xDC80"},
        {"sequence cut by the end", ENCODING_UTF8, "x\xE2\x82", L"x\xDCE2\xDC82"},
        {"UTF-32 unit beyond Unicode", ENCODING_UTF32LE, std::string("\x00\x00\x11\x00", 4),
         L"\xDC00\xDC00\xDC11\xDC00"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTextDecoder decoder;
        decoder.Reset(c.encoding, &CAnsiCodePage::Active());
        std::wstring decoded;
        decoder.Decode(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), true, decoded);
        EXPECT_EQ(c.text, decoded);
    }
}

// EncodeNewText is stricter than EncodeFileText. File text may hold the escape units that decoding
// made and must encode, whereas in new text a lone 0xDC41 is refused, though it has the form of an
// escape for 0x41.
TEST(TextCodec, NewTextThatTheEncodingCannotHoldIsRefused)
{
    struct StrictCase { const char* name; TextEncoding encoding; std::wstring text; bool ok; };
    const StrictCase cases[] = {
        {"omega in code page 1252", ENCODING_ANSI, L"\u03A9", false},
        {"e acute in code page 1252", ENCODING_ANSI, L"\u00E9", true},
        {"omega in UTF-8", ENCODING_UTF8, L"\u03A9", true},
        {"lone surrogate in UTF-8", ENCODING_UTF8, L"\xD800", false},
        {"lone surrogate in UTF-32", ENCODING_UTF32BE, L"\xDC41", false},
        {"pair in UTF-32", ENCODING_UTF32LE, L"\U0001F600", true},
    };
    const CAnsiCodePage ansi(1252);
    for (const StrictCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTextEncoder encoder;
        encoder.Reset(c.encoding, &ansi);
        std::string out = "keep";
        EXPECT_EQ(c.ok, encoder.EncodeNewText(c.text, out));
        if (!c.ok) {
            // A refusal must leave the output as it was, so a caller doesn't end up with half an
            // encoded text.
            EXPECT_EQ("keep", out);
        }
    }
}

// Plain ASCII answers false, because at least one multi-byte sequence is needed as evidence. The
// complete flag decides about a sequence cut at the end: E2 82 is forgiven while more bytes may
// follow, but counts as invalid once the file is over.
TEST(TextCodec, RecognisesUtf8ByItsFirstBlock)
{
    struct SniffCase { const char* name; std::string bytes; bool complete; bool utf8; };
    const SniffCase cases[] = {
        {"ASCII only", "plain text\r\n", true, false},
        {"one multi-byte sequence", "caf\xC3\xA9", true, true},
        {"invalid byte", "caf\xC3\xA9 \xE9", true, false},
        {"sequence cut by the block end", "caf\xC3\xA9 \xE2\x82", false, true},
        {"sequence cut by the file end", "caf\xC3\xA9 \xE2\x82", true, false},
    };
    for (const SniffCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.utf8, CTextDecoder::LooksLikeUtf8(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                                      c.bytes.size(), c.complete));
    }
}

// A double-byte character whose bytes two blocks split comes out whole.
TEST(TextCodec, DoubleByteCharacterAcrossBlocksComesOutWhole)
{
    const CAnsiCodePage ansi(932);
    CTextDecoder decoder;
    decoder.Reset(ENCODING_ANSI, &ansi);
    std::wstring text;
    const uint8_t first[] = {'a', 0x82};
    const uint8_t second[] = {0xA0, 'b', 0x82};
    // The false flag announces more bytes, so 0x82 has to wait until the next call brings 0xA0.
    // Together they make U+3042.
    decoder.Decode(first, sizeof(first), false, text);
    decoder.Decode(second, sizeof(second), true, text);
    EXPECT_EQ(std::wstring(L"a\u3042b") + EscapeByte(0x82), text);  // a lead byte at the very end is kept as it is
}

// A hexadecimal search compares its bytes, decoded, with a file's decoded
// text: the bytes either give the very text that a file holding them gives,
// or are refused because no file text can ever hold them.
TEST(TextCodec, SearchBytesMeetTheFilesTextOrAreRefused)
{
    struct Case {
        const char* name;
        UINT codePage;
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"single-byte ASCII", 1252, "ee", true},
        {"single-byte high bytes", 1252, "\xE9\x80\xFF", true},
        {"double-byte pair", 932, "\x82\xA0", true},
        {"double-byte ASCII and a pair", 932, "A\x82\xA0z", true},
        {"lone lead byte", 932, "\x82", false},
        {"lead byte at the end", 932, "A\x82", false},
        {"lead byte with a trail the code page leaves undefined", 932, "\x82\x41", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CAnsiCodePage ansi(c.codePage);
        std::wstring pattern;
        EXPECT_EQ(c.accepted, DecodeSearchBytes(c.bytes, ansi, pattern));
        if (!c.accepted) {
            // A refused pattern has to come back empty, without the part that could be decoded,
            // such as the "A" before a lone lead byte.
            EXPECT_TRUE(pattern.empty());
            continue;
        }
        // The same bytes are placed between line ends in a file, and the file's text must show the
        // pattern there unit for unit. Otherwise a search for the bytes would miss them.
        const std::string file = "<\r\n" + c.bytes + "\r\n>";
        CTextDecoder decoder;
        decoder.Reset(ENCODING_ANSI, &ansi);
        std::wstring text;
        decoder.Decode(reinterpret_cast<const uint8_t*>(file.data()), file.size(), true, text);
        EXPECT_EQ(L"<\r\n" + pattern + L"\r\n>", text);
    }
    // Every single byte of the single-byte code page has a character of its own.
    const CAnsiCodePage ansi(1252);
    // One unit per byte keeps the length of a pattern equal to the number of bytes searched for.
    // The loop starts at 1, so NUL is not among the values tried.
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        std::wstring pattern;
        EXPECT_TRUE(DecodeSearchBytes(std::string(1, static_cast<char>(b)), ansi, pattern));
        EXPECT_EQ(1u, pattern.size());
    }
}

// Counting stands in for decoding where a match build passes over text: the
// same units and line feeds, on bytes that end where a character begins,
// with ASCII runs long enough for the wide paths.
TEST(TextCodec, CountsTheUnitsAndLineFeedsThatDecodingMakes)
{
    for (const CodecCase& c : kCodecs) {
        SCOPED_TRACE(c.name);
        const CAnsiCodePage ansi(c.codePage);
        // CountText must return false for UTF-32 and for a double-byte code page; a caller then
        // has to decode to learn the counts.
        const bool counts = c.encoding == ENCODING_UTF8 || c.encoding == ENCODING_UTF16LE ||
                            c.encoding == ENCODING_UTF16BE || (c.encoding == ENCODING_ANSI && !ansi.IsDoubleByte());
        std::mt19937 random(99);
        for (int round = 0; round < 300; ++round) {
            std::string bytes;
            for (int part = 0; part < 4; ++part) {
                bytes += std::string(random() % 90, 'q');
                bytes += std::string(random() % 3, '\n');
                bytes += RandomBytes(random);
            }
            // This makes the length even and the last byte ASCII: 7 bytes become 8, and 8 become
            // 10. UTF-16 then has no half unit at the end, and no UTF-8 sequence is left open
            // there.
            bytes += (bytes.size() % 2 == 0) ? "aa" : "a";
            CTextDecoder decoder;
            decoder.Reset(c.encoding, &ansi);
            std::wstring text;
            decoder.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true, text);
            size_t units = 0;
            size_t lineFeeds = 0;
            ASSERT_EQ(counts, decoder.CountText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), units,
                                                lineFeeds));
            if (!counts) continue;
            EXPECT_EQ(text.size(), units) << "round " << round;
            // Line feeds are counted in the decoded text, not in the bytes. In UTF-16LE the bytes
            // 0x71 0x0A are the single unit U+0A71 and no line feed, so counting 0x0A bytes would
            // give too many.
            EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), L'\n')), lineFeeds) << "round " << round;
        }
    }
}
