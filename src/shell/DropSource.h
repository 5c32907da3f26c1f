#pragma once
// The drop source of a drag out of a results list: Escape cancels, letting
// go of the left button drops, the platform draws the cursors.

#include "shell/ComObject.h"

#include <oleidl.h>

class CDropSource final : public CComObject<IDropSource> {
public:
    // S_OK and the object with a reference count of 1; E_INVALIDARG, E_OUTOFMEMORY.
    static HRESULT Create(IDropSource** result);

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

private:
    CDropSource() = default;
    ~CDropSource() override = default;

};
