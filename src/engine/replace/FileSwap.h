#pragma once
// Puts a finished temporary file in the place of the file it was made from,
// optionally keeping the old content under a numbered backup name, so that
// the path holds the whole old or the whole new content at every moment.
//
// The swap is one rename that replaces its target. Where the platform
// refuses it because another program has the file open (Wine refuses to
// rename over any open file), the original goes to an aside name first and
// the temporary file to the path second, with the journal told before; any
// failure on the way puts the original back. The backup is a second name
// of the old file (a hard link, or a copy where the file system has none),
// made before the swap. The new file gets the old one's attributes and
// creation time back, and a read-only file is made writable only for the
// rename.

#include "engine/records/FindRecords.h"
#include "engine/journal/ReplaceJournal.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

class CFileSwap {
public:
    enum class Outcome {
        Swapped,     // the temporary file is now the file
        Failed,      // the file is as it was (or as another program left it); the temporary file may go
        LeftAside,   // the original could not be put back: it stays aside, in the journal, as the temporary file
    };

    // Remembers what the file is before the pass: attributes, creation time,
    // and the size and last-write time that must not change until the swap.
    bool Capture(const std::wstring& path);
    DWORD Attributes() const { return m_attributes; }
    const FILETIME& Created() const { return m_created; }
    const FILETIME& Written() const { return m_written; }
    const FILETIME& Accessed() const { return m_accessed; }
    int64_t Size() const { return m_size; }
    // The backup that the last Swap made; empty without one.
    const std::wstring& BackupName() const { return m_backupName; }

    // Called once the backup is made, just before the rename; false stops
    // the swap (reason ErrorUndoRecord) and leaves the file as it was.
    using BeforeRename = std::function<bool()>;

    // journal: the run's, or null. Reason and platform error of a failure below.
    Outcome Swap(const std::wstring& tempName, bool backup, CReplaceJournal* journal,
                 const BeforeRename& beforeRename = BeforeRename());
    FindReason FailReason() const { return m_failReason; }
    // Nothing of the swap is left beside the file but the temporary file
    // (and the backup asked for); else the journal's entry must stay.
    bool Clean() const { return m_clean; }
    DWORD FailError() const { return m_failError; }

    // The backup name for path: path + ".bak", or path + "(n).bak" for the
    // first n from 2 to 99 that no file takes. False when all are taken.
    static bool FreeBackupName(const std::wstring& path, std::wstring& name);
    // A free name path + "(n).tmp" for the original during a two-step swap.
    static bool FreeAsideName(const std::wstring& path, std::wstring& name);

private:
    bool Unchanged() const;
    bool CanBeMoved();
    // FindReason::None when the backup was made.
    FindReason MakeBackup(const std::wstring& tempName, CReplaceJournal* journal);
    Outcome Rename(const std::wstring& tempName, CReplaceJournal* journal);
    Outcome RenameThroughAside(const std::wstring& tempName, CReplaceJournal* journal, DWORD refusal);
    Outcome Fail(FindReason reason, DWORD error);
    void Undo();

    std::wstring m_path;
    DWORD m_attributes = 0;
    FILETIME m_created = {};
    FILETIME m_written = {};
    FILETIME m_accessed = {};
    int64_t m_size = 0;
    std::wstring m_backupName;    // made by this swap
    bool m_readOnlyCleared = false;
    bool m_clean = true;
    FindReason m_failReason = FindReason::None;
    DWORD m_failError = 0;
};
