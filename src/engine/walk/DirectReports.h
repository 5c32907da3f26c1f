#pragma once
// The reports of a walk that tests every file's content itself: each folder
// announced as its listing begins (unless announce is off, as in a run over
// chosen files), and its records in one batch when it ends.

#include "engine/walk/Finder.h"
#include "engine/walk/WalkReports.h"

class CDirectReports : public IWalkReports {
public:
    // listener is borrowed.
    CDirectReports(CFinder::IFileFindListener* listener, bool announce) : m_listener(listener), m_announce(announce) {}

    void BeginFolder(const std::wstring& path) override
    {
        if (m_announce) m_listener->OnFolderEntered(std::make_unique<std::wstring>(path));
    }
    void Add(std::unique_ptr<FileFindResult> record) override
    {
        if (!m_batch) m_batch = std::make_unique<FileFindResults>();
        m_batch->push_back(std::move(record));
    }
    void EndFolder() override
    {
        if (m_batch) m_listener->OnFilesFound(std::move(m_batch));
    }
    bool Finish() override
    {
        EndFolder();
        return false;
    }

private:
    CFinder::IFileFindListener* m_listener;
    bool m_announce;
    std::unique_ptr<FileFindResults> m_batch;
};
