#pragma once
// Where a walk hands its folders and records, in walk order: the one way a
// walk reports. CDirectReports passes them on to the listener as they come,
// the walk having tested each file's content itself; CPooledReports
// (PooledReports.h) has the content tests made on a pool of threads and
// makes exactly the listener calls, in exactly the order, of the direct
// one. The run chooses one at its start; every call comes on the walk's
// thread, and every listener call is made inside one of them.

#include "engine/records/FindRecords.h"

#include <memory>
#include <string>

class IWalkReports {
public:
    virtual ~IWalkReports() = default;
    // The walk starts listing the folder (or, in a run over chosen files,
    // the next of them lies in another folder than the one before).
    virtual void BeginFolder(const std::wstring& path) = 0;
    // The next record of the current folder, decided already.
    virtual void Add(std::unique_ptr<FileFindResult> record) = 0;
    // True: the walk hands content tests over (AddTested) instead of making them.
    virtual bool TakesContentTests() const { return false; }
    // The next record of the current folder, found if the content test of
    // the file at longPath finds. Only when TakesContentTests.
    virtual void AddTested(std::unique_ptr<FileFindResult> record, const std::wstring& extension,
                           const std::wstring& longPath)
    {
        (void)extension;
        (void)longPath;
        Add(std::move(record));
    }
    // The current folder's listing has ended.
    virtual void EndFolder() = 0;
    // Makes every report left, once the walk has ended or was stopped. True
    // when a stop cut a content test short.
    virtual bool Finish() = 0;
};
