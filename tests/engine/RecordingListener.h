#pragma once
// A listener that records every report of a run, for tests. Reports come on
// the worker thread; read them after CFinder::Wait or Stop, which order them
// before the read.

#include "engine/walk/Finder.h"

#include <functional>
#include <string>
#include <vector>

class CRecordingListener : public CFinder::IFileFindListener {
public:
    void OnFilesFound(std::unique_ptr<FileFindResults> results) override;
    void OnFinished(bool cancelled) override;
    void OnFolderEntered(std::unique_ptr<std::wstring> folder) override;
    int AskReplaceReadOnly(const std::wstring& path) override;
    int AskReplaceReadOnlyOrStop(const std::wstring& path, HANDLE stopping) override;
    void OnMatchesBuilt(std::unique_ptr<std::wstring> path, std::unique_ptr<FileFindMatches> matches,
                        FindReason incomplete) override;

    // Every record of every batch, in report order.
    std::vector<const FileFindResult*> Records() const;
    // Full paths of the records of one kind, relative to root, in report order.
    std::vector<std::wstring> Paths(const std::wstring& root, FindResultKind kind = FindResultKind::Found) const;
    // The same, sorted, joined by " " (a compact expectation for tables).
    std::wstring SortedPaths(const std::wstring& root, FindResultKind kind = FindResultKind::Found) const;

    std::vector<std::wstring> entered;
    std::vector<std::unique_ptr<FileFindResults>> batches;
    int finished = 0;
    bool cancelled = false;
    std::vector<std::wstring> questions;
    // Called for each question with its number (0-based); returns the answer.
    std::function<int(size_t index, HANDLE stopping)> answer;
    int matches_built = 0;
    std::wstring matches_path;
    FileFindMatches matches;
    FindReason matches_incomplete = FindReason::None;
    // Called at the end of each OnMatchesBuilt.
    std::function<void()> on_matches;
    // Called at the end of each OnFolderEntered, for tests that stop a run.
    std::function<void(const std::wstring&)> on_entered;
};
