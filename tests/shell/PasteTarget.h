#pragma once
// A paste target of the tests' own, acting on a data object as a file
// manager does: it reads the file list and the preferred effect, copies or
// moves the files into its folder, and reports the outcome through
// "Paste Succeeded" (and "Performed DropEffect").

#include <objidl.h>

#include <string>
#include <vector>

struct PasteOutcome {
    std::vector<std::wstring> paths;   // the file list the target read
    bool hasPreferred = false;
    DWORD preferred = 0;               // "Preferred DropEffect", when offered
    HRESULT reported = E_FAIL;         // SetData's answer to "Paste Succeeded"
};

enum class PasteAction { None, Copy, MoveItself };

// Carries out the action into folder (none: touches nothing) and reports effect.
PasteOutcome Paste(IDataObject* data, const std::wstring& folder, PasteAction action, DWORD effect);

// "Paste Succeeded" or another registered format set to a DWORD.
HRESULT SetDword(IDataObject* data, CLIPFORMAT format, DWORD value);
