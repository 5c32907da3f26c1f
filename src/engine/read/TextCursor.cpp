#include "engine/read/TextCursor.h"

#include "engine/read/SubstringSearcher.h"

void CTextCursor::Reset(const CTextDecoder* decoder, int64_t markLength)
{
    m_decoder = decoder;
    m_position = 0;
    m_bytePosition = markLength;
    m_line = 1;
}

void CTextCursor::AdvanceTo(const wchar_t* text, int64_t textStart, int64_t target)
{
    if (target <= m_position) return;
    const wchar_t* from = text + (m_position - textStart);
    const size_t n = static_cast<size_t>(target - m_position);
    // A lone LF ends a line as CR LF does (counted once, at its LF); a lone CR does not.
    m_line += static_cast<int>(CSubstringSearcher::CountLineFeeds(from, n));
    m_bytePosition += static_cast<int64_t>(m_decoder->EncodedLength(from, n));
    m_position = target;
}

void CTextCursor::PassOver(const SkippedText& skipped)
{
    m_position += skipped.units;
    m_bytePosition += skipped.bytes;
    m_line += static_cast<int>(skipped.line_feeds);
}
