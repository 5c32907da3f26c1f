#pragma once
// A page as the pages file keeps it: its criteria and what the file keeps
// about the page itself.

#include "engine/criteria/SearchCriteria.h"

#include <string>

struct PageData {
    SearchCriteria criteria;
    std::wstring tab_name;   // as shown on the page's tab
    bool tab_active = false; // the page was the selected one
    int tab_id = 0;          // the page's number, which names its results file
};
