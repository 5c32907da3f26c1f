#pragma once
// The undo journal of the last replace run, "last.undo" in the undo folder:
// for each replaced file its path, its size and last-write time as the run
// wrote it, its attributes and times before, and where its previous content
// is kept: its backup when the run made one, else a second name of the old
// file (a hard link, or a copy where the folder is on another volume) in the
// undo folder. The crash journal (ReplaceJournal.h) is about finishing a
// replacement; this one is about taking a finished one back.
//
// A run's recorder opens the journal at the run's first replacement, which
// discards the journal of the run before (its own copies go, backups stay).
// Each file's record is written before its swap, with the size and
// last-write time that its new content will have; a swap that fails is
// noted after. The file is held without sharing while a run or an undo uses
// it, so that two of them never work on one journal: the second goes
// without. The journal is checked whole (JournalFile.h) before an undo
// changes anything: a damaged or foreign one is refused as it is.

#include "engine/journal/JournalFile.h"
#include "engine/records/FindRecords.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// "Undo" in a program's own folder (ends with a backslash or not); empty
// for an empty folder: no undo journal.
std::wstring UndoFolderIn(const std::wstring& folder);

// What one replaced file was and became.
struct UndoEntry {
    std::wstring path;          // the long-path form, as replaced
    std::wstring kept;          // its previous content
    bool kept_is_backup = false;
    DWORD attributes = 0;       // before the replacement
    FILETIME created = {};
    FILETIME written = {};
    FILETIME accessed = {};
    int64_t old_size = 0;
    int64_t new_size = 0;       // as the run left it
    FILETIME new_written = {};
};

class CUndoRecorder {
public:
    explicit CUndoRecorder(std::wstring folder) : m_folder(std::move(folder)) {}
    ~CUndoRecorder() = default;
    CUndoRecorder(const CUndoRecorder&) = delete;
    CUndoRecorder& operator=(const CUndoRecorder&) = delete;

    // Whether the folder takes files (made when missing), before a run
    // begins; false with the platform's error when not.
    bool CanRecord(DWORD& error);
    // A second name for the old content of path, made before its swap;
    // false when none can be made: the file must then not be replaced.
    bool KeepCopy(const std::wstring& path, std::wstring& copy);
    // A copy whose replacement failed.
    void DropCopy(const std::wstring& copy);
    // Just before the swap: the record of what the file is and will be;
    // false when the journal cannot take it (the swap must not happen).
    bool NoteReplacing(const UndoEntry& entry);
    // After a swap that failed: the file was not replaced after all.
    void NoteNotReplaced(const std::wstring& path);
    // After the swap, when the file's new size or last-write time is not
    // the one noted.
    bool NoteNewState(const std::wstring& path, int64_t size, const FILETIME& written);
    // The platform's error of the call that failed.
    DWORD Error() const { return m_error; }

private:
    bool EnsureOpen();

    std::wstring m_folder;
    CJournalFile m_file;
    bool m_tried = false;
    unsigned m_copies = 0;
    DWORD m_error = 0;
};

// The moments of an undo at which a test may cut it short: return false to
// stop there, as a process that ends would.
enum class UndoStep { BeforeFile, ContentBack };
using UndoProbe = std::function<bool(UndoStep step, const std::wstring& path)>;

// Why an undo did not begin.
enum class UndoRefusal {
    None,
    InUse,      // a replace run or another undo holds the journal
    Unopened,   // the journal is there but cannot be opened (error says why)
    Damaged,    // empty, cut short, altered, or not an undo journal: left as it is
};

struct UndoOutcome {
    bool had_journal = false;   // there was a replace run to undo
    bool finished = false;      // every file was dealt with; the journal is gone
    UndoRefusal refusal = UndoRefusal::None;
    std::wstring journal;       // the journal's path
    DWORD error = 0;            // with Unopened
    // Some file's old content could not be put back: its copy and the
    // journal stay, and the next undo tries again.
    bool failed_kept = false;
    // One record per file: Found when put back, Skipped (104) when it changed
    // after the replacement, Error (212) when its old content could not be
    // put back. Paths in their ordinary form.
    std::unique_ptr<FileFindResults> files = std::make_unique<FileFindResults>();
};

// Puts back every file of the last run that is still exactly as the run
// left it, with its attributes and times, and never one that changed since.
// The old content goes back by a rename, or, from another volume, by a copy
// beside the file that is compared with the kept one before it takes the
// file's place. An undo that was cut short goes on where it stopped; once
// every file is back (or changed since), the journal and its copies are gone
// and a second undo finds nothing. A file that could not be put back keeps
// its copy and the journal for the next undo.
UndoOutcome UndoLastReplace(const std::wstring& folder, const UndoProbe& probe = UndoProbe());
// Removes the journal and its copies (backups stay). False when it is in use.
bool DiscardUndo(const std::wstring& folder);
// True when the folder holds the journal of a run that can be undone.
bool HasUndo(const std::wstring& folder);
