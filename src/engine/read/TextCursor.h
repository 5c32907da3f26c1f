#pragma once
// Counts lines and bytes up to a place of the text, moving forward only, so
// that line numbers and byte positions cost nothing beyond the last hit that
// needs them.

#include "engine/read/TextBlock.h"
#include "engine/read/TextDecoder.h"

#include <cstdint>

class CTextCursor {
public:
    // decoder: the file's, for byte lengths; borrowed. markLength: bytes before the text.
    void Reset(const CTextDecoder* decoder, int64_t markLength);

    // Moves to character offset target, reading the characters between from
    // text, whose first character has offset textStart. A target behind the
    // cursor leaves it where it is.
    void AdvanceTo(const wchar_t* text, int64_t textStart, int64_t target);

    // Moves past text that was counted instead of decoded; the cursor must
    // stand where that text begins.
    void PassOver(const SkippedText& skipped);

    int64_t Position() const { return m_position; }
    int64_t BytePosition() const { return m_bytePosition; }
    int Line() const { return m_line; }

private:
    const CTextDecoder* m_decoder = nullptr;
    int64_t m_position = 0;
    int64_t m_bytePosition = 0;
    int m_line = 1;
};
