#pragma once
// The window kinds of the one owning handle type (base/UniqueHandle.h):
// GDI objects, device contexts, menus, icons, image lists, item ID lists and
// COM.

#include "base/UniqueHandle.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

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

using CBitmapHandle = CUniqueHandle<GdiObjectTraits<HBITMAP>>;
using CFontHandle = CUniqueHandle<GdiObjectTraits<HFONT>>;
using CBrushHandle = CUniqueHandle<GdiObjectTraits<HBRUSH>>;
using CPenHandle = CUniqueHandle<GdiObjectTraits<HPEN>>;
using CMemoryDc = CUniqueHandle<MemoryDcTraits>;
using CMenuHandle = CUniqueHandle<MenuTraits>;
using CIconHandle = CUniqueHandle<IconTraits>;
using CImageListHandle = CUniqueHandle<ImageListTraits>;
using CItemIdList = CUniqueHandle<ItemIdListTraits>;
template <typename T> using CComPtr = CUniqueHandle<ComPtrTraits<T>>;
using COleInit = CUniqueHandle<OleInitTraits>;
using CComInit = CUniqueHandle<ComInitTraits>;
