/*
 * Walks a private list of formats with an index that Next and Skip advance and Reset sets back to
 * 0. CopyFormatEtc is used both on the way in and on the way out, so list, clones and callers
 * never share a target device, and each side frees its own.
 */
#include "shell/EnumFormatEtc.h"

#include <cstring>
#include <new>

FORMATETC CopyFormatEtc(const FORMATETC& format)
{
    FORMATETC copy = format;
    if (format.ptd) {
        // A target device is as long as its own tdSize says.
        copy.ptd = static_cast<DVTARGETDEVICE*>(::CoTaskMemAlloc(format.ptd->tdSize));
        if (copy.ptd)
            std::memcpy(copy.ptd, format.ptd, format.ptd->tdSize);
    }
    return copy;
}

CEnumFormatEtc::CEnumFormatEtc(UINT count, const FORMATETC* formats, size_t index) : m_index(index)
{
    for (UINT i = 0; i < count; ++i)
        m_formats.push_back(CopyFormatEtc(formats[i]));
}

CEnumFormatEtc::~CEnumFormatEtc()
{
    for (FORMATETC& format : m_formats)
        ::CoTaskMemFree(format.ptd);
}

HRESULT CEnumFormatEtc::Create(UINT count, const FORMATETC* formats, IEnumFORMATETC** result)
{
    if (count == 0 || !formats || !result)
        return E_INVALIDARG;
    *result = new (std::nothrow) CEnumFormatEtc(count, formats, 0);
    return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT CEnumFormatEtc::Next(ULONG count, FORMATETC* formats, ULONG* fetched)
{
    if (count == 0 || !formats)
        return E_INVALIDARG;
    ULONG given = 0;
    while (given < count && m_index < m_formats.size())
        formats[given++] = CopyFormatEtc(m_formats[m_index++]);
    if (fetched)
        *fetched = given;
    // With 2 formats and the index at 1, a request for 3 gives 1 and returns S_FALSE.
    return given == count ? S_OK : S_FALSE;
}

HRESULT CEnumFormatEtc::Skip(ULONG count)
{
    // The index may pass the end; Next then gives nothing. Of 2 formats, Skip(2) from 0 is S_OK,
    // Skip(3) is S_FALSE.
    m_index += count;
    return m_index > m_formats.size() ? S_FALSE : S_OK;
}

HRESULT CEnumFormatEtc::Reset()
{
    m_index = 0;
    return S_OK;
}

// The clone starts at the current position and moves independently from then on.
HRESULT CEnumFormatEtc::Clone(IEnumFORMATETC** result)
{
    if (!result)
        return E_INVALIDARG;
    *result = new (std::nothrow)
        CEnumFormatEtc(static_cast<UINT>(m_formats.size()), m_formats.data(), m_index);
    return *result ? S_OK : E_OUTOFMEMORY;
}
