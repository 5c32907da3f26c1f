/*
 * Handles the storage folder, the pointer to the current options record and the skip list. The
 * skip list is a constant vector behind a shared pointer: each change builds a new vector and
 * swaps the pointer under m_skipLock, so a search that took the pointer through GetHandlerConfig
 * keeps its own list. One of the prepare methods has to set storage_folder before settings or
 * history are loaded or saved, because the file paths are plain joins of that folder and a name.
 */
#include "storage/Settings.h"

#include <shlobj.h>

#include <atomic>

namespace {

std::atomic<Settings*> g_currentSettings{nullptr};

bool PathExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Creates one folder level unless something of that name is already there.
bool EnsureFolder(const std::wstring& path)
{
    return PathExists(path) || ::CreateDirectoryW(path.c_str(), nullptr) != 0;
}

}  // namespace

// The skip list starts as an empty vector, not a null pointer, because the other methods
// dereference it unchecked. The handler table starts empty too, which LoadSettings takes as the
// sign to install the defaults.
Settings::Settings()
    : default_extension_handlers{{L"*", FileHandlerConfig::kTextHandler}},
      default_skip_extensions{L"avi", L"dll", L"exe", L"gif", L"jpg", L"jpeg", L"mp3",
                              L"png", L"rar", L"zip", L"chm", L"doc", L"docx", L"pdf",
                              L"ppt", L"pptx", L"rtf", L"xls", L"xlsx"},
      m_skipExtensions(std::make_shared<const SkipExtensionList>())
{
}

Settings* Settings::Current()
{
    return g_currentSettings.load();
}

void Settings::SetCurrent(Settings* settings)
{
    g_currentSettings.store(settings);
}

bool Settings::PrepareStorageFolder()
{
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)))
        return false;
    return PrepareStorageFolderIn(appData);
}

bool Settings::PrepareStorageFolderIn(const std::wstring& parent)
{
    std::wstring folder = parent;
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    folder += L"Orvanta\\";
    storage_folder = folder;
    // The order matters: CreateDirectoryW makes one level only, so the outer folder must exist
    // before the inner one. storage_folder is already set at this point and keeps the path even
    // when this fails.
    return EnsureFolder(folder) && EnsureFolder(folder + L"search_results");
}

void Settings::ResetExtensionHandlers()
{
    extension_handlers = default_extension_handlers;
}

void Settings::ResetSkipExtensions()
{
    SetSkipExtensions(default_skip_extensions);
}

void Settings::GetSkipExtensions(SkipExtensionList& extensions) const
{
    std::lock_guard<std::mutex> lock(m_skipLock);
    extensions = *m_skipExtensions;
}

void Settings::SetSkipExtensions(const SkipExtensionList& extensions)
{
    auto replacement = std::make_shared<const SkipExtensionList>(extensions);
    std::lock_guard<std::mutex> lock(m_skipLock);
    m_skipExtensions = std::move(replacement);
}

void Settings::AppendSkipExtensions(const SkipExtensionList& extensions)
{
    // The lock also covers the copying here, unlike in SetSkipExtensions: the new list is built
    // from the current one, and a list installed in between would otherwise be lost.
    std::lock_guard<std::mutex> lock(m_skipLock);
    auto replacement = std::make_shared<SkipExtensionList>(*m_skipExtensions);
    replacement->insert(replacement->end(), extensions.begin(), extensions.end());
    m_skipExtensions = std::move(replacement);
}

SearchSettings Settings::GetSearchSettings() const
{
    SearchSettings settings;
    settings.handlers = GetHandlerConfig();
    settings.null_as_binary = treat_null_as_binary;
    return settings;
}

FileHandlerConfig Settings::GetHandlerConfig() const
{
    FileHandlerConfig config;
    config.ignore_files = ignore_files;
    config.extension_handlers = extension_handlers;
    std::lock_guard<std::mutex> lock(m_skipLock);
    config.skip_extensions = m_skipExtensions;
    return config;
}

std::wstring Settings::SettingsFilePath() const
{
    return storage_folder + L"settings.xml";
}

std::wstring Settings::HistoryFilePath() const
{
    return storage_folder + L"history.xml";
}
