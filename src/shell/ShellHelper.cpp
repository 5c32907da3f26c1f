#include "shell/ShellHelper.h"

#include "shell/ShellOperations.h"
#include "shell/ShellPath.h"

namespace {

// Volume and file index: which file a path names now.
bool ReadIdentity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION* identity)
{
    CFileHandle file(::CreateFileW(ShellLongPathForm(path).c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.IsValid() && ::GetFileInformationByHandle(file.Get(), identity);
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

CShellHelper::~CShellHelper()
{
    Watch(nullptr);
}

void CShellHelper::Watch(CDataObject* data)
{
    if (m_watched.IsValid())
        m_watched.Get()->ForgetListener();
    if (data)
        data->AddRef();
    m_watched.Reset(data);
}

void CShellHelper::ArmCut(const std::vector<std::wstring>& paths, const std::vector<std::wstring>& shellPaths)
{
    m_cut.clear();
    for (size_t i = 0; i < paths.size() && i < shellPaths.size(); ++i) {
        CutFile file{paths[i], shellPaths[i], {}, false};
        file.known = ReadIdentity(paths[i], &file.identity);
        m_cut.push_back(std::move(file));
    }
    m_cutPending = true;
}

void CShellHelper::Disarm()
{
    m_cutPending = false;
    m_cut.clear();
}

void CShellHelper::OnPasteSucceeded(DWORD effect)
{
    // Only a completed move hands the files over; a copy or a refusal leaves them ours.
    if (!m_cutPending || effect != DROPEFFECT_MOVE)
        return;
    std::vector<std::wstring> still;
    for (const CutFile& file : m_cut) {
        BY_HANDLE_FILE_INFORMATION now = {};
        // A target that moved the files itself left nothing here; a file made
        // at the same path since the cut is another file and stays.
        if (file.known && ReadIdentity(file.path, &now) && SameFile(file.identity, now))
            still.push_back(file.shellPath);
    }
    Disarm();
    if (!still.empty())
        DeleteFiles(nullptr, still, DeleteMode::Silently);
}
