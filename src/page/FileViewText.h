#pragma once
// The text of the file view: the file read as the search reads it, made fit
// for a multi-line edit box, and the way back from a position in the file's
// text (as the engine counts it) to the same character in the box.
//
// The edit box breaks lines only at CR LF, so a line feed alone gets a
// carriage return before it; every such insertion moves the characters
// after it by one, which ViewPosition adds back.

#include "engine/walk/Finder.h"

#include <cstdint>
#include <string>
#include <vector>

class CFileViewText {
public:
    // Reads the whole file with the decoding a search with these criteria
    // uses (its byte-order mark, else UTF-8 when the bytes say so, else the
    // criteria's default), NUL characters included. False when the file
    // cannot be opened or read: nothing changes then.
    bool Load(const std::wstring& path, const SearchCriteria& criteria);
    // The same from text already decoded.
    void Assign(const std::wstring& fileText);

    const std::wstring& Text() const { return m_text; }
    // Where the character at position of the file's text is in Text().
    int ViewPosition(int64_t position) const;

private:
    std::wstring m_text;
    // File positions of the line feeds that had no carriage return, in order.
    std::vector<int64_t> m_bareLineFeeds;
};
