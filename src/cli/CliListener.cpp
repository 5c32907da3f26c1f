/*
 * Turns the records a finder reports into console lines or export rows, and counts them for the
 * summary and the exit code. The constructor settles which of the two it is: with m_export set,
 * records go through ExportRecord, otherwise they are printed as text. Matches come from the
 * record itself in a replace run, and are built from the file on demand in a plain search. The
 * quiet option hides lines but does not change the counts of found, skipped and failed records.
 */
#include "cli/CliListener.h"

#include "cli/CliText.h"
#include "engine/read/LongPath.h"
#include "resources/StringIds.h"
#include "storage/export/RecordRows.h"

namespace {

// A text in double quotes on one line: backslash, quote, CR, LF and tab escaped.
std::wstring Quoted(const std::wstring& text)
{
    // A tab between a and b gives "a\tb" with a visible backslash and t, so a match that spans
    // lines still takes one output line.
    std::wstring quoted = L"\"";
    for (wchar_t c : text) {
        switch (c) {
        case L'\\': quoted += L"\\\\"; break;
        case L'"': quoted += L"\\\""; break;
        case L'\r': quoted += L"\\r"; break;
        case L'\n': quoted += L"\\n"; break;
        case L'\t': quoted += L"\\t"; break;
        default: quoted += c; break;
        }
    }
    return quoted + L"\"";
}

// A match's old text as the dry run shows it: whole, or its first part and
// how long it is in all.
std::wstring OldText(const FileFindMatch& match)
{
    // With 100 characters kept of 250, the quoted part is followed by "(the first 100 of 250
    // characters)". Both numbers count the text before escaping.
    std::wstring shown = Quoted(match.old_text);
    if (match.OldTextCut())
        shown += L" (the first " + std::to_wstring(match.old_text.size()) + L" of " +
                 std::to_wstring(match.old_length) + L" characters)";
    return shown;
}

}  // namespace

CCliListener::CCliListener(const CliOptions& options, std::shared_ptr<const CompiledSearch> search,
                           CConsoleOutput& out, CConsoleOutput& err)
    : m_options(options), m_search(std::move(search)), m_out(out), m_err(err)
{
    // Without an export m_export stays null, which is what the other methods test.
    if (!options.export_list) return;
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    m_export = std::make_unique<CCliExport>(out, options.format,
                                            ExportReportOf(options.criteria.path, options.criteria, now));
}

void CCliListener::OnReplacementRecovered(const RecoveredFile& file)
{
    // A refused journal is reported by its own path and was not recovered, so it must not get the
    // wording used for a finished file.
    if (file.journal_refused) {
        m_err.WriteLine(L"orvanta-cli: " + FormatText(IDS_MSG_JOURNAL_REFUSED, FromLongPathForm(file.path)));
        m_err.Flush();
        return;
    }
    m_err.WriteLine(L"orvanta-cli: " + FromLongPathForm(file.path) +
                    (file.put_back ? L": original put back after an interrupted replacement"
                                   : L": cleaned up after an interrupted replacement"));
    m_err.Flush();
}

void CCliListener::OnFilesFound(std::unique_ptr<FileFindResults> results)
{
    for (const auto& record : *results) {
        if (m_export) {
            // Counted before ExportRecord, which may leave the row out under --quiet.
            ++(record->kind == FindResultKind::Found ? m_found : record->kind == FindResultKind::Skipped ? m_skipped
                                                                                                       : m_errors);
            ExportRecord(*record);
            continue;
        }
        const std::wstring path = record->FullPath();
        if (record->kind == FindResultKind::Found) {
            ++m_found;
            PrintFound(*record);
        } else if (record->kind == FindResultKind::Skipped) {
            ++m_skipped;
            if (!m_options.quiet) m_out.WriteLine(L"skipped: " + path + L": " + ReasonText(record->reason));
        } else {
            ++m_errors;
            if (m_options.quiet) continue;
            // A negative replace_count marks an error in replacing, as opposed to one in searching
            // or reading.
            if (record->replace_count < 0)
                m_out.WriteLine(path + L" (replace failed: " + RecordReasonText(*record) + L")");
            else
                m_out.WriteLine(L"error: " + path + L": " + RecordReasonText(*record));
        }
    }
    // Flushed after each batch, so that results appear while the search is still running.
    m_out.Flush();
}

void CCliListener::PrintFound(const FileFindResult& record)
{
    const std::wstring path = record.FullPath();
    // A dry run always lists its matches, whatever the options for counts and matches say.
    if (m_options.dry_run && !record.is_folder) {
        // What the replacement would write, match by match.
        for (const FileFindMatch& match : record.matches)
            m_out.WriteLine(path + L":" + std::to_wstring(match.line) + L": " + OldText(match) + L" -> " +
                            Quoted(match.new_text));
        return;
    }
    // Folders have no replacement count and are printed as a bare path even in a replace run.
    if (!m_options.replace_run || record.is_folder) {
        if (m_options.print_counts && !record.is_folder && m_search->SearchesContent()) {
            PrintCounted(path);
            // PrintCounted prints the matches as well when they are wanted; going on would print
            // them twice.
            return;
        }
        m_out.WriteLine(path);
    } else {
        m_out.WriteLine(path + L" (" + std::to_wstring(record.replace_count) + L" replaced)");
    }
    if (!m_options.print_matches || record.is_folder || !m_search->SearchesContent()) return;
    // The file has already been rewritten, so searching it again would not find the old matches;
    // those stored in the record are used.
    if (m_options.replace_run) {
        PrintMatches(path, record.matches);
        return;
    }
    FindReason incomplete = FindReason::None;
    PrintMatches(path, m_builder.Build(*m_search, path, incomplete));
    // A list cut short must not read as all of the file's matches.
    if (incomplete != FindReason::None) m_out.WriteLine(L"incomplete: " + path + L": " + ReasonText(incomplete));
}

void CCliListener::PrintCounted(const std::wstring& path)
{
    FindReason incomplete = FindReason::None;
    const FileFindMatches matches = m_builder.Build(*m_search, path, incomplete);
    // Added to the total for the summary, even when the build was cut short.
    m_matches += matches.size();
    // A build cut short counted only part of the file: "+" says there are more.
    m_out.WriteLine(path + L":" + std::to_wstring(matches.size()) + (incomplete != FindReason::None ? L"+" : L""));
    if (m_options.print_matches) PrintMatches(path, matches);
    if (incomplete != FindReason::None) m_out.WriteLine(L"incomplete: " + path + L": " + ReasonText(incomplete));
}

void CCliListener::PrintMatches(const std::wstring& path, const FileFindMatches& matches)
{
    for (const FileFindMatch& match : matches)
        m_out.WriteLine(path + L":" + std::to_wstring(match.line) + L":" + match.text);
}

void CCliListener::ExportRecord(const FileFindResult& record)
{
    const bool found = record.kind == FindResultKind::Found;
    // A failed replacement is a row whatever --quiet says.
    const bool failedReplace = record.kind == FindResultKind::Error && record.replace_count < 0;
    // Under --quiet this drops skipped files and search errors, which have been counted already.
    if (!found && !failedReplace && m_options.quiet) return;
    const std::wstring reason = found ? std::wstring()
                                : record.kind == FindResultKind::Skipped ? ReasonText(record.reason)
                                                                          : RecordReasonText(record);
    ExportRow row = ExportRowOf(record, reason);
    // An HTML list shows the matches even when they were not asked for.
    const bool wantsMatches = m_options.print_matches || m_options.format == ExportFormat::Html;
    if (found && !record.is_folder && m_search->SearchesContent()) {
        // As in the text output, a replace run uses the record's own matches, because the file may
        // have changed since.
        if (m_options.replace_run) {
            AddExportMatches(record.matches, true, row);
        } else if (wantsMatches || m_options.print_counts) {
            FindReason incomplete = FindReason::None;
            AddExportMatches(m_builder.Build(*m_search, row.path, incomplete), false, row);
            // Must come before the count is set to -1 below, which would wrap around as a size_t
            // and spoil the total.
            m_matches += size_t(row.matches);
            // Counted only: the list has no place in the rows.
            if (!wantsMatches) row.match_list.clear();
            // A list cut short must not read as all of the file's matches.
            if (incomplete != FindReason::None) {
                row.reason = L"incomplete: " + ReasonText(incomplete);
                // The partial count is withdrawn from the row, though it stays in m_matches; the
                // reason says why.
                row.matches = -1;
            }
        }
    }
    m_export->Add(row);
}
