#pragma once
// The three settings that decide whether a file's content is searched, and
// by which kind of handler: whether the skip list is in force, the skip list,
// and the handler number per extension.

#include <map>
#include <memory>
#include <string>
#include <vector>

// Handler numbers of the extension handler table. Other non-zero numbers may
// be stored; they are kept and written back, and mean "not searched".
enum ContentHandlerNumber : int {
    HANDLER_NONE = 0,
    HANDLER_TEXT = 1,
};

// Lower-case extension without the dot -> handler number; the key "*" stands
// for every extension that is not listed.
using ExtensionHandlerTable = std::map<std::wstring, int>;
using SkipExtensionList = std::vector<std::wstring>;

// A complete, unchanging view of the configuration, taken from Settings by
// GetContentHandlerConfig. A search holds one while it runs: the skip list in
// it is never changed behind its back, whatever the Options dialog does.
struct ContentHandlerConfig {
    bool ignore_files = true;
    std::shared_ptr<const SkipExtensionList> skip_extensions;   // null means empty
    ExtensionHandlerTable extension_handlers;

    // Handler number for an extension (without the dot, any case): 0 when
    // ignore_files is set and the lowered extension is in the skip list;
    // else its table entry, else the "*" entry, else 0.
    int HandlerNumber(const std::wstring& extension) const;
};
