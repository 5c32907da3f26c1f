#pragma once
// CFinder runs one search on a worker thread. This header holds the search
// vocabulary shared by pages, storage and the engine: the parameter record and
// the listener through which a running search reports.

#include "FindRecords.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class CFinder {
public:
    // Every criterion of a search. Copied whole into a finder at each start;
    // the copy is the engine's own. Polymorphic so that a page's stored data
    // (PageData) can derive from it.
    struct FileFindParamsIn {
        virtual ~FileFindParamsIn() = default;

        std::wstring path;                // folders separated by ';', "-folder" excludes
        std::wstring file_name;           // masks separated by ';', leading '-' excludes
        std::wstring text;                // plain text, regular expression or hex digits
        std::wstring text_bytes;          // with binary: the bytes of text, through the ANSI code page
        std::wstring replace_text;        // inserted literally
        std::wstring replace_text_bytes;  // with binary: the bytes of replace_text
        bool case_sensitive = false;
        bool include_subfolders = false;
        bool unicode = false;             // files without a byte-order mark are UTF-16LE
        bool reg_exp = false;
        bool word_wrap = false;           // whole words only (the stored key keeps this name)
        bool binary = false;
        bool backup = false;
        int64_t size_min = 0;             // 0: no lower bound
        int64_t size_max = 0;             // 0: no upper bound
        FILETIME time_min = {};           // inclusive; 0: no lower bound
        FILETIME time_max = {};           // inclusive; 0: no upper bound
        int time_type = 0;                // 0 none, 1 created, 2 modified, 3 accessed
        int hidden = 0;                   // 0 any, 1 hidden only, 2 non-hidden only
        int read_only = 0;                // 0 any, 1 read-only only, 2 non-read-only only
        int folder = 0;                   // 0 files and folders, 1 only folders, 2 no folders
        int replace_read_only = 0;        // 0 ask, 1 replace, 2 skip
        bool replace = false;             // replacing is switched on in the page
        bool matches_only = false;        // build the match list of the one file in path
        uint32_t max_matches = 0;         // with matches_only: 0 means all
        bool little_endian = true;
        bool null_as_binary = true;
        int tab_id = 0;
    };

    // Answers of AskReplaceReadOnly; any other value acts as REPLACE_THIS.
    enum ReadOnlyAnswer : int {
        READ_ONLY_REPLACE_THIS = 0,
        READ_ONLY_SKIP_THIS = 1,
        READ_ONLY_REPLACE_ALL = 2,
        READ_ONLY_SKIP_ALL = 3,
    };

    // Every call comes on the finder's worker thread; two finders may call one
    // listener at the same time from two threads. Everything passed by
    // unique_ptr belongs to the listener from the call on. All but
    // AskReplaceReadOnly must return without waiting for the user interface.
    class IFileFindListener {
    public:
        virtual ~IFileFindListener() = default;
        // The records of one folder, in enumeration order, kinds mixed; never empty.
        virtual void OnFilesFound(std::unique_ptr<FileFindResults> results) = 0;
        // Once at the end of a search run (not of a matches_only run).
        virtual void OnFinished(bool cancelled) = 0;
        virtual void OnFolderEntered(std::unique_ptr<std::wstring> folder) = 0;
        // The one synchronous question of a replace run.
        virtual int AskReplaceReadOnly(const std::wstring& path) = 0;
        // End of a matches_only run that was not stopped; the list may be empty.
        virtual void OnMatchesBuilt(std::unique_ptr<std::wstring> path,
                                    std::unique_ptr<FileFindMatches> matches) = 0;
    };
};
