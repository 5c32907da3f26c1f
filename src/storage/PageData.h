#pragma once
// A page's criteria with what the pages file keeps about the page itself.

#include "engine/Finder.h"

#include <string>

struct PageData : CFinder::FileFindParamsIn {
    std::wstring tab_name;   // as shown on the page's tab
    bool tab_active = false; // the page was the selected one
};
