/*
 * Turns the argument list into a CliOptions and that into a compiled search. ParseCliArguments
 * walks the arguments once, finds each option in the kOptions table and lets that row's handler
 * check and store the value; CheckOptions then tests how the options combine and, for a search,
 * ends with a trial compile. The trial goes through CompileCliSearch, the same step that builds
 * the search for a run. Failures travel as false plus a message text, which ParseCliArguments
 * turns into BadUsage. Nothing here resets the options first, so the caller hands in a fresh
 * object and drops it after BadUsage, when it may be half filled.
 */
#include "cli/CliOptions.h"

#include "cli/CliText.h"
#include "engine/walk/ContentThreads.h"
#include "engine/read/LongPath.h"
#include "resources/StringIds.h"

#include <limits>

namespace {

using Handler = bool (*)(CliOptions& options, const std::wstring& value, std::wstring& message);

// One row of the option table. takes_value decides whether ParseCliArguments consumes the next
// argument; without it the handler gets an empty value. A handler that returns false must have set
// the message, since that text is all the user sees of the problem.
struct OptionSpec {
    const wchar_t* name;
    bool takes_value;
    Handler handler;
};

// "only" or "none" onto an attribute filter.
bool OnlyOrNone(const std::wstring& value, AttributeFilter& field, const wchar_t* option,
                std::wstring& message)
{
    // The match is exact, so "Only" is refused. The field keeps its earlier value on a refusal.
    if (value == L"only") field = AttributeFilter::Only;
    else if (value == L"none") field = AttributeFilter::Without;
    else {
        message = std::wstring(L"Option ") + option + L" takes only or none, not \"" + value + L"\"";
        return false;
    }
    return true;
}

// A count from 1 to kMaxContentThreads, in decimal digits only.
bool ParseThreads(const std::wstring& value, int& threads, std::wstring& message)
{
    // The length and digit tests come before std::stoi, which throws on text that is no number or
    // is too large. With at most two digits neither can happen: "08" gives 8, while "008", "+4"
    // and an empty value become 0 and fail the range test below.
    const bool digits = !value.empty() && value.size() <= 2 &&
                        value.find_first_not_of(L"0123456789") == std::wstring::npos;
    const int n = digits ? std::stoi(value) : 0;
    if (n < 1 || n > kMaxContentThreads) {
        message = L"Option --threads takes a number from 1 to " + std::to_wstring(kMaxContentThreads) + L", not \"" +
                  value + L"\"";
        return false;
    }
    threads = n;
    return true;
}

// One of the export formats by its own name (no extension, no other spelling).
bool ParseFormat(const std::wstring& value, CliOptions& options, std::wstring& message)
{
    // The exact names are tested first because ExportFormatFromName alone would let other
    // spellings through. The options change only after both tests pass, so a refused name does not
    // turn the export on.
    ExportFormat format = ExportFormat::Csv;
    if ((value != L"csv" && value != L"tsv" && value != L"json" && value != L"html") ||
        !ExportFormatFromName(value, format)) {
        message = L"Option --format takes csv, tsv, json or html, not \"" + value + L"\"";
        return false;
    }
    options.export_list = true;
    options.format = format;
    return true;
}

// The three date options share one time_type and one pair of bounds, so a second one would
// overwrite the first. It is refused instead, even when the same option is repeated. The type is
// stored before the interval is parsed, so a bad interval leaves it set; the parse ends there
// anyway.
bool SetTimeType(CliOptions& options, TimeKind type, const std::wstring& value,
                 std::wstring& message)
{
    if (options.criteria.time_type != TimeKind::None) {
        message = L"Only one of --created, --modified and --accessed may be given";
        return false;
    }
    options.criteria.time_type = type;
    if (!ParseDateInterval(value, options.criteria.time_min, options.criteria.time_max)) {
        message = LoadText(IDS_MSG_BAD_DATE_INTERVAL) + L": " + value;
        return false;
    }
    return true;
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer of
// Handler. A flag's "return o.x = true" stores the flag and reports success in one step; a handler
// that stores false needs its own return true, or the option would be refused. Apart from the date
// options, a repeated option simply overwrites, so the last one wins: "--quiet --all" prints the
// records and "--all --quiet" does not.
const OptionSpec kOptions[] = {
    {L"--names", true, [](CliOptions& o, const std::wstring& v, std::wstring&) { o.criteria.file_name = v; return true; }},
    {L"--text", true, [](CliOptions& o, const std::wstring& v, std::wstring&) { o.criteria.text = v; return true; }},
    {L"--case", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.criteria.case_sensitive = true; }},
    {L"--word", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.criteria.whole_words = true; }},
    {L"--regex", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.criteria.reg_exp = true; }},
    {L"--hex", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.criteria.binary = true; }},
    {L"--no-subfolders", false,
     [](CliOptions& o, const std::wstring&, std::wstring&) { o.criteria.include_subfolders = false; return true; }},
    {L"--hidden", true,
     [](CliOptions& o, const std::wstring& v, std::wstring& m) { return OnlyOrNone(v, o.criteria.hidden, L"--hidden", m); }},
    {L"--readonly", true,
     [](CliOptions& o, const std::wstring& v, std::wstring& m) { return OnlyOrNone(v, o.criteria.read_only, L"--readonly", m); }},
    {L"--folders", true,
     [](CliOptions& o, const std::wstring& v, std::wstring& m) { return OnlyOrNone(v, o.criteria.folder, L"--folders", m); }},
    {L"--size", true, [](CliOptions& o, const std::wstring& v, std::wstring& m) {
         // Both bounds are written straight into the criteria, and the lower one may already be
         // stored when the upper one fails.
         if (ParseSizeInterval(v, o.criteria.size_min, o.criteria.size_max)) return true;
         m = LoadText(IDS_MSG_BAD_SIZE_INTERVAL) + L": " + v;
         return false;
     }},
    {L"--created", true, [](CliOptions& o, const std::wstring& v, std::wstring& m) { return SetTimeType(o, TimeKind::Created, v, m); }},
    {L"--modified", true, [](CliOptions& o, const std::wstring& v, std::wstring& m) { return SetTimeType(o, TimeKind::Modified, v, m); }},
    {L"--accessed", true, [](CliOptions& o, const std::wstring& v, std::wstring& m) { return SetTimeType(o, TimeKind::Accessed, v, m); }},
    {L"--replace", true, [](CliOptions& o, const std::wstring& v, std::wstring&) {
         // An empty value is accepted here, so replace_text cannot tell whether --replace was
         // given. replace_run records that, and the later checks read it rather than the text.
         o.criteria.replace_text = v;
         o.criteria.replace = true;
         return o.replace_run = true;
     }},
    {L"--dry-run", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.dry_run = true; }},
    {L"--captures", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.criteria.use_captures = true; }},
    {L"--undo", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.undo = true; }},
    {L"--backup", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.criteria.backup = true; }},
    {L"--readonly-files", true, [](CliOptions& o, const std::wstring& v, std::wstring& m) {
         if (v == L"replace") o.criteria.replace_read_only = ReadOnlyPolicy::Replace;
         else if (v == L"skip") o.criteria.replace_read_only = ReadOnlyPolicy::Skip;
         else {
             m = L"Option --readonly-files takes replace or skip, not \"" + v + L"\"";
             return false;
         }
         return true;
     }},
    {L"--no-skip-list", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.no_skip_list = true; }},
    {L"--keep-nul", false,
     [](CliOptions& o, const std::wstring&, std::wstring&) { o.null_as_binary = false; return true; }},
    {L"--matches", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.print_matches = true; }},
    {L"--count", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.print_counts = true; }},
    {L"--quiet", false, [](CliOptions& o, const std::wstring&, std::wstring&) { return o.quiet = true; }},
    // What every run prints now; kept for the scripts that ask for it.
    {L"--all", false, [](CliOptions& o, const std::wstring&, std::wstring&) { o.quiet = false; return true; }},
    {L"--format", true, [](CliOptions& o, const std::wstring& v, std::wstring& m) { return ParseFormat(v, o, m); }},
    {L"--json", false,
     [](CliOptions& o, const std::wstring&, std::wstring&) {
         // This also turns the matches on, which --format json does not. A later --format changes
         // only the format: "--json --format csv" gives csv with print_matches still set.
         o.export_list = o.print_matches = true;
         o.format = ExportFormat::Json;
         return true;
     }},
    {L"--settings", true, [](CliOptions& o, const std::wstring& v, std::wstring&) { o.settings_folder = v; return true; }},
    {L"--journal", true, [](CliOptions& o, const std::wstring& v, std::wstring&) { o.journal_folder = v; return true; }},
    {L"--threads", true, [](CliOptions& o, const std::wstring& v, std::wstring& m) { return ParseThreads(v, o.threads, m); }},
};

// Compares whole names, case included, so "--Text" and "--text=abc" are both unknown. The result
// points into the static table and stays valid; it is null when no row matches.
const OptionSpec* FindOption(const std::wstring& name)
{
    for (const OptionSpec& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

// Whole bytes of one side of a size interval: digits, then K, M or G.
bool ParseSize(const std::wstring& text, int64_t& size)
{
    // Zero stands for no bound, so an empty side and a written "0" give the same result.
    size = 0;
    if (text.empty()) return true;
    size_t i = 0;
    int64_t value = 0;
    const int64_t limit = std::numeric_limits<int64_t>::max();
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // Tests for overflow before multiplying, since overflow of a signed integer is undefined.
        // The limit is 9223372036854775807: with value at 922337203685477580, a next digit 7
        // passes and reaches the limit exactly, while a next digit 8 lowers the right side to
        // 922337203685477579 and is refused.
        if (value > (limit - (text[i] - L'0')) / 10) return false;
        value = value * 10 + (text[i] - L'0');
    }
    // At least one digit is required, so "K" alone and "-5" fail here.
    if (i == 0) return false;
    int shift = 0;
    // Just one character may follow the digits. "10KB" leaves two and is refused by the else
    // branch; "10" leaves none and keeps shift 0, meaning bytes.
    if (i + 1 == text.size()) {
        const wchar_t unit = static_cast<wchar_t>(towupper(text[i]));
        // Each unit is a power of 1024 written as a shift, in either letter case: "4k" becomes 4
        // << 10, or 4096. The -1 marks an unknown letter and must be caught before any shift uses
        // it.
        shift = unit == L'K' ? 10 : unit == L'M' ? 20 : unit == L'G' ? 30 : -1;
        if (shift < 0) return false;
    } else if (i != text.size()) {
        return false;
    }
    // Shifting the limit down checks the product without computing it. For G the largest value
    // allowed is 8589934591; 8589934592 would be 2 to the power 63, one more than fits.
    if (value > (limit >> shift)) return false;
    size = value << shift;
    return true;
}

// Reads one side of a date interval. An empty side gives the zero FILETIME, which means no bound,
// and endOfDay picks the last second of the day for an upper bound.
bool ParseDate(const std::wstring& text, bool endOfDay, FILETIME& time)
{
    time = FILETIME{};
    if (text.empty()) return true;
    // The length test comes first and makes the fixed positions used below valid. It also forces
    // leading zeros: "2024-3-5" is refused.
    if (text.size() != 10 || text[4] != L'-' || text[7] != L'-') return false;
    // With digits proven at every position that is converted, std::stoi below cannot throw, and
    // cannot accept a sign or a space.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < L'0' || text[i] > L'9') return false;
    SYSTEMTIME date = {};
    date.wYear = static_cast<WORD>(std::stoi(text.substr(0, 4)));
    date.wMonth = static_cast<WORD>(std::stoi(text.substr(5, 2)));
    date.wDay = static_cast<WORD>(std::stoi(text.substr(8, 2)));
    // FILETIME counts from the year 1601, so earlier years cannot be expressed. The month must be
    // proven to be 1 to 12 here, because it indexes kDays below.
    if (date.wYear < 1601 || date.wMonth < 1 || date.wMonth > 12 || date.wDay < 1) return false;
    // February has 29 in the table, and the leap test takes the day back in other years. So
    // 2000-02-29 passes (divisible by 400), while 1900-02-29 is refused (divisible by 100 but not
    // by 400).
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (date.wYear % 4 == 0 && date.wYear % 100 != 0) || date.wYear % 400 == 0;
    if (date.wDay > kDays[date.wMonth - 1] || (date.wMonth == 2 && date.wDay == 29 && !leap)) return false;
    // Moves the bound to the end of its day, so that the same date on both sides spans that day
    // instead of a single instant. The milliseconds stay 0.
    if (endOfDay) {
        date.wHour = 23;
        date.wMinute = 59;
        date.wSecond = 59;
    }
    return ::SystemTimeToFileTime(&date, &time) != FALSE;
}

// Cuts at the colon and requires exactly one. ":" gives two empty sides, "10:" an empty high side,
// and "10" or "1:2:3" is refused with both outputs untouched.
bool SplitInterval(const std::wstring& text, std::wstring& low, std::wstring& high)
{
    const size_t colon = text.find(L':');
    if (colon == std::wstring::npos || text.find(L':', colon + 1) != std::wstring::npos) return false;
    low = text.substr(0, colon);
    high = text.substr(colon + 1);
    return true;
}

}  // namespace

// Sets the starting values that hold for each option not given; the remaining ones are the
// initializers in the struct. The mask here is what --names replaces.
CliOptions::CliOptions()
{
    criteria.file_name = L"*.*";
    criteria.include_subfolders = true;   // as a new page does
    criteria.replace_read_only = ReadOnlyPolicy::Skip;  // a console has no one to ask
}

// Both outputs may be changed even when this returns false, so they are meaningful only after
// true.
bool ParseSizeInterval(const std::wstring& text, int64_t& min, int64_t& max)
{
    std::wstring low, high;
    if (!SplitInterval(text, low, high) || !ParseSize(low, min) || !ParseSize(high, max)) return false;
    // A zero max is no upper bound and must skip the comparison: "5K:" gives min 5120 and max 0,
    // which would otherwise look reversed. An empty low side needs no such case, as 0 is not above
    // any max.
    return max == 0 || min <= max;
}

bool ParseDateInterval(const std::wstring& text, FILETIME& from, FILETIME& to)
{
    std::wstring low, high;
    if (!SplitInterval(text, low, high) || !ParseDate(low, false, from) || !ParseDate(high, true, to)) return false;
    // An empty side is stored as the zero time, earlier than a real date, so comparing it would
    // refuse an open interval such as "2024-03-01:". The order is tested only when both dates were
    // written.
    if (high.empty() || low.empty()) return true;
    return ::CompareFileTime(&from, &to) <= 0;
}

namespace {

// The checks of the console's own options; CompileSearch checks the rest.
bool CheckOptions(const CliOptions& options, std::wstring& message)
{
    // An undo has no path and no criteria to compile, so it is settled here and does not go on to
    // the trial compile at the end.
    if (options.undo) {
        if (!options.criteria.path.empty() || options.replace_run) {
            message = L"Option --undo takes no PATH and no search";
            return false;
        }
        return true;
    }
    if (options.export_list && options.undo) {
        message = L"Options --format and --json do not go with --undo";
        return false;
    }
    // A dry run has replace_run set too, so --count is refused with --replace whether or not
    // --dry-run is there.
    if (options.print_counts && (options.criteria.text.empty() || options.replace_run)) {
        message = L"Option --count needs a text to find (--text), and no --replace";
        return false;
    }
    if (options.dry_run && !options.replace_run) {
        message = L"Option --dry-run needs a replacement (--replace)";
        return false;
    }
    // The engine replaces in files found by name alone; the console asks for
    // a text (after the refusals of an empty path and of a hex pattern).
    const SearchCriteria& criteria = options.criteria;
    // The two exceptions leave the request to the compile below, so that its message names the
    // more basic problem. With "--replace x" and nothing else, the user hears about the missing
    // path before the missing --text.
    if (options.replace_run && criteria.text.empty() && !criteria.path.empty() &&
        !(criteria.reg_exp && criteria.binary)) {
        message = L"Option --replace needs a text to find (--text)";
        return false;
    }
    // The settings do not change what is refused; the run compiles again with its own.
    const CompileResult compiled = CompileCliSearch(options, SearchSettings{});
    // Only success or failure counts here; the compiled search itself is dropped on return.
    if (compiled.search) return true;
    message = RefusalText(compiled.refusal);
    return false;
}

}  // namespace

// Reads from left to right and stops at the first problem, so what comes first decides: "--help
// --bad" shows the help, while "--bad --help" is bad usage. The combination checks wait until the
// loop has ended, which lets the options and PATH come in any order.
CliParseResult ParseCliArguments(const std::vector<std::wstring>& args, CliOptions& options)
{
    CliParseResult result;
    bool havePath = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        // Only the first "--" is a separator. After it every argument is a PATH, which is how a
        // folder whose name begins with "--" can be given.
        if (!optionsEnded && arg == L"--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (arg == L"--help" || arg == L"-h" || arg == L"/?")) return {CliCommand::Help, L""};
        if (!optionsEnded && arg == L"--version") return {CliCommand::Version, L""};
        // A single dash does not make an option, because PATH itself uses "-folder" to exclude. An
        // empty argument counts as a PATH too, and havePath remembers it where testing the text
        // for emptiness would not.
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, L"--") != 0) {
            if (havePath) return {CliCommand::BadUsage, L"Only one PATH may be given (separate folders with \";\")"};
            options.criteria.path = arg;
            havePath = true;
            continue;
        }
        const OptionSpec* option = FindOption(arg);
        if (option == nullptr) return {CliCommand::BadUsage, L"Unknown option: " + arg};
        std::wstring value;
        if (option->takes_value) {
            if (i + 1 >= args.size()) return {CliCommand::BadUsage, L"Option " + arg + L" needs a value"};
            // The next argument is taken as it stands, even if it looks like an option: "--text
            // --case" searches for the text "--case". Advancing i keeps the loop from reading it
            // again.
            value = args[++i];
        }
        if (!option->handler(options, value, result.message)) return {CliCommand::BadUsage, result.message};
    }
    if (!CheckOptions(options, result.message)) return {CliCommand::BadUsage, result.message};
    return result;
}

// Builds the run request from the options. CheckOptions passes neither folder, so its trial
// compile gets no undo recording and no folder of the program's own to leave out. The no_skip_list
// option is not applied here; the settings passed in must already reflect it.
CompileResult CompileCliSearch(const CliOptions& options, const SearchSettings& settings,
                               const std::wstring& undoFolder, const std::wstring& storageFolder)
{
    RunRequest request;
    // Without --replace the mode keeps the default of RunRequest. dry_run alone cannot select a
    // preview, and CheckOptions has refused that combination already.
    if (options.replace_run) request.mode = options.dry_run ? RunMode::Preview : RunMode::Replace;
    request.threads = options.threads;
    if (!options.journal_folder.empty()) request.journal_folder = ToAbsolutePath(options.journal_folder);
    // The mode has to be set before Writes() is asked, since that answer decides whether the undo
    // folder is passed on.
    if (request.Writes()) request.undo_folder = undoFolder;
    if (!storageFolder.empty()) request.own_folders.push_back(storageFolder);
    // The caller's settings are const, so a copy takes the change. Its null_as_binary is
    // overwritten in every case: the command line decides it, whatever the settings say.
    SearchSettings run = settings;
    run.null_as_binary = options.null_as_binary;
    return CompileSearch(options.criteria, request, run);
}

// Refusals that a console user can tie to options or to a place in the pattern get their own
// wording; the others use the resource text of their id. An invalid expression shows the detail
// and the offset, which must therefore be filled in for that refusal.
std::wstring RefusalText(const SearchRefusal& refusal)
{
    switch (refusal.string_id) {
    case IDS_MSG_REGEX_WITH_HEX: return L"Options --regex and --hex cannot be combined";
    case IDS_MSG_BAD_REG_EXP:
        return L"Invalid regular expression: " + refusal.detail + L" at offset " + std::to_wstring(refusal.position);
    case IDS_MSG_MISSING_GROUP: return FormatText(IDS_MSG_MISSING_GROUP, refusal.detail);
    default: return LoadText(refusal.string_id);
    }
}

// The text is one literal joined from adjacent pieces, so each line needs its own \n. It is not
// built from kOptions: an option added or changed there must be edited here as well. The same goes
// for "1 to 8" under --threads, which is written out here while ParseThreads takes its limit from
// kMaxContentThreads.
std::wstring CliUsage()
{
    return L"Usage: orvanta-cli [options] PATH\n"
           L"Searches the folders of PATH (separated by \";\", \"-folder\" excludes one) and prints\n"
           L"every file and folder found, one full path a line.\n"
           L"\n"
           L"  --names MASKS          file-name masks separated by \";\", \"-mask\" excludes (default *.*)\n"
           L"  --text TEXT            text to find in the files' contents\n"
           L"  --case                 match case\n"
           L"  --word                 whole words only\n"
           L"  --regex                TEXT is a regular expression\n"
           L"  --hex                  TEXT (and the replacement) are hexadecimal bytes, two digits a\n"
           L"                         byte, taken as characters of the ANSI code page and compared\n"
           L"                         with each file's text (for a file with a byte-order mark, its\n"
           L"                         decoded text)\n"
           L"  --no-subfolders        do not search subfolders\n"
           L"  --hidden only|none     only hidden, or only non-hidden entries\n"
           L"  --readonly only|none   only read-only, or only writable entries\n"
           L"  --folders only|none    only folders, or no folders\n"
           L"  --size MIN:MAX         size bounds in bytes, K, M or G (either side may be empty)\n"
           L"  --created FROM:TO      date bounds YYYY-MM-DD on the creation time\n"
           L"  --modified FROM:TO     ... on the last-write time\n"
           L"  --accessed FROM:TO     ... on the last-access time\n"
           L"  --replace TEXT         replace every match of TEXT in the found files\n"
           L"  --dry-run              with --replace: write nothing, print each match that would be\n"
           L"                         replaced: PATH:LINE: \"OLD\" -> \"NEW\" (with \\\\, \\\", \\r, \\n and\n"
           L"                         \\t escaped; an old text past 1024 characters is cut, and its\n"
           L"                         length follows it)\n"
           L"  --captures             with --regex: $1-$99, ${name} and $$ in the replacement\n"
           L"                         stand for the groups of each match and one dollar sign\n"
           L"  --undo                 put back the files of the last replace run (recorded in the\n"
           L"                         --settings folder, or the default one) that did not change since\n"
           L"  --backup               keep each replaced file as a .bak copy\n"
           L"  --readonly-files replace|skip   read-only files in a replace run (default skip)\n"
           L"  --no-skip-list         search files of skip-listed extensions too\n"
           L"  --keep-nul             search files that contain a NUL character\n"
           L"  --matches              print every match: path:line:context\n"
           L"  --count                print each found file as path:N, N its number of matches\n"
           L"                         (N+ when counting was cut short), and their sum in the\n"
           L"                         summary (\"matches: N\"); with --format, the Matches column\n"
           L"  --quiet                print no skipped or error record, only their counts in the\n"
           L"                         summary line\n"
           L"  --all                  print skipped and error records too (the default)\n"
           L"  --format csv|tsv|json|html   print the list at the end in one format, UTF-8 (see\n"
           L"                         below) instead of one path a line\n"
           L"  --json                 --format json with every file's matches\n"
           L"  --settings DIR         use the skip list and handlers of the settings in DIR\n"
           L"  --journal DIR          keep the journal of replacements in DIR (default: the folder\n"
           L"                         \"Orvanta\\Replace journal\" in the local application data)\n"
           L"  --threads N            test file contents on N threads, 1 to 8 (default: the\n"
           L"                         settings', else the number of processors, at most 2\n"
           L"                         under Wine); a replace run, and the matches of\n"
           L"                         --matches, use one\n"
           L"  --help, --version\n"
           L"\n"
           L"Every file or folder left out prints one line with its reason: \"skipped: PATH: REASON\"\n"
           L"for a skipped file, \"error: PATH: REASON\" for a file that could not be read or a folder\n"
           L"that could not be listed (nothing below it was searched). A replacement that fails\n"
           L"prints \"PATH (replace failed: REASON)\" and leaves the file as it was. The summary line\n"
           L"on standard error counts them all: \"found: N, skipped: N, errors: N, seconds: S\".\n"
           L"Every run first finishes the replacements of a run that was cut short (its\n"
           L"process ended): it removes what they left beside the files, puts back any original\n"
           L"that was set aside, and prints each such file on standard error.\n"
           L"\n"
           L"Formats: csv (comma-separated, quoted where needed, with a byte-order mark so that\n"
           L"spreadsheets read it as UTF-8) and tsv (tab-separated) give one row per file: path,\n"
           L"folder, name, size, modified, matches, list, reason; a name or text that begins with\n"
           L"=, +, - or @ is written with a leading ' so that no spreadsheet runs it. json gives\n"
           L"one object per file, with its matches (line, text, old and, in a replace run, new\n"
           L"text) with --json or --matches. html is the report of the window's export: the\n"
           L"criteria, the date and every file with its matching lines, the match marked. The\n"
           L"Skipped and Errors records are rows too (their list and reason), unless --quiet.\n"
           L"\n"
           L"Exit code: 0 something found, 1 nothing found, 2 bad usage, 3 a replace run in which\n"
           L"some file failed (an error record), 130 interrupted. A dry run exits as a find run. An\n"
           L"undo: 0 every file put back, 1 nothing to undo, 3 some file skipped or failed, or a journal\n"
           L"that could not be read (it is named, and left as it is).\n";
}
