#pragma once
// One owning type for every kind of handle; the traits say what "none" is
// and how a handle is closed.

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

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
private:
    Type m_h = Traits::Invalid();
};

// Files and find handles: INVALID_HANDLE_VALUE means none.
struct FileHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::CloseHandle(h); }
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

template <typename T> struct GdiObjectTraits {
    using Type = T;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteObject(h); }
};

// A device context made with CreateCompatibleDC or CreateDC.
struct MemoryDcTraits {
    using Type = HDC;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteDC(h); }
};

struct MenuTraits {
    using Type = HMENU;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyMenu(h); }
};

// Icons and cursors loaded without LR_SHARED; shared ones are never closed.
struct IconTraits {
    using Type = HICON;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyIcon(h); }
};

struct ImageListTraits {
    using Type = HIMAGELIST;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ImageList_Destroy(h); }
};

struct ItemIdListTraits {
    using Type = PIDLIST_ABSOLUTE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::CoTaskMemFree(h); }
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

template <typename T> struct ComPtrTraits {
    using Type = T*;
    static Type Invalid() { return nullptr; }
    static void Close(Type p) { p->Release(); }
};

// COM or OLE initialisation: the handle is whether the call succeeded.
struct OleInitTraits {
    using Type = bool;
    static Type Invalid() { return false; }
    static void Close(Type) { ::OleUninitialize(); }
};

struct ComInitTraits {
    using Type = bool;
    static Type Invalid() { return false; }
    static void Close(Type) { ::CoUninitialize(); }
};

using CUniqueFile = CUniqueHandle<FileHandleTraits>;
using CFindHandle = CUniqueHandle<FindHandleTraits>;
using CKernelHandle = CUniqueHandle<KernelHandleTraits>;
using CRegKey = CUniqueHandle<RegKeyTraits>;
using CBitmapHandle = CUniqueHandle<GdiObjectTraits<HBITMAP>>;
using CFontHandle = CUniqueHandle<GdiObjectTraits<HFONT>>;
using CBrushHandle = CUniqueHandle<GdiObjectTraits<HBRUSH>>;
using CPenHandle = CUniqueHandle<GdiObjectTraits<HPEN>>;
using CMemoryDc = CUniqueHandle<MemoryDcTraits>;
using CMenuHandle = CUniqueHandle<MenuTraits>;
using CIconHandle = CUniqueHandle<IconTraits>;
using CImageListHandle = CUniqueHandle<ImageListTraits>;
using CItemIdList = CUniqueHandle<ItemIdListTraits>;
using CGlobalMemory = CUniqueHandle<GlobalMemoryTraits>;
template <typename T> using CLocalMemory = CUniqueHandle<LocalMemoryTraits<T>>;
template <typename T> using CComPtr = CUniqueHandle<ComPtrTraits<T>>;
using COleInit = CUniqueHandle<OleInitTraits>;
using CComInit = CUniqueHandle<ComInitTraits>;
