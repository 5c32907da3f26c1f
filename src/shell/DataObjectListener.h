#pragma once
// What a data object of ours tells the one who put it on the clipboard.

#include <windows.h>

class IDataObjectListener {
public:
    // A paste target set "Paste Succeeded" on the data object: it finished a
    // paste with the given effect (DROPEFFECT_MOVE, DROPEFFECT_COPY or
    // DROPEFFECT_NONE). Called on the user-interface thread, inside the
    // target's SetData call, as often as targets report.
    virtual void OnPasteSucceeded(DWORD effect) = 0;

protected:
    virtual ~IDataObjectListener() = default;
};
