#pragma once
// One owning type for every kind of handle; the traits say what "none" is
// and how a handle is closed. This header knows no windows, so the engine,
// storage and the benchmarks' floor use it too; the window kinds (GDI
// objects, menus, image lists, COM) add their traits in
// framework/UniqueHandle.h.

#include <windows.h>

#include <type_traits>

template <typename Traits> class CUniqueHandle {
public:
    using Type = typename Traits::Type;
    CUniqueHandle() = default;
    explicit CUniqueHandle(Type h) : m_h(h) {}
    ~CUniqueHandle() { Reset(); }
    CUniqueHandle(const CUniqueHandle&) = delete;
    CUniqueHandle& operator=(const CUniqueHandle&) = delete;
    CUniqueHandle(CUniqueHandle&& o) noexcept : m_h(o.Release()) {}
    CUniqueHandle& operator=(CUniqueHandle&& o) noexcept { Reset(o.Release()); return *this; }
    Type Get() const { return m_h; }
    bool IsValid() const { return m_h != Traits::Invalid(); }
    Type Release() { Type h = m_h; m_h = Traits::Invalid(); return h; }
    void Reset(Type h = Traits::Invalid()) { if (IsValid()) Traits::Close(m_h); m_h = h; }
    // Closes now and tells whether the platform accepted it, for the kinds
    // whose closing can fail: a file's write-back failure surfaces only here.
    bool Close()
    {
        if (!IsValid())
            return true;
        Type h = Release();
        if constexpr (std::is_void_v<decltype(Traits::Close(h))>) {
            Traits::Close(h);
            return true;
        } else {
            return static_cast<bool>(Traits::Close(h));
        }
    }

private:
    Type m_h = Traits::Invalid();
};

// Files: INVALID_HANDLE_VALUE means none, as CreateFileW says.
struct FileHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static bool Close(Type h) { return ::CloseHandle(h) != FALSE; }
};

struct FindHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::FindClose(h); }
};

// Events, threads, mutexes, processes: null means none.
struct KernelHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::CloseHandle(h); }
};

struct RegKeyTraits {
    using Type = HKEY;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::RegCloseKey(h); }
};

struct GlobalMemoryTraits {
    using Type = HGLOBAL;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::GlobalFree(h); }
};

// Memory the platform hands out with LocalAlloc (CommandLineToArgvW, FormatMessageW).
template <typename T> struct LocalMemoryTraits {
    using Type = T;
    static Type Invalid() { return nullptr; }
    static void Close(Type p) { ::LocalFree(reinterpret_cast<HLOCAL>(p)); }
};

using CFileHandle = CUniqueHandle<FileHandleTraits>;
using CFindHandle = CUniqueHandle<FindHandleTraits>;
using CKernelHandle = CUniqueHandle<KernelHandleTraits>;
using CRegKey = CUniqueHandle<RegKeyTraits>;
using CGlobalMemory = CUniqueHandle<GlobalMemoryTraits>;
template <typename T> using CLocalMemory = CUniqueHandle<LocalMemoryTraits<T>>;
