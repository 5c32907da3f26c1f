#pragma once
// The command line of orvanta-cli: every option maps onto one field of the
// search criteria, of the run's request or of the program's own output; the
// criteria are checked by CompileSearch, as the search page's are.

#include "engine/criteria/CompileSearch.h"
#include "storage/export/ResultsWriter.h"

#include <string>
#include <vector>

struct CliOptions {
    SearchCriteria criteria;
    bool replace_run = false;      // --replace given
    bool dry_run = false;          // --dry-run: a preview of the replace run
    bool null_as_binary = true;    // false with --keep-nul
    bool undo = false;             // --undo: undo the last replace run, no search
    bool print_matches = false;    // --matches
    bool print_counts = false;     // --count: each found file's number of matches
    bool quiet = false;            // --quiet: skipped and error records only counted, not printed
    bool export_list = false;      // --format or --json: the list written in one format
    ExportFormat format = ExportFormat::Csv;  // with export_list
    bool no_skip_list = false;     // --no-skip-list: search skip-listed extensions too
    std::wstring settings_folder;  // --settings: a storage folder; empty: built-in defaults
    std::wstring journal_folder;   // --journal: where replace runs keep their journal; empty: the default
    int threads = 0;               // --threads: content-test threads; 0: the settings' (or the default)

    CliOptions();
};

enum class CliCommand { Run, Help, Version, BadUsage };

struct CliParseResult {
    CliCommand command = CliCommand::Run;
    std::wstring message;          // with BadUsage: one line naming the problem
};

// args are the arguments after the program name.
CliParseResult ParseCliArguments(const std::vector<std::wstring>& args, CliOptions& options);

// The search of the options with the settings (a refusal when CompileSearch
// refuses the criteria), recording its replacements for an undo in
// undoFolder (empty: not recorded) and never searching storageFolder, the
// settings folder in use; and the line that names a refusal.
CompileResult CompileCliSearch(const CliOptions& options, const SearchSettings& settings,
                               const std::wstring& undoFolder = std::wstring(),
                               const std::wstring& storageFolder = std::wstring());
std::wstring RefusalText(const SearchRefusal& refusal);

// "MIN:MAX" in bytes with optional K, M or G suffixes of 1024; either side
// may be empty (no bound). False for anything else or MIN above MAX.
bool ParseSizeInterval(const std::wstring& text, int64_t& min, int64_t& max);
// "FROM:TO" as YYYY-MM-DD dates, either side empty; FROM at 00:00:00 and TO
// at 23:59:59, as given (no time-zone conversion). False for anything else
// or FROM after TO.
bool ParseDateInterval(const std::wstring& text, FILETIME& from, FILETIME& to);

// The usage text of --help.
std::wstring CliUsage();
