#include "engine/criteria/EntryFilters.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

WIN32_FIND_DATAW Entry(const wchar_t* name, DWORD attributes, DWORD size = 0, DWORD written = 0)
{
    WIN32_FIND_DATAW entry = {};
    wcscpy_s(entry.cFileName, name);
    entry.dwFileAttributes = attributes;
    entry.nFileSizeLow = size;
    entry.ftLastWriteTime = FILETIME{written, 0};
    return entry;
}

}  // namespace

// Each criterion answers for files and for folders: one that holds only for
// files lets no folder through while it is set.
TEST(EntryFilters, EachCriterionAnswersForFilesAndFolders)
{
    const WIN32_FIND_DATAW file = Entry(L"a.txt", FILE_ATTRIBUTE_ARCHIVE, 100, 50);
    const WIN32_FIND_DATAW hidden = Entry(L"h.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, 100, 50);
    const WIN32_FIND_DATAW folder = Entry(L"dir.txt", FILE_ATTRIBUTE_DIRECTORY);
    struct Case {
        const char* name;
        void (*set)(SearchCriteria&);
        bool file, hidden, folder;
    };
    const Case cases[] = {
        {"every name", [](SearchCriteria&) {}, true, true, true},
        {"names", [](SearchCriteria& c) { c.file_name = L"a*"; }, true, false, false},
        {"an exclude mask", [](SearchCriteria& c) { c.file_name = L"*.txt;-h*"; }, true, false, true},
        {"only hidden", [](SearchCriteria& c) { c.hidden = AttributeFilter::Only; }, false, true, false},
        {"no read-only", [](SearchCriteria& c) { c.read_only = AttributeFilter::Without; }, true, false, true},
        {"only folders", [](SearchCriteria& c) { c.folder = AttributeFilter::Only; }, false, false, true},
        {"no folders", [](SearchCriteria& c) { c.folder = AttributeFilter::Without; }, true, true, false},
        {"a minimum size", [](SearchCriteria& c) { c.size_min = 100; }, true, true, false},
        {"a maximum below the size", [](SearchCriteria& c) { c.size_max = 99; }, false, false, false},
        {"a last write time", [](SearchCriteria& c) { c.time_type = TimeKind::Modified; c.time_max = FILETIME{50, 0}; },
         true, true, false},
        {"a first write time after it", [](SearchCriteria& c) { c.time_type = TimeKind::Modified; c.time_min = FILETIME{51, 0}; },
         false, false, false},
        {"times without a kind", [](SearchCriteria& c) { c.time_min = FILETIME{51, 0}; }, true, true, false},
        {"a text to find", [](SearchCriteria& c) { c.text = L"x"; }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchCriteria criteria;
        criteria.file_name = L"*.*";
        c.set(criteria);
        const EntryFilters filters = MakeEntryFilters(criteria);
        EXPECT_EQ(c.file, PassesAll(filters, file));
        EXPECT_EQ(c.hidden, PassesAll(filters, hidden));
        EXPECT_EQ(c.folder, PassesAll(filters, folder));
    }
}
