#pragma once
// The listener of the transfers a results list or a context menu puts on the
// clipboard. A cut offers the files for a move; when a paste target reports
// through "Paste Succeeded" that it completed a move, the files that are
// still where they were cut from, and are still the same files, are deleted
// once. A copy, a cut that the target copied or refused, and any further
// paste delete nothing. User-interface thread only.

#include "framework/UniqueHandle.h"
#include "shell/DataObject.h"
#include "shell/DataObjectListener.h"

#include <string>
#include <vector>

class CShellHelper final : public IDataObjectListener {
public:
    CShellHelper() = default;
    // The data object on the clipboard may outlive this helper: it is told to forget it.
    ~CShellHelper();
    CShellHelper(const CShellHelper&) = delete;
    CShellHelper& operator=(const CShellHelper&) = delete;

    void OnPasteSucceeded(DWORD effect) override;

    // For the clipboard functions: the helper now answers for this data object
    // only; the one before it no longer reports here.
    void Watch(CDataObject* data);
    // Arms a cut of these files (plain paths and the shell forms put on the clipboard).
    void ArmCut(const std::vector<std::wstring>& paths, const std::vector<std::wstring>& shellPaths);
    void Disarm();
    bool IsCutPending() const { return m_cutPending; }

private:
    struct CutFile {
        std::wstring path;        // the result's plain path
        std::wstring shellPath;   // the form the shell deletes
        BY_HANDLE_FILE_INFORMATION identity;
        bool known;               // the identity could be read at the cut
    };

    bool m_cutPending = false;
    std::vector<CutFile> m_cut;
    CComPtr<CDataObject> m_watched;
};
