#pragma once
// What one run of a search is asked to do with its criteria (SearchCriteria.h),
// and the settings of the program that it reads: the two other inputs of
// CompileSearch. Plain values, never changed by the engine.

#include "engine/records/FileHandlerConfig.h"

#include <cstdint>
#include <string>
#include <vector>

enum class RunMode {
    Find,      // list the files that meet the criteria
    Replace,   // ... and replace the text in each found file
    Preview,   // a replace run that writes nothing: each found file's matches
               // come with the text that would replace them, and its count
    Matches,   // build the match list of one file (RunRequest::file)
};

struct RunRequest {
    RunMode mode = RunMode::Find;
    // Not empty (Find, Replace, Preview): the run examines exactly these
    // files (full paths) with every criterion, instead of walking the path.
    std::vector<std::wstring> only_files;
    std::wstring file;              // Matches: the file (a full path)
    uint32_t max_matches = 0;       // Matches: 0 means all
    // Threads that test file contents in a Find run (ContentThreads.h),
    // brought into range; 1 tests them on the walk's own thread. The other
    // modes always use one: the read-only question and the backups need it.
    int threads = 1;
    // Where a run that writes keeps its journal (ReplaceJournal.h); empty:
    // DefaultJournalFolder().
    std::wstring journal_folder;
    // Where a run that writes keeps the undo journal of the last run
    // (UndoJournal.h); empty: none.
    std::wstring undo_folder;
    // Bytes read from a file at a time; 0: the reader's own. Tests make it
    // small, so that small files cross many reads.
    size_t read_block_bytes = 0;
    // The program's storage folders (OwnFolders.h) that a run never searches
    // or replaces in; the journal and undo folders always count.
    std::vector<std::wstring> own_folders;

    bool Replaces() const { return mode == RunMode::Replace || mode == RunMode::Preview; }
    bool Writes() const { return mode == RunMode::Replace; }
};

// The program's options that a search reads; a run takes a complete copy.
struct SearchSettings {
    FileHandlerConfig handlers;     // which extensions are searched, and how
    bool null_as_binary = true;     // a file with a NUL character is skipped
};
