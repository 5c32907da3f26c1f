#pragma once
// A page's results file: "search_results\<page id>.xml" in the storage
// folder, with the page's found, skipped and failed records.

#include "engine/records/FindRecords.h"

#include <string>
#include <vector>

std::wstring ResultsFilePath(const std::wstring& storageFolder, int pageId);

// Writes the records grouped by kind, each group in list order; records of
// another kind are left out. Null pointers are skipped. False when saving
// failed; the old file is then untouched.
bool SaveResults(const std::wstring& storageFolder, int pageId,
                 const std::vector<const FileFindResult*>& results);
bool SaveResults(const std::wstring& storageFolder, int pageId, const FileFindResults& results);

// Appends the stored records to results, found first, then skipped, then
// failed. False, with nothing appended, when the file cannot be read or
// lacks one of its three groups. Is-folder, replace count, matches and
// system error are not stored and come back with their defaults.
bool LoadResults(const std::wstring& storageFolder, int pageId, FileFindResults& results);

// Whether the page's results file holds a found record, from the first
// records of the file alone: a page whose results are read only when it is
// first shown still shows at once, by its tab's picture, that it found
// something. A file that LoadResults would refuse may still answer true.
bool StoredResultsHaveFound(const std::wstring& storageFolder, int pageId);
