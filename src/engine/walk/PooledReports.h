#pragma once
// The reports of a walk whose content tests run on a pool: the walk hands
// over each folder and its records in walk order, a record whose content
// is still being tested together with its job, and the listener hears
// exactly the calls, in exactly the order, that a walk testing every file
// itself would make: a folder is announced once every report before it has
// been made, and its batch follows when all its files are tested. Every
// listener call is made on the walk's thread, inside one of these calls.

#include "engine/walk/ContentPool.h"
#include "engine/walk/Finder.h"
#include "engine/walk/WalkReports.h"

#include <deque>
#include <memory>

class CPooledReports : public IWalkReports {
public:
    // listener is borrowed.
    CPooledReports(CFinder::IFileFindListener* listener, const CContentPool::Setup& setup);
    ~CPooledReports() override;
    CPooledReports(const CPooledReports&) = delete;
    CPooledReports& operator=(const CPooledReports&) = delete;

    void BeginFolder(const std::wstring& path) override;
    void Add(std::unique_ptr<FileFindResult> record) override;
    bool TakesContentTests() const override { return true; }
    // The test is queued (waiting while the queue is full).
    void AddTested(std::unique_ptr<FileFindResult> record, const std::wstring& extension,
                   const std::wstring& longPath) override;
    void EndFolder() override;
    // Waits for every test and makes every report left. After a stop, the
    // reports end with the batch of the first file whose test the stop cut
    // short (its records before that file): what a walk on one thread
    // stopped at that file reports.
    bool Finish() override;

private:
    struct Slot {
        std::unique_ptr<FileFindResult> record;
        std::unique_ptr<ContentJob> job;   // null: decided by the walk
    };
    struct Folder {
        std::wstring path;
        std::deque<Slot> slots;            // in listing order, from the next to report
        std::unique_ptr<FileFindResults> batch;
        bool announced = false;
        bool listed = false;
    };
    enum class Wait { None, Front, All };

    void Report(Wait wait);
    // False when the folder is not complete yet (and wait is None).
    bool ReportFolder(Folder& folder, bool wait);
    void Drop();

    static constexpr size_t kMaxHeldFolders = 4096;

    CFinder::IFileFindListener* m_listener;
    std::deque<std::unique_ptr<Folder>> m_folders;  // the current one last
    bool m_truncated = false;                       // a stop cut a test short: nothing more is reported
    CContentPool m_pool;                            // last: its threads end before the jobs go
};
