#pragma once
// The filters of a search's criteria, built once for a run (CompileSearch)
// and applied by its walk to every entry of every folder it lists, in order,
// before the content test. Each criterion is one filter, and each filter
// answers for files and for folders alike: one that holds only for files
// (a size, a time, a text to find) lets no folder through while it is set.
// Filters are immutable and shared by the run's threads.

#include "engine/criteria/SearchCriteria.h"

#include <windows.h>

#include <memory>
#include <vector>

class IEntryFilter {
public:
    virtual ~IEntryFilter() = default;
    // Whether entry, a file or a folder as the folder listing gives it, passes.
    virtual bool Passes(const WIN32_FIND_DATAW& entry) const = 0;
};

using EntryFilters = std::vector<std::shared_ptr<const IEntryFilter>>;

// The filters of the criteria, the cheapest first: names, attributes,
// files or folders, size, time, content.
EntryFilters MakeEntryFilters(const SearchCriteria& criteria);

// Whether every filter lets entry through.
bool PassesAll(const EntryFilters& filters, const WIN32_FIND_DATAW& entry);
