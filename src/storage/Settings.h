#pragma once
// The one options record of the process: window placement, the options of
// the Options dialog, the content handler configuration read by searches, the
// history lists, and the storage folder that holds their files. It lives on
// the user-interface thread; only the skip list may also be read elsewhere,
// through GetSkipExtensions and GetHandlerConfig.

#include "engine/walk/ContentThreads.h"
#include "engine/records/FileHandlerConfig.h"
#include "engine/criteria/RunRequest.h"

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Which history list an operation works on; other values name no list.
enum HistoryKind : int {
    HISTORY_PATH = 0,
    HISTORY_FILE_NAME = 1,
    HISTORY_TEXT = 2,
    HISTORY_REPLACE = 3,
};

// A list holds at most this many entries after each addition.
constexpr size_t kMaxHistoryEntries = 20;

// Lower-case extension without the dot -> handler number; the key "*" stands
// for every extension that is not listed. Numbers other than 1 are kept and
// written back unchanged.
using ExtensionHandlerTable = std::map<std::wstring, int>;
using SkipExtensionList = std::vector<std::wstring>;
using HistoryLists = std::map<std::wstring, std::vector<std::wstring>>;

class Settings {
public:
    Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The record that the main window owns; it sets it in its constructor
    // and clears it in its destructor. Null before and after.
    static Settings* Current();
    static void SetCurrent(Settings* settings);

    // Makes sure that "Orvanta" and its "search_results" exist in the
    // roaming application-data folder and sets storage_folder to it.
    bool PrepareStorageFolder();
    // The same inside the given folder, which must exist (tests use their own).
    bool PrepareStorageFolderIn(const std::wstring& parent);

    // Reads "settings.xml" from storage_folder. Problems are silent and leave
    // defaults; false only when the file was read but lacks its main elements.
    bool LoadSettings();
    // Writes "settings.xml"; false when that failed (the old file stays).
    bool SaveSettings() const;

    void ResetExtensionHandlers();
    void ResetSkipExtensions();
    void GetSkipExtensions(SkipExtensionList& extensions) const;
    void SetSkipExtensions(const SkipExtensionList& extensions);
    // A consistent copy of ignore_files, the skip list and the handler
    // table for a search to keep while it runs. The skip list in it is
    // shared, not copied, and never changes. Take it on the user-interface
    // thread (ignore_files and the table are plain fields written there);
    // the skip list alone is safe to read from any thread.
    FileHandlerConfig GetHandlerConfig() const;
    // What a search reads of the options (the handlers and the NUL rule),
    // taken as GetHandlerConfig is.
    SearchSettings GetSearchSettings() const;

    // Puts text at the front of its list, once, keeping kMaxHistoryEntries.
    // An empty text or an unknown kind does nothing.
    void AddToHistory(int kind, const std::wstring& text);
    // Copies the list into entries (emptied first; nothing for an unknown kind).
    void GetHistory(int kind, std::vector<std::wstring>& entries) const;
    // Empties every list, also those under other names.
    void ClearHistory();
    // Reads "history.xml"; false when it is missing or of another shape.
    bool LoadHistory();
    // Writes "history.xml"; false when that failed (the old file stays).
    bool SaveHistory() const;

    RECT window_rect = {};          // the normal rectangle; all zero: none stored
    bool maximized = false;
    int advanced_visible = 1;       // 0 or 1
    bool dont_save_unnamed_tabs = false;
    int max_number_matches = 100;
    int limit_file_preview = 5;     // megabytes
    bool treat_null_as_binary = true;
    bool ignore_files = true;
    // Threads that test file contents in a search; 1 tests them on the walk's own.
    int threads = DefaultContentThreads();
    std::wstring storage_folder;    // ends with '\' once prepared
    ExtensionHandlerTable extension_handlers;
    const ExtensionHandlerTable default_extension_handlers;
    const SkipExtensionList default_skip_extensions;
    HistoryLists history_lists;

private:
    std::wstring SettingsFilePath() const;
    std::wstring HistoryFilePath() const;
    void AppendSkipExtensions(const SkipExtensionList& extensions);

    // Replaced whole, never changed in place: a search that holds the old
    // list keeps a complete one while the Options dialog installs a new one.
    std::shared_ptr<const SkipExtensionList> m_skipExtensions;
    mutable std::mutex m_skipLock;
};
