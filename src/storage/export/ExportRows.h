#pragma once
// What an export writes: one row per file of a results list, with the
// matches shown for it, and the report's heading. Plain values that the
// caller fills from its records, so that writing knows nothing of searches.

#include <cstdint>
#include <string>
#include <vector>

struct ExportMatch {
    int line = 0;             // 1-based
    int column = 0;           // 1-based, in characters; 0 when not known
    std::wstring text;        // the line, or the part of it kept around the match
    int match_at = 0;         // where the match starts in text
    int match_length = 0;
    std::wstring new_text;    // after a replace run or its preview: what replaces it
    bool replaced = false;    // new_text holds a value
};

struct ExportRow {
    std::wstring path;
    std::wstring folder;
    std::wstring name;
    int64_t size = -1;        // -1 for a folder
    std::wstring modified;    // as the lists show it, in local time
    int64_t matches = -1;     // -1 when not counted
    std::wstring list;        // "Found", "Skipped" or "Errors"
    std::wstring reason;      // a Skipped or Errors record's reason
    std::vector<ExportMatch> match_list;
};

struct ExportReport {
    std::wstring title;                  // the page's name
    std::vector<std::wstring> criteria;  // "Text: spin_lock" and the like
    std::wstring date;                   // when the search ran
};
