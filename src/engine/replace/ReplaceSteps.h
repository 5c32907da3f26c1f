#pragma once
// The steps of one file's replacement, and a process-wide observer that is
// told of each as it is done. Only tests observe: they look at the files, or
// change them, or end the process, at a given step, so that every moment of
// a replacement can be met without timing.

#include <string>

enum class ReplaceStep {
    TempCreated,        // the temporary file exists, empty
    TempWritten,        // the temporary file holds the whole new content, on disk
    HoldReleased,       // the original is open to writers again, just before the swap
    BackupMade,         // the backup name holds the old content too
    ReadOnlyCleared,    // the original's read-only attribute is off for the swap
    AsideMoved,         // the original is under its aside name (the two-step swap only)
    Renamed,            // the new content is at the path
    MetadataRestored,   // the new file has the old one's attributes and creation time
    Finished,           // nothing of the replacement is left beside the file
};

class IReplaceStepObserver {
public:
    virtual ~IReplaceStepObserver() = default;
    // On the thread that replaces, right after step was done for path (the
    // long-path form of the file).
    virtual void OnReplaceStep(ReplaceStep step, const std::wstring& path) = 0;
};

// observer is borrowed; null removes it. Set it while no replacement runs.
void SetReplaceStepObserver(IReplaceStepObserver* observer);
void NotifyReplaceStep(ReplaceStep step, const std::wstring& path);
