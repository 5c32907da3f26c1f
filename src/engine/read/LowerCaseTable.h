#pragma once
// The lower-case form of every UTF-16 code unit, built once from
// CharLowerBuffW, so that names and extensions are compared without case at
// memory speed exactly as the platform compares them (lowering never changes
// a length). File contents are compared by CCaseFoldTable instead.

#include <cstddef>
#include <string>

class CLowerCaseTable {
public:
    // The one table of the process; built at the first call, thread-safe.
    static const CLowerCaseTable& Instance();

    wchar_t Lower(wchar_t c) const { return m_lower[c]; }
    // Writes the lowered n units of src to dst (which may equal src).
    void Lower(const wchar_t* src, size_t n, wchar_t* dst) const;
    std::wstring Lower(const std::wstring& text) const;

private:
    CLowerCaseTable();

    bool m_asciiIsPlain = false;  // 'A'..'Z' lower to 'a'..'z', every other ASCII unit to itself
    wchar_t m_lower[0x10000];
};
