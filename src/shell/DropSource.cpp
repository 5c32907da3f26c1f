/*
 * Answers OLE's questions during a drag from the Escape and mouse button state alone.
 */
#include "shell/DropSource.h"

#include <new>

HRESULT CDropSource::Create(IDropSource** result)
{
    if (!result)
        return E_INVALIDARG;
    *result = new (std::nothrow) CDropSource();
    return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT CDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    // Escape is tested first, so pressing it while the button is released cancels instead of
    // dropping.
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    if (!(keyState & MK_LBUTTON))
        return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT CDropSource::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
