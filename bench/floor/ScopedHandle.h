#pragma once
// Owns one Win32 handle; Traits say what "none" is and how it is closed.

#include <windows.h>

template <typename Traits> class CScopedHandle {
public:
    explicit CScopedHandle(HANDLE h) : m_h(h) {}
    ~CScopedHandle() { if (IsValid()) Traits::Close(m_h); }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;
    HANDLE Get() const { return m_h; }
    bool IsValid() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }

private:
    HANDLE m_h;
};

struct FileCloser {
    static void Close(HANDLE h) { ::CloseHandle(h); }
};

struct FindCloser {
    static void Close(HANDLE h) { ::FindClose(h); }
};

using CScopedFile = CScopedHandle<FileCloser>;
using CScopedFind = CScopedHandle<FindCloser>;
