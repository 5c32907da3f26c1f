// The hits of a content pass against a plain search over the whole decoded
// text, on generated files whose lines, line ends and matches fall across
// the reader's block boundaries in every encoding.

#include "engine/criteria/CompileSearch.h"
#include "engine/match/ContentPass.h"
#include "engine/walk/Finder.h"
#include "engine/match/RegexpTextFinder.h"
#include "engine/replace/RegexpTextReplacer.h"
#include "engine/walk/SearchFile.h"
#include "engine/read/TextFileReader.h"

#include "EncodeForTest.h"
#include "GlobalLoop.h"
#include "PassHelpers.h"
#include "RecordingListener.h"
#include "TestTree.h"

#include <gtest/gtest.h>
#include <pcre2.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

struct RefHit {
    size_t position;
    int line;
};

bool IsWord(wchar_t c) { return ::IsCharAlphaNumericW(c) != FALSE; }

// The first place of pattern at or after p in text, without case by the
// regular-expression engine's own case folding, as a literal.
class CReferenceFinder {
public:
    CReferenceFinder(const std::wstring& pattern, bool caseSensitive) : m_pattern(pattern)
    {
        if (caseSensitive) return;
        const std::wstring quoted = L"\\Q" + pattern + L"\\E";
        int error = 0;
        PCRE2_SIZE offset = 0;
        m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(quoted.data()), quoted.size(),
                                   PCRE2_UTF | PCRE2_CASELESS, &error, &offset, nullptr));
        pcre2_jit_compile(m_code.get(), PCRE2_JIT_COMPLETE);
        m_data.reset(pcre2_match_data_create_from_pattern(m_code.get(), nullptr));
    }
    size_t Find(const std::wstring& text, size_t p) const
    {
        if (!m_code) return text.find(m_pattern, p);
        // The text is checked once, at the first call: checking it at every
        // call would make the search quadratic.
        const int rc = pcre2_match(m_code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), p,
                                   p > 0 ? PCRE2_NO_UTF_CHECK : 0, m_data.get(), nullptr);
        return rc < 0 ? std::wstring::npos : pcre2_get_ovector_pointer(m_data.get())[0];
    }

private:
    struct CodeFree { void operator()(pcre2_code* c) const { pcre2_code_free(c); } };
    struct DataFree { void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); } };
    std::wstring m_pattern;
    std::unique_ptr<pcre2_code, CodeFree> m_code;
    std::unique_ptr<pcre2_match_data, DataFree> m_data;
};

// Successive non-overlapping leftmost matches over the whole text.
std::vector<RefHit> ReferenceSearch(const std::wstring& text, const std::wstring& pattern, bool caseSensitive,
                                    bool wholeWords)
{
    const CReferenceFinder finder(pattern, caseSensitive);
    std::vector<RefHit> hits;
    const size_t n = pattern.size();
    size_t p = 0;
    size_t counted = 0;
    int line = 1;
    for (;;) {
        const size_t s = finder.Find(text, p);
        if (s == std::wstring::npos) break;
        if (wholeWords && s > 0 && IsWord(text[s - 1])) { p = s + 1; continue; }
        if (wholeWords && s + n < text.size() && IsWord(text[s + n])) { p = s + n; continue; }
        for (; counted < s; ++counted)
            if (text[counted] == L'\n') ++line;
        hits.push_back({s, line});
        p = s + n;
    }
    return hits;
}

struct EncodingCase {
    const char* name;
    TextEncoding encoding;
    bool mark;
};

const EncodingCase kEncodings[] = {
    {"ANSI", ENCODING_ANSI, false},          {"UTF-8 with mark", ENCODING_UTF8, true},
    {"UTF-8 without mark", ENCODING_UTF8, false}, {"UTF-16LE", ENCODING_UTF16LE, true},
    {"UTF-16BE", ENCODING_UTF16BE, true},    {"UTF-32LE", ENCODING_UTF32LE, true},
    {"UTF-32BE", ENCODING_UTF32BE, true},
};

// Characters of the generated text; é and the emoji are not ASCII, so UTF-8
// positions differ from character positions.
std::wstring RandomLine(std::mt19937& random, size_t length, bool emoji)
{
    static const wchar_t alphabet[] = L"ab cNdeE\u00E9\tfghkK\u212A\u0130";
    std::wstring line;
    while (line.size() < length) {
        const unsigned r = random() % 64;
        if (r == 0) line += L"needle";
        else if (r == 1) line += L"NEEDLE";
        else if (r == 2 && emoji) line += L"\U0001F600";
        else line += alphabet[random() % (std::size(alphabet) - 1)];
    }
    return line;
}

// Lines of random length, now and then one longer than a read block, with a
// match put right across every block boundary.
std::wstring GenerateText(const EncodingCase& e, const wchar_t* lineEnd, unsigned seed)
{
    std::mt19937 random(seed);
    const bool emoji = e.encoding != ENCODING_ANSI;
    std::wstring text;
    while (text.size() < 400000) {
        const size_t length = (random() % 50 == 0) ? 150000 : random() % 300;
        text += RandomLine(random, length, emoji);
        text += lineEnd;
    }
    const size_t mark = e.mark ? MarkLengthOf(e.encoding) : 0;
    // The first read takes the sniffing block, every later one a test block.
    size_t bytes = mark;
    size_t at = 0;
    for (size_t boundary = CTextFileReader::kSniffBytes, shift = 1; boundary < 400000;
         boundary += 7 * kTestBlockBytes, shift = shift % 6 + 1) {
        // The character whose bytes reach the boundary, by the encoded lengths so far.
        while (at < text.size() && bytes < boundary) {
            const size_t n = IsHighSurrogate(text[at]) ? 2 : 1;
            bytes += n == 1 && text[at] < 0x80 && e.encoding <= ENCODING_UTF8
                         ? 1 : EncodeForTest(e.encoding, text.substr(at, n)).size();
            at += n;
        }
        const size_t start = at - shift;
        if (!IsLowSurrogate(text[start]) && !IsLowSurrogate(text[start + 6])) text.replace(start, 6, L"needle");
        at = start;
        bytes = mark + EncodeForTest(e.encoding, text.substr(0, at)).size();
    }
    return text;
}

std::wstring AnsiRoundTrip(const std::wstring& text)
{
    const std::string bytes = EncodeForTest(ENCODING_ANSI, text);
    std::wstring back(bytes.size(), L'\0');
    const int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), back.data(),
                                        static_cast<int>(back.size()));
    back.resize(static_cast<size_t>(n));
    return back;
}

struct PatternCase {
    const char* name;
    std::wstring pattern;
    bool caseSensitive;
    bool wholeWords;
};

const PatternCase kPatterns[] = {
    {"case-sensitive", L"needle", true, false},
    {"case-insensitive", L"NeeDLE", false, false},
    {"whole words", L"aab", true, true},
    {"overlapping candidates", L"aa", true, false},
    {"across a line end", L"a\nN", true, false},
    // k has more capitals than K (the Kelvin sign), and İ stays apart from i.
    {"case-insensitive, several capitals", L"Ka", false, false},
    {"case-insensitive, non-ASCII last", L"a\u0130", false, false},
};

// The matches of a pass against the reference: places, lines, and the
// context read again from each hit's byte position, which begins with the
// matched text when that position is right.
void ExpectSameHits(const std::vector<RefHit>& expected, const FileFindMatches& matches, const std::wstring& text,
                    const std::wstring& pattern)
{
    ASSERT_EQ(expected.size(), matches.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "hit " << i);
        ASSERT_EQ(static_cast<int>(expected[i].position), matches[i].position);
        ASSERT_EQ(expected[i].line, matches[i].line);
        const auto [offset, length] = matches[i].ranges.at(0);
        ASSERT_EQ(static_cast<int>(pattern.size()), length);
        std::wstring shown = text.substr(expected[i].position, pattern.size());
        for (wchar_t& c : shown)
            if (c == L'\n' || c == L'\t') c = L' ';
        ASSERT_EQ(shown, matches[i].text.substr(offset, length));
    }
}

// One file of the generated tree and its text.
struct RefFile {
    std::wstring name;
    std::wstring text;
};

std::vector<RefFile> WriteEveryEncoding(const CTestTree& folder)
{
    std::vector<RefFile> files;
    unsigned seed = 7;
    for (const EncodingCase& e : kEncodings) {
        for (const wchar_t* lineEnd : {L"\r\n", L"\n"}) {
            std::wstring text = GenerateText(e, lineEnd, seed++);
            if (e.encoding == ENCODING_ANSI) text = AnsiRoundTrip(text);
            const std::wstring name = L"ref" + std::to_wstring(files.size()) + L".txt";
            WriteTestFile(folder.Path(name), e.mark ? WithMark(e.encoding, text) : EncodeForTest(e.encoding, text));
            files.push_back({name, std::move(text)});
        }
    }
    return files;
}

}  // namespace

// The searches of a run, as a front end makes them, against the reference
// in every configuration of the engine: the content test of a tree walk on
// one thread and on four, and the match list of each file, each with the
// reader's own blocks and with small ones.
TEST(ContentPassReference, EveryConfigurationFindsWhatAWholeTextSearchFinds)
{
    struct Configuration {
        const char* name;
        int threads;
        size_t block_bytes;
    };
    const Configuration configurations[] = {
        {"one thread", 1, 0},
        {"four threads", 4, 0},
        {"one thread, small blocks", 1, kTestBlockBytes},
        {"four threads, small blocks", 4, kTestBlockBytes},
    };
    CTestTree folder;
    const std::vector<RefFile> files = WriteEveryEncoding(folder);
    for (const PatternCase& p : kPatterns) {
        SCOPED_TRACE(p.name);
        std::vector<std::vector<RefHit>> expected;
        std::vector<std::wstring> found;
        for (const RefFile& file : files) {
            expected.push_back(ReferenceSearch(file.text, p.pattern, p.caseSensitive, p.wholeWords));
            if (!expected.back().empty()) found.push_back(file.name);
        }
        SearchCriteria criteria;
        criteria.path = folder.Root();
        criteria.file_name = L"*.txt";
        criteria.text = p.pattern;
        criteria.case_sensitive = p.caseSensitive;
        criteria.whole_words = p.wholeWords;
        for (const Configuration& c : configurations) {
            SCOPED_TRACE(c.name);
            RunRequest request;
            request.threads = c.threads;
            request.read_block_bytes = c.block_bytes;
            const CompileResult run = CompileSearch(criteria, request, SearchSettings{});
            ASSERT_NE(nullptr, run.search);
            CRecordingListener listener;
            CFinder finder(&listener);
            finder.Start(run.search);
            finder.Wait();
            std::vector<std::wstring> paths = listener.Paths(folder.Root());
            std::sort(paths.begin(), paths.end());
            std::vector<std::wstring> wanted = found;
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(wanted, paths);
            request.mode = RunMode::Matches;
            const CompileResult matches = CompileSearch(criteria, request, SearchSettings{});
            ASSERT_NE(nullptr, matches.search);
            CFileSearch search;
            for (size_t i = 0; i < files.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "file " << i);
                FileFindMatches list;
                const FileMatchesOutcome outcome = search.Matches(*matches.search, folder.Path(files[i].name), 0, list);
                EXPECT_EQ(FindReason::None, outcome.incomplete);
                ExpectSameHits(expected[i], list, files[i].text, p.pattern);
            }
        }
    }
}

TEST(ContentPassReference, HitsLinesAndPositionsEqualAWholeTextSearch)
{
    CTestTree folder;
    CPassRunner runner(StopBy::Flag);
    unsigned seed = 7;
    for (const EncodingCase& e : kEncodings) {
        for (const wchar_t* lineEnd : {L"\r\n", L"\n"}) {
            SCOPED_TRACE(testing::Message() << e.name << (lineEnd[0] == L'\r' ? ", CR LF" : ", LF"));
            std::wstring text = GenerateText(e, lineEnd, seed++);
            // Characters the code page lacks are written as its substitutes: search for those.
            if (e.encoding == ENCODING_ANSI) text = AnsiRoundTrip(text);
            const std::wstring path = folder.Path(L"ref.txt");
            WriteTestFile(path, e.mark ? WithMark(e.encoding, text) : EncodeForTest(e.encoding, text));
            for (const PatternCase& p : kPatterns) {
                SCOPED_TRACE(p.name);
                const std::vector<RefHit> expected = ReferenceSearch(text, p.pattern, p.caseSensitive, p.wholeWords);
                CTextFinder finder;
                finder.SetReadBlockBytes(kTestBlockBytes);
                FileFindMatches matches;
                const ContentPassParams params = PlainParams(path, p.pattern, p.caseSensitive, p.wholeWords);
                EXPECT_EQ(!expected.empty(), runner.Build(finder, params, matches));
                ASSERT_EQ(expected.size(), matches.size());
                for (size_t i = 0; i < expected.size(); ++i) {
                    SCOPED_TRACE(testing::Message() << "hit " << i);
                    ASSERT_EQ(static_cast<int>(expected[i].position), matches[i].position);
                    ASSERT_EQ(expected[i].line, matches[i].line);
                    // The context is read again from the hit's byte position: it
                    // begins with the matched text when that position is right.
                    const auto [offset, length] = matches[i].ranges.at(0);
                    ASSERT_EQ(static_cast<int>(p.pattern.size()), length);
                    std::wstring shown = text.substr(expected[i].position, p.pattern.size());
                    for (wchar_t& c : shown)
                        if (c == L'\n' || c == L'\t') c = L' ';
                    ASSERT_EQ(shown, matches[i].text.substr(offset, length));
                }
                EXPECT_EQ(!expected.empty(), runner.Test(finder, params));
            }
        }
    }
}

namespace {

// Dense lines, many of them blank or only white space, now and then one
// longer than the regular-expression handler tries in one call.
std::wstring AnchorLine(std::mt19937& random)
{
    static const wchar_t* const shapes[] = {L"", L"", L" ", L"\t", L"  a", L"ab", L"a b ", L"aa};", L"y"};
    if (random() % 40 == 0) return std::wstring(600 + random() % 900, random() % 2 ? L'a' : L' ');
    return shapes[random() % std::size(shapes)];
}

// The character indexes at which a block or a read slice of the file begins:
// after the first read (the sniffing block, mark included), after every test
// block, and after every decode slice of the default reads.
std::vector<size_t> BoundariesOf(size_t unitBytes, size_t markBytes, size_t textLength)
{
    std::vector<size_t> boundaries;
    const size_t end = markBytes + textLength * unitBytes;
    for (size_t b = CTextFileReader::kSniffBytes; b < end; b += kTestBlockBytes)
        boundaries.push_back((b - markBytes) / unitBytes);
    for (size_t b = markBytes + CTextFileReader::kDecodeSlice; b < end; b += CTextFileReader::kDecodeSlice)
        boundaries.push_back(b / unitBytes - markBytes / unitBytes);
    std::sort(boundaries.begin(), boundaries.end());
    return boundaries;
}

// A text of the line end's lines in which a blank line, a line of a space and
// the line ends between them lie across every boundary, each at another of
// its characters.
std::wstring AnchorText(const std::wstring& lineEnd, const std::vector<size_t>& boundaries, unsigned seed)
{
    std::mt19937 random(seed);
    const size_t length = boundaries.empty() ? 0 : boundaries.back() + 4096;
    // Blank lines first: \A and the empty match there meet a line end at once.
    std::wstring text = lineEnd + lineEnd;
    while (text.size() < length) text += AnchorLine(random) + lineEnd;
    const std::wstring motif = lineEnd + lineEnd + L" " + lineEnd + L"a" + lineEnd;
    size_t phase = 0;
    for (size_t b : boundaries) {
        const size_t at = b - 1 - phase % (motif.size() - 1);
        text.replace(at, motif.size(), motif);
        ++phase;
    }
    return text;
}

// Patterns whose hits once changed with where a search resumed: a line
// start between a CR and its LF, a ^ after the line end that ends a block,
// the place between a CR and its LF tried after an empty match at the CR.
const wchar_t* const kAnchorPatterns[] = {
    L"^\\s*$", L"^\\n", L"^\\s", L"^\\s+", L"^\\R", L"^ *\\r?\\n", L"^\\n?\\w", L"$\\R^", L"\\R^", L"$\\n?",
    L"$|\\n", L"\\A|\\n",
};
// Anchored patterns that were right, kept right.
const wchar_t* const kAnchorGuards[] = {
    L"^a", L"\\s$", L"\\r$", L"b $", L"\\A\\s*\\S", L"\\A\\R*|\\n", L"\\s+\\z", L"\\R\\z", L"^\\s*\\z", L"\\R",
    L"\\R\\R", L"(?=\\r)|\\R",
};

std::vector<std::string> Listed(const BlockHits& hits)
{
    std::vector<std::string> listed;
    for (const BlockHit& h : hits) listed.push_back(std::to_string(h.start) + ":" + std::to_string(h.length));
    return listed;
}

// Empty when both lists are the same; else where they part, briefly.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "none";
        const std::string a = i < actual.size() ? actual[i] : "none";
        if (e != a)
            return "hit " + std::to_string(i) + " of " + std::to_string(expected.size()) + ": expected " + e +
                   ", got " + a + " (" + std::to_string(actual.size()) + " hits)";
    }
    return "";
}

// Empty when the bytes are the same; else the first offset that differs.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    if (expected == actual) return "";
    const auto at = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const size_t offset = static_cast<size_t>(at.first - expected.begin());
    return "bytes differ from " + std::to_string(offset) + ": expected " +
           testing::PrintToString(expected.substr(offset, 12)) + ", got " +
           testing::PrintToString(actual.substr(offset, 12));
}

std::wstring ReplacedText(const std::wstring& text, const BlockHits& hits, const std::wstring& replacement)
{
    std::wstring replaced = text;
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) replaced.replace(hit->start, hit->length, replacement);
    return replaced;
}

// The hits of a match build, as "start:length" like Listed.
std::vector<std::string> BuiltHits(const FileFindMatches& matches)
{
    std::vector<std::string> listed;
    for (const FileFindMatch& m : matches)
        listed.push_back(std::to_string(m.position) + ":" + std::to_string(m.ranges.at(0).second));
    return listed;
}

// As Listed, each length without a final CR LF, as the preview marks it.
std::vector<std::string> Shown(const std::wstring& text, const BlockHits& hits)
{
    BlockHits shown = hits;
    for (BlockHit& h : shown)
        if (h.length >= 2 && text.compare(h.start + h.length - 2, 2, L"\r\n") == 0) h.length -= 2;
    return Listed(shown);
}

struct AnchorEncoding {
    const char* name;
    TextEncoding encoding;
    size_t unitBytes;
    size_t markBytes;
};

// Anchored patterns over files of one kind of line end, whose line ends lie
// across every block and read-slice boundary: the hits of a match build, a
// content test and a replacement are those of PCRE2's global loop over the
// whole text.
void ExpectAnchorsOfTheGlobalLoop(const wchar_t* lineEnd, unsigned seed)
{
    CTestTree folder;
    CPassRunner runner(StopBy::Flag);
    const AnchorEncoding encodings[] = {{"ANSI", ENCODING_ANSI, 1, 0}, {"UTF-16LE", ENCODING_UTF16LE, 2, 2}};
    for (const AnchorEncoding& e : encodings) {
        SCOPED_TRACE(e.name);
        const std::wstring text = AnchorText(lineEnd, BoundariesOf(e.unitBytes, e.markBytes, 140000), seed++);
        const std::string bytes = e.markBytes ? WithMark(e.encoding, text) : EncodeForTest(e.encoding, text);
        const std::wstring path = folder.Path(L"anchors.txt");
        std::vector<const wchar_t*> patterns(std::begin(kAnchorPatterns), std::end(kAnchorPatterns));
        patterns.insert(patterns.end(), std::begin(kAnchorGuards), std::end(kAnchorGuards));
        for (const wchar_t* pattern : patterns) {
            SCOPED_TRACE(testing::Message() << "pattern " << testing::PrintToString(std::wstring(pattern)));
            const BlockHits expected = GlobalLoopHits(text, pattern, true);
            const std::wstring after = ReplacedText(text, expected, L"<>");
            for (size_t blockBytes : {kTestBlockBytes, CTextFileReader::kBlockBytes}) {
                SCOPED_TRACE(testing::Message() << "read blocks of " << blockBytes << " bytes");
                WriteTestFile(path, bytes);
                CRegexpTextFinder finder;
                finder.SetReadBlockBytes(blockBytes);
                FileFindMatches matches;
                const ContentPassParams params = PlainParams(path, pattern);
                EXPECT_EQ(!expected.empty(), runner.Build(finder, params, matches));
                EXPECT_EQ("", FirstDifference(Shown(text, expected), BuiltHits(matches)));
                EXPECT_EQ(!expected.empty(), runner.Test(finder, params));

                CRegexpTextReplacer replacer;
                replacer.SetReadBlockBytes(blockBytes);
                replacer.SetReplacement(L"<>");
                FileFindMatches replaced;
                EXPECT_EQ(!expected.empty(), runner.Build(replacer, params, replaced));
                EXPECT_EQ("", FirstDifference(e.markBytes ? WithMark(e.encoding, after)
                                                          : EncodeForTest(e.encoding, after),
                                              ReadTestFile(path)));
            }
        }
    }
}

}  // namespace

TEST(ContentPassReference, RegexAnchorsInCrLfFilesEqualTheGlobalLoop)
{
    ExpectAnchorsOfTheGlobalLoop(L"\r\n", 3);
}

TEST(ContentPassReference, RegexAnchorsInLfFilesEqualTheGlobalLoop)
{
    ExpectAnchorsOfTheGlobalLoop(L"\n", 5);
}

TEST(ContentPassReference, RegexAnchorsInCrFilesEqualTheGlobalLoop)
{
    ExpectAnchorsOfTheGlobalLoop(L"\r", 7);
}

// Files of y lines that end in "aa};" (no line is blank), so that the
// handler's calls end at every place: at every size from 0 to 1,200 bytes
// a replacement of ^\s*$ changes nothing, and near the sizes where a call
// ends (multiples of 512 starts) every other pattern replaces what the
// global loop finds.
TEST(ContentPassReference, RegexReplaceOfSmallFilesEqualsTheGlobalLoop)
{
    CTestTree folder;
    CPassRunner runner(StopBy::Flag);
    const std::wstring path = folder.Path(L"small.txt");
    std::wstring lines;
    while (lines.size() < 1200) lines += L"y\r\n";
    for (const wchar_t* pattern : {L"^\\s*$", L"^\\s", L"^\\R", L"^\\s*\\z"}) {
        SCOPED_TRACE(testing::Message() << "pattern " << testing::PrintToString(std::wstring(pattern)));
        std::string wrongSizes;
        for (size_t size = 0; size <= 1200; ++size) {
            if (std::wstring(pattern) != L"^\\s*$" && (size + 24) % 512 > 48) continue;
            const std::wstring tail = L"aa};\r\n";
            const std::wstring text =
                size < tail.size() ? tail.substr(tail.size() - size) : lines.substr(0, size - tail.size()) + tail;
            WriteTestFile(path, EncodeForTest(ENCODING_ANSI, text));
            const BlockHits expected = GlobalLoopHits(text, pattern, true);
            CRegexpTextReplacer replacer;
            replacer.SetReplacement(L"<>");
            FileFindMatches replaced;
            const bool built = runner.Build(replacer, PlainParams(path, pattern), replaced);
            if (built != !expected.empty() ||
                EncodeForTest(ENCODING_ANSI, ReplacedText(text, expected, L"<>")) != ReadTestFile(path))
                wrongSizes += " " + std::to_string(size);
        }
        EXPECT_EQ("", wrongSizes) << "file sizes whose replacement differs";
    }
    // The file of the report: 169 lines of y, then aa};, 513 bytes.
    std::wstring reported;
    for (int i = 0; i < 169; ++i) reported += L"y\r\n";
    reported += L"aa};\r\n";
    ASSERT_EQ(513u, reported.size());
    WriteTestFile(path, EncodeForTest(ENCODING_ANSI, reported));
    CRegexpTextReplacer replacer;
    replacer.SetReplacement(L"<>");
    FileFindMatches replaced;
    EXPECT_FALSE(runner.Build(replacer, PlainParams(path, L"^\\s*$"), replaced));
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(EncodeForTest(ENCODING_ANSI, reported), ReadTestFile(path));
}
