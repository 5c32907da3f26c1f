#pragma once
// The format enumerator of a data object: its own copies of the formats,
// target devices included. References are counted with interlocked
// operations; the object frees itself at the last Release.

#include "shell/ComObject.h"

#include <objidl.h>

#include <vector>

class CEnumFormatEtc final : public CComObject<IEnumFORMATETC> {
public:
    // E_INVALIDARG when count is 0 or a pointer is missing, E_OUTOFMEMORY, else S_OK.
    static HRESULT Create(UINT count, const FORMATETC* formats, IEnumFORMATETC** result);

    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** result) override;

private:
    CEnumFormatEtc(UINT count, const FORMATETC* formats, size_t index);
    ~CEnumFormatEtc() override;

    size_t m_index;
    std::vector<FORMATETC> m_formats;   // each target device a CoTaskMemAlloc copy of our own
};

// A copy of the format whose target device (when it has one) is a fresh
// CoTaskMemAlloc copy that the receiver frees with CoTaskMemFree.
FORMATETC CopyFormatEtc(const FORMATETC& format);
