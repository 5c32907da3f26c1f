#pragma once
// Owns a Win32 file handle (INVALID_HANDLE_VALUE means none). The engine's
// readers and writers hold their files through it so that every path out of
// a pass, early returns included, closes them.

#include <windows.h>

class CFileHandle {
public:
    CFileHandle() = default;
    explicit CFileHandle(HANDLE h) : m_h(h) {}
    ~CFileHandle() { Reset(); }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    CFileHandle(CFileHandle&& o) noexcept : m_h(o.Release()) {}
    CFileHandle& operator=(CFileHandle&& o) noexcept { Reset(o.Release()); return *this; }

    HANDLE Get() const { return m_h; }
    bool IsValid() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }
    HANDLE Release() { HANDLE h = m_h; m_h = INVALID_HANDLE_VALUE; return h; }
    void Reset(HANDLE h = INVALID_HANDLE_VALUE) { if (IsValid()) ::CloseHandle(m_h); m_h = h; }
    // Closes now and tells whether the platform accepted it: a write-back
    // failure can surface only here.
    bool Close() {
        if (!IsValid()) return true;
        const BOOL ok = ::CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
        return ok != FALSE;
    }

private:
    HANDLE m_h = INVALID_HANDLE_VALUE;
};
