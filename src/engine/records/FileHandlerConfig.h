#pragma once
// What decides whether a file's content is searched: whether the skip list
// is in force, the skip list, and the handler number per extension. The
// options record of the program holds these; a search takes a complete copy
// before it starts, so a list replaced meanwhile is never seen half-way.

#include <map>
#include <memory>
#include <string>
#include <vector>

struct FileHandlerConfig {
    // Handler number 1: the content is searched as text. 0 and every other
    // number: it is not searched (the file is Skipped, reason 100).
    static constexpr int kTextHandler = 1;

    bool ignore_files = true;
    // Lower-case extensions without the dot; null means none. Shared, never
    // changed once made.
    std::shared_ptr<const std::vector<std::wstring>> skip_extensions;
    // Lower-case extension without the dot -> handler number; "*" stands for
    // every extension that is not listed. The default searches everything.
    std::map<std::wstring, int> extension_handlers{{L"*", kTextHandler}};
};
