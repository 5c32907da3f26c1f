/*
 * Runs one console command from its arguments to an exit code. Help, version and bad usage are
 * answered at once, undo goes to the journal, and a search passes through folder checks, settings
 * and compilation before a finder runs it and a listener prints its results. Result lines go to
 * standard output, while messages and the closing summary go to standard error, so a redirected
 * list stays free of them. The running finder and listener are published in globals so that
 * InterruptCli can reach them from another thread; these pointers are set during Search alone.
 */
#include "cli/CliApp.h"

#include "cli/CliListener.h"
#include "cli/CliOptions.h"
#include "cli/CliText.h"
#include "cli/ConsoleOutput.h"
#include "engine/read/LongPath.h"
#include "engine/criteria/SearchFields.h"
#include "engine/journal/UndoJournal.h"
#include "resources/StringIds.h"
#include "storage/Settings.h"
#include "Version.h"

#include <windows.h>
#include <shlobj.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// What Ctrl+C stops; set while a search runs.
std::atomic<CFinder*> g_finder{nullptr};
std::atomic<CCliListener*> g_listener{nullptr};
// Kept apart from the pointers because Search reads it after they have been cleared, to choose the
// exit code.
std::atomic<bool> g_interrupted{false};

// Windows calls this on a thread of its own. FALSE passes other events, such as closing the
// console, on to the next handler; TRUE keeps Ctrl+C from ending the process before the search has
// stopped.
BOOL WINAPI OnConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    InterruptCli();
    return TRUE;
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(ToLongPathForm(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Makes every folder of PATH absolute, so that the lines printed are full
// paths; names the first one that does not exist, as the search page does.
bool PrepareFolders(std::wstring& path, std::wstring& message)
{
    std::vector<std::wstring> entries;
    for (const std::wstring& entry : SplitAtSemicolon(path)) {
        // An entry that starts with "-" is an exclusion: it is neither checked for existence nor
        // made absolute, and keeps its place in the list.
        const bool excluded = !entry.empty() && entry[0] == L'-';
        if (!excluded && !IsFolder(entry)) {
            message = FormatText(IDS_MSG_PATH_NOT_EXIST, entry);
            return false;
        }
        entries.push_back(excluded ? entry : ToAbsolutePath(entry));
    }
    // The path is rebuilt only once every entry has passed, so a refusal leaves it as it was
    // given. In C:\work, "docs;-tmp" becomes "C:\work\docs;-tmp".
    path.clear();
    for (size_t i = 0; i < entries.size(); ++i) path += (i > 0 ? L";" : L"") + entries[i];
    return true;
}

// What a search reads of the settings, and the thread count unless --threads gave one.
bool LoadSettings(CliOptions& options, SearchSettings& search, std::wstring& message)
{
    Settings settings;
    if (options.settings_folder.empty()) {
        // Without --settings no settings file is read here; the handlers and the skip list are
        // reset instead.
        settings.ResetExtensionHandlers();
        settings.ResetSkipExtensions();
    } else {
        if (!IsFolder(options.settings_folder)) {
            message = FormatText(IDS_MSG_PATH_NOT_EXIST, options.settings_folder);
            return false;
        }
        settings.storage_folder = options.settings_folder;
        // back() needs a non-empty string, which the branch above guarantees.
        if (settings.storage_folder.back() != L'\\') settings.storage_folder += L'\\';
        settings.LoadSettings();
    }
    search = settings.GetSearchSettings();
    // 0 stands for "not given on the command line", so an explicit count wins over the settings.
    if (options.threads == 0) options.threads = settings.threads;
    // Applied to the copy in search, after it was taken from the settings, so that the option
    // overrides them.
    if (options.no_skip_list) search.handlers.ignore_files = false;
    return true;
}

// The seconds since started, as the summary lines give them.
std::wstring SecondsText(std::chrono::steady_clock::time_point started)
{
    // The steady clock is not moved by changes to the system time, so the duration cannot come out
    // negative.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    wchar_t text[32];
    swprintf(text, 32, L"%.2f", seconds);
    return text;
}

// The settings folder in use: --settings, or the program's storage folder,
// made when prepare asks for it (a search alone leaves it as it is).
std::wstring StorageFolderOf(const CliOptions& options, bool prepare)
{
    if (!options.settings_folder.empty()) return ToAbsolutePath(options.settings_folder);
    // As the window program: "Orvanta" in the folder that ORVANTA_STORAGE
    // names, else in the roaming application data.
    std::wstring parent;
    if (const wchar_t* fromEnvironment = ::_wgetenv(L"ORVANTA_STORAGE"); fromEnvironment && *fromEnvironment)
        parent = fromEnvironment;
    Settings settings;
    if (prepare) {
        const bool ready = parent.empty() ? settings.PrepareStorageFolder() : settings.PrepareStorageFolderIn(parent);
        // An empty result tells the caller that the folder could not be prepared.
        return ready ? settings.storage_folder : std::wstring();
    }
    wchar_t appData[MAX_PATH] = {};
    // The application-data folder is looked up only when the environment named no parent.
    if (parent.empty() && FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)))
        return std::wstring();
    return JoinPath(parent.empty() ? std::wstring(appData) : parent, L"Orvanta");
}

// The undo journal of the settings folder in use.
std::wstring UndoFolderOf(const CliOptions& options)
{
    return UndoFolderIn(StorageFolderOf(options, true));
}

int Undo(const CliOptions& options, CConsoleOutput& out, CConsoleOutput& err)
{
    const auto started = std::chrono::steady_clock::now();
    const UndoOutcome outcome = UndoLastReplace(UndoFolderOf(options));
    // Nothing to undo is no failure and gets its own exit code.
    if (!outcome.had_journal) {
        err.WriteLine(L"orvanta-cli: " + LoadText(IDS_MSG_NOTHING_TO_UNDO));
        return CLI_EXIT_NOTHING_FOUND;
    }
    const std::wstring journal = FromLongPathForm(outcome.journal);
    // Each refusal leaves the function here, before outcome.files is read below.
    switch (outcome.refusal) {
    case UndoRefusal::None: break;
    case UndoRefusal::InUse:
        err.WriteLine(L"orvanta-cli: " + LoadText(IDS_MSG_UNDO_IN_USE));
        return CLI_EXIT_REPLACE_FAILED;
    case UndoRefusal::Unopened:
        err.WriteLine(L"orvanta-cli: " + FormatText(IDS_MSG_UNDO_UNOPENED, journal) + L" (" +
                      SystemErrorText(outcome.error) + L")");
        return CLI_EXIT_REPLACE_FAILED;
    case UndoRefusal::Damaged:
        err.WriteLine(L"orvanta-cli: " + FormatText(IDS_MSG_UNDO_DAMAGED, journal));
        return CLI_EXIT_REPLACE_FAILED;
    }
    size_t back = 0, skipped = 0, failed = 0;
    for (const auto& record : *outcome.files) {
        const std::wstring path = record->FullPath();
        if (record->kind == FindResultKind::Found) {
            ++back;
            out.WriteLine(path + L" (put back)");
        } else if (record->kind == FindResultKind::Skipped) {
            ++skipped;
            out.WriteLine(L"skipped: " + path + L": " + ReasonText(record->reason));
        } else {
            ++failed;
            out.WriteLine(path + L" (undo failed: " + RecordReasonText(*record) + L")");
        }
    }
    // The list is flushed before the summary is written, so that the two keep their order when
    // both go to one console.
    out.Flush();
    if (outcome.failed_kept) err.WriteLine(L"orvanta-cli: " + LoadText(IDS_MSG_UNDO_KEPT));
    err.WriteLine(L"put back: " + std::to_wstring(back) + L", skipped: " + std::to_wstring(skipped) +
                  L", errors: " + std::to_wstring(failed) + L", seconds: " + SecondsText(started));
    // Success needs a finished undo with nothing skipped or failed: 5 files put back and 1 skipped
    // still give CLI_EXIT_REPLACE_FAILED.
    return outcome.finished && skipped == 0 && failed == 0 ? CLI_EXIT_FOUND : CLI_EXIT_REPLACE_FAILED;
}

int Search(const CliOptions& options, std::shared_ptr<const CompiledSearch> search, CConsoleOutput& out,
           CConsoleOutput& err)
{
    const auto started = std::chrono::steady_clock::now();
    // Cleared before the handler is installed, so an interruption of an earlier search in this
    // process does not count for this one.
    g_interrupted.store(false);
    CCliListener listener(options, search, out, err);
    // Declared after the listener it points to, so the finder is destroyed first.
    CFinder finder(&listener);
    // Both pointers are set before the console handler can run, and cleared after it has been
    // removed.
    g_listener.store(&listener);
    g_finder.store(&finder);
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    finder.Start(search);
    finder.Wait();
    ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    g_finder.store(nullptr);
    g_listener.store(nullptr);
    // The search has ended by now, so no row can follow the end of the export document.
    listener.FinishExport();
    out.Flush();

    err.WriteLine(L"found: " + std::to_wstring(listener.Found()) + L", skipped: " +
                  std::to_wstring(listener.Skipped()) + L", errors: " + std::to_wstring(listener.Errors()) +
                  (options.print_counts ? L", matches: " + std::to_wstring(listener.Matches()) : L"") +
                  L", seconds: " + SecondsText(started));
    // Interruption comes first: a stopped replace run gives 130 even when some files failed. Next
    // come the errors of a run that really writes, and only then whether anything was found.
    if (g_interrupted.load() || listener.Cancelled()) return CLI_EXIT_INTERRUPTED;
    if (options.replace_run && !options.dry_run && listener.Errors() > 0) return CLI_EXIT_REPLACE_FAILED;
    return listener.Found() > 0 ? CLI_EXIT_FOUND : CLI_EXIT_NOTHING_FOUND;
}

}  // namespace

void InterruptCli()
{
    // With no search running the flag must stay untouched, since there is nothing to stop.
    if (g_finder.load() == nullptr) return;
    // Set before the stop is requested, so that Search sees it once Wait returns.
    g_interrupted.store(true);
    // The finder stops cleanly: a replacement in progress is rolled back.
    if (CFinder* finder = g_finder.load()) finder->RequestStop();
    if (CCliListener* listener = g_listener.load()) listener->RequestStop();
}

int RunCli(const std::vector<std::wstring>& args)
{
    CConsoleOutput out(STD_OUTPUT_HANDLE);
    CConsoleOutput err(STD_ERROR_HANDLE);
    CliOptions options;
    const CliParseResult parsed = ParseCliArguments(args, options);
    switch (parsed.command) {
    case CliCommand::Help: out.WriteLine(CliUsage()); return CLI_EXIT_FOUND;
    case CliCommand::Version: out.WriteLine(L"orvanta-cli " L"" ORVANTA_VERSION_TEXT); return CLI_EXIT_FOUND;
    case CliCommand::BadUsage:
        err.WriteLine(L"orvanta-cli: " + parsed.message);
        return CLI_EXIT_BAD_USAGE;
    case CliCommand::Run: break;
    }
    // Undo needs neither a search path nor criteria, so it runs before those are checked.
    if (options.undo) return Undo(options, out, err);
    std::wstring message;
    SearchSettings settings;
    // The folders are checked first, and message holds the first problem met.
    if (!PrepareFolders(options.criteria.path, message) || !LoadSettings(options, settings, message)) {
        err.WriteLine(L"orvanta-cli: " + message);
        return CLI_EXIT_BAD_USAGE;
    }
    // Only a run that really writes gets an undo folder, and only then is the storage folder
    // prepared; a plain search or a dry run passes an empty string.
    const bool writes = options.replace_run && !options.dry_run;
    CompileResult compiled = CompileCliSearch(options, settings, writes ? UndoFolderOf(options) : std::wstring(),
                                              StorageFolderOf(options, false));
    if (!compiled.search) {
        err.WriteLine(L"orvanta-cli: " + RefusalText(compiled.refusal));
        return CLI_EXIT_BAD_USAGE;
    }
    return Search(options, std::move(compiled.search), out, err);
}
