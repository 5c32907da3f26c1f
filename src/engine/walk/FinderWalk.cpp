// The walk of a search run: folders depth-first, every entry through the
// name, attribute, size, date and content filters, one batch of records per
// folder, and the replacement of each found file in a replace run.

#include "engine/walk/Finder.h"

#include "engine/match/ContentPass.h"
#include "engine/walk/ContentPool.h"
#include "engine/criteria/EntryFilters.h"
#include "engine/walk/FileHandlerFactory.h"
#include "engine/walk/FolderListing.h"
#include "engine/read/LongPath.h"
#include "engine/walk/PooledReports.h"
#include "engine/walk/WalkReports.h"
#include "engine/match/TextFinder.h"

#include <cwchar>

struct CFinder::Verdict {
    FindResultKind kind = FindResultKind::None;  // None: the entry is not reported
    FindReason reason = FindReason::None;
    int system_error = 0;
    bool tested_later = false;  // found if the pool's content test finds
};

struct CFinder::FolderToWalk {
    std::wstring path;       // as the records hold it
    std::wstring long_path;  // the same folder in the long-path form
    bool root = false;       // a folder of the path field, not one met in a listing
    FILETIME modified = {};  // a subfolder's last-write time, from its parent's listing
};

namespace {

bool IsFolder(const WIN32_FIND_DATAW& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int64_t SizeOf(const WIN32_FIND_DATAW& entry)
{
    return (static_cast<int64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
}

std::unique_ptr<FileFindResult> MakeRecord(const WIN32_FIND_DATAW& entry, const std::wstring& folder,
                                           FindResultKind kind, FindReason reason, int systemError)
{
    auto record = std::make_unique<FileFindResult>();
    record->name = entry.cFileName;
    record->folder = folder;
    record->type = ExtensionOf(record->name);
    record->is_folder = IsFolder(entry);
    record->size = record->is_folder ? -1 : SizeOf(entry);
    record->modified = entry.ftLastWriteTime;
    record->kind = kind;
    record->reason = reason;
    record->system_error = systemError;
    return record;
}

// Whether a folder that cannot be listed is told as an error. A folder
// without any entry is merely empty; a folder of the path field that does not
// exist was named to the user before the run (and one that vanished since
// gives nothing twice). A subfolder was there in its parent's listing: that
// it cannot be listed now means its files go unsearched.
bool IsListingFailure(unsigned long error, bool root)
{
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) return false;
    return !(root && error == ERROR_PATH_NOT_FOUND);
}

// The record of a folder that could not be listed: under its own name in the
// folder above it, as its entry there reads; a root has no name of its own.
std::unique_ptr<FileFindResult> UnlistedFolderRecord(const std::wstring& path, unsigned long error)
{
    auto record = std::make_unique<FileFindResult>();
    const size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos || slash + 1 == path.size()) {
        record->folder = path;
    } else {
        record->folder = path.substr(0, slash);
        if (!record->folder.empty() && record->folder.back() == L':') record->folder += L'\\';
        record->name = path.substr(slash + 1);
    }
    record->type = ExtensionOf(record->name);
    record->is_folder = true;
    record->size = -1;
    record->kind = FindResultKind::Error;
    record->reason = FindReason::ErrorListFolder;
    record->system_error = static_cast<int>(error);
    return record;
}

}  // namespace

// Depth-first without recursion, so that a very deep tree cannot exhaust the
// worker's stack: a folder's batch comes before those of its subfolders,
// which follow in listing order.
bool CFinder::Walk(const std::wstring& root)
{
    std::vector<FolderToWalk> pending{{root, ToLongPathForm(root), true}};
    std::vector<FolderToWalk> subfolders;
    while (!pending.empty()) {
        const FolderToWalk current = std::move(pending.back());
        pending.pop_back();
        if (StopRequested()) return false;
        if (m_excluded.Excludes(current.long_path) || m_ownFolders.Contains(current.long_path)) continue;
        subfolders.clear();
        if (!ListFolder(current, subfolders)) return false;
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it) pending.push_back(std::move(*it));
    }
    return true;
}

bool CFinder::ListFolder(const FolderToWalk& folder, std::vector<FolderToWalk>& subfolders)
{
    m_reports->BeginFolder(folder.path);
    bool stopped = false;
    CFolderListing listing;
    WIN32_FIND_DATAW entry;
    if (listing.Open(folder.long_path)) {
        while (listing.Next(entry)) {
            // The temporary and aside files of this run's own replacements.
            if (m_journal.HasOwnFiles() && m_journal.IsOwnFile(JoinPath(folder.long_path, entry.cFileName)))
                continue;
            if (StopRequested() || !ExamineEntry(entry, folder)) {
                stopped = true;
                break;
            }
            // A link or junction may lead back to a parent: it is listed, never entered.
            if (IsFolder(entry) && m_criteria->include_subfolders && entry.cFileName[0] != L'.' &&
                (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
                subfolders.push_back({JoinPath(folder.path, entry.cFileName),
                                      JoinPath(folder.long_path, entry.cFileName), false, entry.ftLastWriteTime});
        }
    } else if (IsListingFailure(listing.Error(), folder.root)) {
        auto record = UnlistedFolderRecord(folder.path, listing.Error());
        // A folder too deep to list is too deep to be asked for its time:
        // its parent's listing gave it.
        WIN32_FILE_ATTRIBUTE_DATA data;
        record->modified = folder.modified;
        if (folder.root && ::GetFileAttributesExW(folder.long_path.c_str(), GetFileExInfoStandard, &data))
            record->modified = data.ftLastWriteTime;
        m_reports->Add(std::move(record));
    }
    m_reports->EndFolder();
    return !stopped;
}

// False when the run was stopped during the entry; the entry is then dropped.
bool CFinder::ExamineEntry(const WIN32_FIND_DATAW& entry, const FolderToWalk& folder)
{
    const Verdict verdict = FilterEntry(entry, folder);
    if (m_walkStopped) return false;
    if (verdict.kind == FindResultKind::None) return true;
    auto record = MakeRecord(entry, folder.path, verdict.kind, verdict.reason, verdict.system_error);
    if (verdict.tested_later) {
        m_reports->AddTested(std::move(record), ExtensionOf(JoinPath(folder.path, entry.cFileName)),
                             JoinPath(folder.long_path, entry.cFileName));
        return true;
    }
    // A pool tests only find runs: a replace run's reports are direct.
    if (verdict.kind == FindResultKind::Found && m_search->request.Replaces() && m_search->SearchesContent() && !record->is_folder &&
        !Replace(*record, JoinPath(folder.long_path, entry.cFileName)))
        return false;
    m_reports->Add(std::move(record));
    return !m_replaceHalted;
}

// Replace in chosen files: each listed file as the walk would meet it, the
// records of consecutive files of one folder in one batch.
bool CFinder::ExamineFiles()
{
    std::wstring batchFolder;
    bool begun = false;
    bool stopped = false;
    for (const std::wstring& file : m_search->request.only_files) {
        const size_t slash = file.find_last_of(L'\\');
        if (slash == std::wstring::npos) continue;
        const FolderToWalk folder{file.substr(0, slash), ToLongPathForm(file.substr(0, slash))};
        if (m_ownFolders.Contains(folder.long_path)) continue;
        if (!begun || folder.path != batchFolder) {
            if (begun) m_reports->EndFolder();
            m_reports->BeginFolder(folder.path);
            begun = true;
        }
        batchFolder = folder.path;
        WIN32_FIND_DATAW entry;
        HANDLE find = ::FindFirstFileW(ToLongPathForm(file).c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE) continue;
        ::FindClose(find);
        if (IsFolder(entry)) continue;
        if (StopRequested() || !ExamineEntry(entry, folder)) {
            stopped = true;
            break;
        }
    }
    if (begun) m_reports->EndFolder();
    return !stopped;
}

// The paths are made only for the entries that get past the cheap tests.
CFinder::Verdict CFinder::FilterEntry(const WIN32_FIND_DATAW& entry, const FolderToWalk& folder)
{
    const Verdict ignored;
    if (!PassesAll(m_search->filters, entry)) return ignored;
    if (IsFolder(entry)) {
        // "." and "..", and the folders named like them, are never results.
        if (entry.cFileName[0] == L'.') return ignored;
    } else if (m_search->SearchesContent()) {
        const Verdict content = TestContent(JoinPath(folder.path, entry.cFileName),
                                            JoinPath(folder.long_path, entry.cFileName));
        if (content.kind != FindResultKind::Found || content.tested_later) return content;
    }
    if (m_search->request.Replaces() && (entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        return DecideReadOnly(JoinPath(folder.path, entry.cFileName));
    return Verdict{FindResultKind::Found};
}

CFinder::Verdict CFinder::TestContent(const std::wstring& fullPath, const std::wstring& longPath)
{
    // The extension of the whole path, as the handler table has always been consulted.
    const std::wstring extension = ExtensionOf(fullPath);
    if (m_criteria->replace && m_criteria->backup && _wcsicmp(extension.c_str(), L"bak") == 0) return Verdict{};
    CTextFinder* handler = m_factory->GetFinder(extension, m_criteria->reg_exp);
    if (handler == nullptr) return Verdict{FindResultKind::Skipped, FindReason::SkippedExtension};
    if (m_search->request.Replaces() && !handler->CanReplace()) return Verdict{FindResultKind::Skipped, FindReason::SkippedReplaceUnsupported};
    if (m_contentSeam) m_contentSeam(fullPath);
    if (m_reports->TakesContentTests()) {
        Verdict later{FindResultKind::Found};
        later.tested_later = true;
        return later;
    }
    const ContentOutcome outcome = TestFileContent(*handler, PassParams(longPath));
    if (outcome.stopped) {
        m_walkStopped = true;
        return Verdict{};
    }
    return Verdict{outcome.kind, outcome.reason, outcome.system_error};
}

// A stopped question ends the run and skips the file, whatever came back; a
// file that the policy or the answer leaves alone is a Skipped record.
CFinder::Verdict CFinder::DecideReadOnly(const std::wstring& fullPath)
{
    const Verdict skipped{FindResultKind::Skipped, FindReason::SkippedReadOnly};
    if (m_readOnlyPolicy == ReadOnlyPolicy::Skip) return skipped;
    // A preview shows what replacing would do, without asking anything.
    if (m_readOnlyPolicy == ReadOnlyPolicy::Replace || m_mode == RunMode::Preview) return Verdict{FindResultKind::Found};
    if (StopRequested()) {
        m_walkStopped = true;
        return Verdict{};
    }
    const int answer = m_listener->AskReplaceReadOnlyOrStop(fullPath, m_stoppingEvent.Get());
    if (StopRequested()) {
        m_walkStopped = true;
        return Verdict{};
    }
    switch (answer) {
    case READ_ONLY_SKIP_THIS: return skipped;
    case READ_ONLY_REPLACE_ALL: m_readOnlyPolicy = ReadOnlyPolicy::Replace; return Verdict{FindResultKind::Found};
    case READ_ONLY_SKIP_ALL: m_readOnlyPolicy = ReadOnlyPolicy::Skip; return skipped;
    default: return Verdict{FindResultKind::Found};
    }
}
