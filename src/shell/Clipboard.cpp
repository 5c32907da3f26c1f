/*
 * Turns a list of file paths into an OLE data object and hands it either to the clipboard or to a
 * drag. Both routes first convert the paths to shell forms and stop if that is refused, then let
 * MakeTransfer build the memory blocks. Copy and cut share PutOnClipboard, which also keeps the
 * helper in step with what the clipboard holds, while a drag uses no helper.
 */
#include "shell/Clipboard.h"

#include "shell/ClipboardFormats.h"
#include "shell/DropSource.h"
#include "shell/FileDropList.h"
#include "shell/ShellPath.h"
#include "shell/ShellPlatform.h"

#include <shlobj.h>

#include <optional>

namespace {

FORMATETC GlobalFormat(CLIPFORMAT format)
{
    return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The data object of a transfer, or none when memory ran out. A cut adds its preferred effect.
CComPtr<CDataObject> MakeTransfer(const std::vector<std::wstring>& shellPaths, bool cut, IDataObjectListener* listener)
{
    std::vector<CDataObject::Format> formats;
    formats.push_back({GlobalFormat(CF_HDROP), BuildFileDropList(shellPaths)});
    if (cut)
        formats.push_back({GlobalFormat(PreferredDropEffectFormat()), MakeDropEffectBlock(DROPEFFECT_MOVE)});
    // A block that could not be allocated comes back invalid, so every block is tested before the
    // data object takes ownership.
    for (const CDataObject::Format& format : formats)
        if (!format.block.IsValid())
            return {};
    CDataObject* data = nullptr;
    if (FAILED(CDataObject::Create(std::move(formats), listener, &data)))
        return {};
    return CComPtr<CDataObject>(data);
}

bool PutOnClipboard(HWND owner, const std::vector<std::wstring>& paths, CShellHelper& helper, bool cut)
{
    // This comes before every early return, so a failed transfer can't leave an earlier cut armed.
    helper.Disarm();
    helper.Watch(nullptr);
    if (paths.empty())
        return false;
    std::optional<std::vector<std::wstring>> forms = ToShellPathsOrWarn(owner, paths, ShellPathUse::Transfer);
    if (!forms)
        return false;
    CComPtr<CDataObject> data = MakeTransfer(*forms, cut, &helper);
    if (!data.IsValid())
        return false;
    if (FAILED(GetShellPlatform().setClipboard(data.Get()))) {
        // The object holds a plain pointer to the helper, which is cut here in case something
        // still keeps a reference to the object.
        data.Get()->ForgetListener();
        return false;
    }
    helper.Watch(data.Get());
    // Arming waits until the clipboard has accepted the data, as an armed cut ends in deleted
    // files.
    if (cut)
        helper.ArmCut(paths, *forms);
    return true;
}

}  // namespace

bool CopyFilesToClipboard(HWND owner, const std::vector<std::wstring>& paths, CShellHelper& helper)
{
    return PutOnClipboard(owner, paths, helper, false);
}

bool CutFilesToClipboard(HWND owner, const std::vector<std::wstring>& paths, CShellHelper& helper)
{
    return PutOnClipboard(owner, paths, helper, true);
}

bool DragFilesOut(HWND owner, const std::vector<std::wstring>& paths)
{
    if (paths.empty())
        return false;
    std::optional<std::vector<std::wstring>> forms = ToShellPathsOrWarn(owner, paths, ShellPathUse::Transfer);
    if (!forms)
        return false;
    CComPtr<CDataObject> data = MakeTransfer(*forms, false, nullptr);
    IDropSource* sourceRaw = nullptr;
    if (!data.IsValid() || FAILED(CDropSource::Create(&sourceRaw)))
        return false;
    CComPtr<IDropSource> source(sourceRaw);
    DWORD effect = DROPEFFECT_NONE;
    // The effect is not used: the rows stay whatever the target did.
    HRESULT hr = GetShellPlatform().doDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY, &effect);
    // A drag cancelled with Escape also returns true, because DRAGDROP_S_CANCEL is a success code.
    return SUCCEEDED(hr);
}
