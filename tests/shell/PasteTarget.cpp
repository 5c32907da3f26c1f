/*
 * Plays the receiving side of a clipboard transfer. Paste takes the paths and the preferred effect
 * out of the data object, copies or moves each file into the folder, and then sends its effect
 * back through SetDword. A format the object does not deliver leaves its part of PasteOutcome at
 * the default, and a copy or move that fails is recorded as a test failure while the loop goes on.
 */
#include "PasteTarget.h"

#include "ShellTestFolder.h"
#include "framework/UniqueHandle.h"
#include "shell/ClipboardFormats.h"
#include "shell/DataObject.h"
#include "shell/FileDropList.h"
#include "shell/ShellPath.h"

#include <gtest/gtest.h>
#include <ole2.h>

namespace {

std::wstring NameOf(const std::wstring& path)
{
    // Without a backslash npos + 1 wraps to 0, so the whole string is the name.
    return path.substr(path.find_last_of(L'\\') + 1);
}

}  // namespace

HRESULT SetDword(IDataObject* data, CLIPFORMAT format, DWORD value)
{
    FORMATETC request = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = MakeDropEffectBlock(value).Release();
    // TRUE hands the block to the data object, but only if the call succeeds.
    HRESULT hr = data->SetData(&request, &medium, TRUE);
    if (FAILED(hr))
        ::ReleaseStgMedium(&medium);   // not taken: still ours
    return hr;
}

PasteOutcome Paste(IDataObject* data, const std::wstring& folder, PasteAction action, DWORD effect)
{
    PasteOutcome outcome;
    FORMATETC drop = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (SUCCEEDED(data->GetData(&drop, &medium))) {
        outcome.paths = ReadFileDropList(medium.hGlobal);
        ::ReleaseStgMedium(&medium);
    }
    FORMATETC preferred = {PreferredDropEffectFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (SUCCEEDED(data->GetData(&preferred, &medium))) {
        outcome.hasPreferred = ReadDropEffect(medium, &outcome.preferred);
        ::ReleaseStgMedium(&medium);
    }
    for (const std::wstring& path : outcome.paths) {
        std::wstring target = ShellLongPathForm(folder + L"\\" + NameOf(path));
        if (action == PasteAction::Copy) {
            // FALSE lets a copy replace a file of that name; MoveFileW below fails on one.
            EXPECT_TRUE(::CopyFileW(ShellLongPathForm(path).c_str(), target.c_str(), FALSE));
        } else if (action == PasteAction::MoveItself) {
            EXPECT_TRUE(::MoveFileW(ShellLongPathForm(path).c_str(), target.c_str()));
        }
    }
    SetDword(data, PerformedDropEffectFormat(), effect);
    outcome.reported = SetDword(data, PasteSucceededFormat(), effect);
    return outcome;
}
