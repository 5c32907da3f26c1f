#pragma once
// "tabs.xml": the stored pages, in tab order. The main window decides which
// pages are stored and creates the pages it reads back.

#include "storage/PageData.h"

#include <string>
#include <vector>

// Writes storageFolder + "tabs.xml" with one entry per page, in order.
// False when saving failed; the old file is then untouched.
bool SavePages(const std::wstring& storageFolder, const std::vector<PageData>& pages);

// Reads storageFolder + "tabs.xml" into pages (emptied first), in document
// order. True when at least one page was read. Missing attributes leave the
// defaults; a tab_id below 1 or one used twice is kept as read, for the caller
// to replace.
bool LoadPages(const std::wstring& storageFolder, std::vector<PageData>& pages);

// Index of the page to select after a restore: the last one marked active,
// or -1 when none is.
int ActivePageIndex(const std::vector<PageData>& pages);

// Whether a page of this name is left out when unnamed pages are not stored:
// the name begins with the default page name (exact, case-sensitive).
bool IsUnnamedPage(const std::wstring& tabName, const std::wstring& defaultPageName);
