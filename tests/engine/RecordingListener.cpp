/*
 * Stores the reports of a finder run in plain members and turns the stored batches into lists that
 * tests can compare. Records flattens the batches, Paths filters and shortens them, and
 * SortedPaths makes one string of the result. Nothing here locks, so the members must not be read
 * while reports may still arrive.
 */
#include "RecordingListener.h"

#include <algorithm>

void CRecordingListener::OnFilesFound(std::unique_ptr<FileFindResults> results)
{
    batches.push_back(std::move(results));
}

void CRecordingListener::OnFinished(bool wasCancelled)
{
    ++finished;
    cancelled = wasCancelled;
}

void CRecordingListener::OnFolderEntered(std::unique_ptr<std::wstring> folder)
{
    entered.push_back(*folder);
    if (on_entered) on_entered(*folder);
}

int CRecordingListener::AskReplaceReadOnly(const std::wstring& path)
{
    // The null handle reaches the `answer` callback, which must cope with it.
    return AskReplaceReadOnlyOrStop(path, nullptr);
}

int CRecordingListener::AskReplaceReadOnlyOrStop(const std::wstring& path, HANDLE stopping)
{
    // Pushed before the callback runs, so size() - 1 is this question's number, 0 for the first.
    questions.push_back(path);
    return answer ? answer(questions.size() - 1, stopping) : CFinder::READ_ONLY_REPLACE_THIS;
}

void CRecordingListener::OnMatchesBuilt(std::unique_ptr<std::wstring> path, std::unique_ptr<FileFindMatches> built,
                                        FindReason incomplete)
{
    ++matches_built;
    matches_path = *path;
    // Each build overwrites the last one's path and matches; only the counter accumulates.
    matches = *built;
    matches_incomplete = incomplete;
    if (on_matches) on_matches();
}

std::vector<const FileFindResult*> CRecordingListener::Records() const
{
    // The pointers are borrowed from `batches` and last only as long as the records there.
    std::vector<const FileFindResult*> records;
    for (const auto& batch : batches)
        for (const auto& record : *batch) records.push_back(record.get());
    return records;
}

std::vector<std::wstring> CRecordingListener::Paths(const std::wstring& root, FindResultKind kind) const
{
    std::vector<std::wstring> paths;
    for (const FileFindResult* record : Records()) {
        if (record->kind != kind) continue;
        std::wstring path = record->FullPath();
        // The separator is part of the comparison: with root `C:\t`, `C:\t\a` becomes `a`, while
        // `C:\t2\a` stays whole.
        if (path.compare(0, root.size() + 1, root + L'\\') == 0) path = path.substr(root.size() + 1);
        paths.push_back(path);
    }
    return paths;
}

std::wstring CRecordingListener::SortedPaths(const std::wstring& root, FindResultKind kind) const
{
    std::vector<std::wstring> paths = Paths(root, kind);
    std::sort(paths.begin(), paths.end());
    std::wstring joined;
    for (const std::wstring& path : paths) joined += (joined.empty() ? L"" : L" ") + path;
    return joined;
}
