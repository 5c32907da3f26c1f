#pragma once
// A minimal OLE data object over global memory blocks: the file-drop list of
// a copy, a cut or a drag, and a cut's preferred drop effect. It owns its
// blocks and hands out copies only. References are counted with interlocked
// operations; the object frees itself at the last Release.

#include "framework/UniqueHandle.h"
#include "shell/DataObjectListener.h"

#include "shell/ComObject.h"

#include <objidl.h>

#include <vector>

class CDataObject final : public CComObject<IDataObject> {
public:
    struct Format {
        FORMATETC format;      // TYMED_HGLOBAL, no target device
        CGlobalMemory block;
    };

    // The object with a reference count of 1, owning the blocks, or an error:
    // E_INVALIDARG without a place for the result, E_OUTOFMEMORY.
    static HRESULT Create(std::vector<Format> formats, IDataObjectListener* listener, CDataObject** result);

    // The listener is not called any more. Its owner calls this before it goes
    // or when it puts another transfer on the clipboard, since the clipboard
    // may keep this object alive for much longer.
    void ForgetListener() { m_listener = nullptr; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    // Reads "Paste Succeeded" (and accepts "Performed DropEffect"); other formats: E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** result) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override;

private:
    CDataObject(std::vector<Format> formats, IDataObjectListener* listener);
    ~CDataObject() override = default;
    const Format* Find(const FORMATETC& request) const;

    std::vector<Format> m_formats;
    IDataObjectListener* m_listener;
};

// A DWORD in a block of its own, as drop effects travel.
CGlobalMemory MakeDropEffectBlock(DWORD effect);
// The DWORD a medium carries; false when it carries none.
bool ReadDropEffect(const STGMEDIUM& medium, DWORD* effect);
