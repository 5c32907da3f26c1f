#pragma once
// The journal of a replace run: before a replacement leaves anything beside
// a file (its temporary file, a backup made for it, the original under an
// aside name) the journal says so, and once nothing is left it says that
// too. A run that ends before (the process killed, the power gone) leaves
// its journal behind, and RecoverReplacements, at the start of the next
// run, deletes what the unfinished replacements left and puts back every
// original that was aside, so that each path holds its old or its new
// content and nothing of ours lies beside it.
//
// One journal file per run, in the journal folder, held open without any
// sharing while the run lasts: a run that still lives is never recovered by
// another. The system keeps what was written when a process ends, so the
// entries are not flushed one by one. One run's journal is used by one
// thread.

#include "engine/journal/JournalFile.h"

#include <windows.h>

#include <string>
#include <unordered_set>
#include <vector>

// Gives a file the attributes and creation time it had before its
// replacement (the rename gives the new file its own).
void RestoreFileMetadata(const std::wstring& path, DWORD attributes, const FILETIME& created);

// The journal folder when none is given: "Orvanta\Replace journal" in the
// user's local application-data folder (the temporary folder without one).
std::wstring DefaultJournalFolder();
// The journal folder of a program that has a folder of its own (ends with a
// backslash): "Replace journal" in it; the default one for an empty folder.
std::wstring JournalFolderIn(const std::wstring& folder);

class CReplaceJournal {
public:
    CReplaceJournal() = default;
    ~CReplaceJournal() { End(); }
    CReplaceJournal(const CReplaceJournal&) = delete;
    CReplaceJournal& operator=(const CReplaceJournal&) = delete;

    // Opens a new journal file in folder (created when missing). False when
    // it cannot: the run then replaces only where nothing goes aside.
    bool Begin(const std::wstring& folder);
    // Closes and deletes the journal file; a run that ended normally.
    void End();
    bool IsOpen() const { return m_file.IsOpen(); }

    // The steps of one replacement, keyed by its temporary file. Each is
    // written before what it names can be left behind; false when the
    // journal is not open or the write failed.
    bool NoteTemp(const std::wstring& path, const std::wstring& temp, DWORD attributes, const FILETIME& created);
    bool NoteBackup(const std::wstring& temp, const std::wstring& backup);
    bool NoteAside(const std::wstring& temp, const std::wstring& aside);
    // Nothing of that replacement is left beside the file.
    bool NoteFinished(const std::wstring& temp);

    // True for a temporary or aside file of this run (the long-path form, as
    // the replacer named it), which a walk must not take for the user's.
    bool IsOwnFile(const std::wstring& path) const;
    bool HasOwnFiles() const { return !m_own.empty(); }

private:
    bool Append(wchar_t kind, const std::vector<std::wstring>& fields);

    CJournalFile m_file;
    std::wstring m_name;
    std::unordered_set<std::wstring> m_own;   // lowered
};

struct RecoveredFile {
    std::wstring path;     // the file whose replacement was interrupted
    bool put_back = false; // its original was aside and is back at the path
    // path is a journal that is damaged or not a replace journal: nothing
    // was done after it, and it stays where it is.
    bool journal_refused = false;
};

// Finishes the journals of runs that ended before their end in folder: see
// the header comment. Journals of runs still alive are left alone.
std::vector<RecoveredFile> RecoverReplacements(const std::wstring& folder);
