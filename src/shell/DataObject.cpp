/*
 * Serves a fixed set of global memory blocks through IDataObject and passes a target's paste
 * report to the listener. Queries and reads go through Find, and GetData then copies the block it
 * found, so the object's own blocks never leave it. SetData stores nothing: it reads a drop effect
 * and may call the listener. The two free functions at the end write and read the DWORD block in
 * which such effects travel.
 */
#include "shell/DataObject.h"

#include "shell/ClipboardFormats.h"
#include "shell/EnumFormatEtc.h"

#include <cstring>
#include <new>

CDataObject::CDataObject(std::vector<Format> formats, IDataObjectListener* listener)
    : m_formats(std::move(formats)), m_listener(listener)
{
}

HRESULT CDataObject::Create(std::vector<Format> formats, IDataObjectListener* listener, CDataObject** result)
{
    if (!result)
        return E_INVALIDARG;
    *result = new (std::nothrow) CDataObject(std::move(formats), listener);
    return *result ? S_OK : E_OUTOFMEMORY;
}

// The medium types are bit flags, so one shared bit is enough: a request for TYMED_HGLOBAL |
// TYMED_ISTREAM (1 | 4 = 5) matches a block offered as 1. The target device and lindex of the
// request are not compared.
const CDataObject::Format* CDataObject::Find(const FORMATETC& request) const
{
    for (const Format& own : m_formats)
        if (own.format.cfFormat == request.cfFormat && own.format.dwAspect == request.dwAspect &&
            (own.format.tymed & request.tymed) != 0)
            return &own;
    return nullptr;
}

HRESULT CDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    const Format* own = Find(*format);
    if (!own || own->format.tymed != TYMED_HGLOBAL)
        return DV_E_FORMATETC;
    SIZE_T size = ::GlobalSize(own->block.Get());
    const void* source = ::GlobalLock(own->block.Get());
    if (!source)
        return E_OUTOFMEMORY;
    // Fixed memory has a handle that is also its address, so memcpy can write to it without a
    // lock.
    HGLOBAL copy = ::GlobalAlloc(GMEM_FIXED, size);
    if (copy)
        std::memcpy(copy, source, size);
    ::GlobalUnlock(own->block.Get());
    if (!copy)
        return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;   // the caller's from now on
    // With no release object named, ReleaseStgMedium frees the block itself.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT CDataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return DV_E_FORMATETC;
}

HRESULT CDataObject::QueryGetData(FORMATETC* format)
{
    return format && Find(*format) ? S_OK : DV_E_FORMATETC;
}

HRESULT CDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    // The target device is cleared even though the call is refused, so that the caller doesn't
    // take a leftover value for a pointer to free.
    if (out)
        out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT CDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (!format || !medium)
        return E_INVALIDARG;
    bool pasteSucceeded = format->cfFormat == PasteSucceededFormat();
    if (!pasteSucceeded && format->cfFormat != PerformedDropEffectFormat())
        return E_NOTIMPL;
    DWORD effect = DROPEFFECT_NONE;
    // The effect is read before the medium is released, since releasing frees the memory it lies
    // in. On this and the earlier error returns the medium still belongs to the caller.
    if (!ReadDropEffect(*medium, &effect))
        return DV_E_TYMED;
    // Taken: a medium given with release set is ours to release now.
    if (release)
        ::ReleaseStgMedium(medium);
    // A performed effect alone decides nothing: a target that moved the files
    // itself has nothing left for us to do, and one that copied must not
    // lose the originals.
    if (pasteSucceeded && m_listener)
        m_listener->OnPasteSucceeded(effect);
    return S_OK;
}

HRESULT CDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** result)
{
    if (!result)
        return E_INVALIDARG;
    *result = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    // Only the descriptions are gathered, not the blocks. The enumerator makes its own copies, so
    // this local vector may go when the call returns.
    for (const Format& own : m_formats)
        formats.push_back(own.format);
    return CEnumFormatEtc::Create(static_cast<UINT>(formats.size()), formats.data(), result);
}

HRESULT CDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

CGlobalMemory MakeDropEffectBlock(DWORD effect)
{
    CGlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, sizeof(DWORD)));
    if (!block.IsValid())
        return block;
    auto* value = static_cast<DWORD*>(::GlobalLock(block.Get()));
    if (!value)
        return CGlobalMemory();
    *value = effect;
    ::GlobalUnlock(block.Get());
    return block;
}

bool ReadDropEffect(const STGMEDIUM& medium, DWORD* effect)
{
    // The size test keeps the read inside the block: one of 2 bytes is refused, while a longer one
    // is accepted and its first DWORD used.
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal || ::GlobalSize(medium.hGlobal) < sizeof(DWORD))
        return false;
    const auto* value = static_cast<const DWORD*>(::GlobalLock(medium.hGlobal));
    if (!value)
        return false;
    *effect = *value;
    ::GlobalUnlock(medium.hGlobal);
    return true;
}
