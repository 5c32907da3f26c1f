#pragma once
// Decides a content test from a file's bytes, without decoding them, where
// the bytes alone can: in a file read as UTF-8 or through a single-byte ANSI
// code page, an ASCII character comes only from its own byte (in UTF-16
// from its own two, at an even offset), so a file whose bytes never hold an
// ASCII text has no hit, and one whose bytes do has a hit
// (unless whole words are asked for, which the bytes cannot tell). Without
// case, a letter that a character beyond ASCII also folds to (k and the
// Kelvin sign, s and the long s) leaves a UTF-8 file to the exact path
// wherever the bytes of that character appear, and a UTF-16 file at once.
//
// The NUL test keeps its meaning: a hit must lie in a line before the first
// NUL; with no candidate before a NUL the file is skipped for it. A
// candidate on the line of the NUL, or across two reads, leaves the file to
// the exact path.

#include "engine/read/TextEncoding.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CAnsiCodePage;

class CByteScan {
public:
    enum class Verdict { More, Hit, NoHit, NulSkip, Undecided };

    // False when the bytes cannot decide for this text. wholeWords, or any
    // test that the bytes cannot finish (a regular expression around the
    // text): a candidate leaves the file to the exact path.
    bool Set(const std::wstring& text, bool caseSensitive, bool wholeWords, bool nullTest);
    bool Enabled() const { return m_enabled; }
    // False when the bytes of a file in this encoding cannot decide.
    bool AppliesTo(TextEncoding encoding, const CAnsiCodePage& ansi) const;
    // Starts a new file, whose text has this encoding (one AppliesTo accepts).
    void Begin(TextEncoding encoding);
    // The next bytes of the file, in order; last: none follow.
    Verdict Scan(const uint8_t* bytes, size_t size, bool last);
    // For a match build, which reads on past candidates: the next bytes of
    // the file, in order (every byte once, whatever the answer). True when no
    // hit can lie wholly within them and the bytes before them, and none can
    // begin there and end within them: no candidate, no other form of a
    // letter and, with the NUL test, no NUL.
    bool Clears(const uint8_t* bytes, size_t size);
    // Bytes of the text in the file's encoding (after Begin).
    size_t NeedleBytes() const { return m_needle.size(); }

private:
    // The first candidate wholly within bytes[0..size), or npos.
    // base: the text's byte offset of bytes[0], which places units.
    // other: the first place, or npos, of the bytes of a character beyond
    // ASCII that folds to a letter of the text, or of a part of them that
    // the end of bytes cuts short.
    size_t Find(const uint8_t* bytes, size_t size, uint64_t base, size_t& other) const;
    size_t Scan16(const uint8_t* bytes, size_t size, uint64_t base, bool withNul, size_t& nul, size_t& other) const;
    size_t FirstOther(const uint8_t* bytes, size_t from, size_t to, size_t size) const;
    unsigned Candidates(const __m128i& a, const __m128i& z) const;
    size_t FindNul(const uint8_t* bytes, size_t size) const;
    Verdict Decide(const uint8_t* bytes, size_t at, size_t nul) const;
    bool Equal(const uint8_t* bytes) const;
    void KeepTail(const uint8_t* bytes, size_t size);

    bool m_enabled = false;
    bool m_begun = false;          // the bytes below are those of m_begunFor
    TextEncoding m_begunFor = ENCODING_ANSI;
    std::wstring m_text;
    std::string m_needle;      // lower-cased without case; the file's bytes of it
    std::string m_ascii;       // the same, one byte a character
    std::wstring m_others;     // without case: the other characters that fold to its letters
    std::vector<std::string> m_otherBytes;  // their bytes in the file's encoding
    size_t m_unit = 1;         // bytes of one character of the text
    size_t m_lowAt = 0;        // the byte of a unit that holds its ASCII character (1 in UTF-16BE)
    uint64_t m_offset = 0;     // bytes scanned so far
    bool m_caseSensitive = true;
    bool m_wholeWords = false;
    bool m_nullTest = true;
    uint8_t m_first[2] = {};   // the forms of the first and last byte
    uint8_t m_last[2] = {};
    std::string m_tail;        // the bytes before these that a candidate may start in
    std::string m_joint;       // the tail and the head of the next bytes, kept for its room
};
