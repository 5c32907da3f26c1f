/*
 * Turns search records and criteria into the rows and heading that the export writers take.
 * ExportRowOf makes a new row and fills its own columns through the path, folder, date and list
 * helpers; AddExportMatches works on a row already made, so it comes second. ExportReportOf builds
 * the heading separately from the criteria and a local time. Nothing here keeps state between
 * calls.
 */
#include "storage/export/RecordRows.h"

#include <cwchar>

namespace {

std::wstring PathOf(const FileFindResult& record)
{
    // A folder such as "C:\" already ends in a backslash and gets no second one. An empty folder
    // gives the bare name, not a path that starts with a backslash.
    if (record.folder.empty() || record.folder.back() == L'\\')
        return record.folder + record.name;
    return record.folder + L'\\' + record.name;
}

std::wstring FolderOf(const FileFindResult& record)
{
    std::wstring folder = record.folder;
    // "C:\" keeps its backslash; "C:\src\" is shown as "C:\src".
    if (folder.size() > 3 && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

const wchar_t* OnOff(bool on) { return on ? L"yes" : L"no"; }

} // namespace

std::wstring FormatModifiedDate(const FILETIME& modified, const TIME_ZONE_INFORMATION* zone)
{
    SYSTEMTIME utc = {};
    SYSTEMTIME local = {};
    // A time that cannot be converted gives an empty text, which the row carries as its date, so
    // one bad time does not stop an export.
    if (!::FileTimeToSystemTime(&modified, &utc))
        return std::wstring();
    // The zone's rules for that date, not today's bias: a summer date seen
    // in winter keeps its summer offset.
    if (!::SystemTimeToTzSpecificLocalTime(zone, &utc, &local))
        return std::wstring();
    wchar_t buffer[20] = {};
    // The 20 includes the terminating zero; a date that does not fit makes the call fail and ends
    // as an empty text.
    if (!::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, buffer, 20))
        return std::wstring();
    return buffer;
}

const wchar_t* ExportListName(FindResultKind kind)
{
    switch (kind) {
    case FindResultKind::Skipped: return L"Skipped";
    case FindResultKind::Error: return L"Errors";
    default: return L"Found";
    }
}

ExportRow ExportRowOf(const FileFindResult& record, const std::wstring& reason)
{
    ExportRow row;
    row.path = PathOf(record);
    row.folder = FolderOf(record);
    row.name = record.name;
    // -1 marks a folder, so that it stays distinct from an empty file, whose size is 0.
    row.size = record.is_folder ? -1 : record.size;
    row.modified = FormatModifiedDate(record.modified);
    row.list = ExportListName(record.kind);
    row.reason = reason;
    return row;
}

void AddExportMatches(const FileFindMatches& matches, bool replaceRun, ExportRow& row)
{
    row.match_list.reserve(row.match_list.size() + matches.size());
    for (const FileFindMatch& match : matches) {
        ExportMatch out;
        out.line = match.line;
        // The records keep the text around a match, not where its line
        // starts: the column stays unknown (0).
        out.text = match.text;
        // Only the first range is kept. A match without ranges leaves the position and length as
        // ExportMatch sets them.
        if (!match.ranges.empty()) {
            out.match_at = match.ranges.front().first;
            out.match_length = match.ranges.front().second;
        }
        out.new_text = match.new_text;
        out.replaced = replaceRun;
        row.match_list.push_back(std::move(out));
    }
    // Counted from the whole list, not from this call: 2 matches added to 3 give 5, and adding
    // none to an uncounted row turns its -1 into 0.
    row.matches = int64_t(row.match_list.size());
}

ExportReport ExportReportOf(const std::wstring& title, const SearchCriteria& criteria, const SYSTEMTIME& localTime)
{
    ExportReport report;
    report.title = title;
    report.criteria.push_back(L"Folders: " + criteria.path);
    report.criteria.push_back(L"File names: " + criteria.file_name);
    if (!criteria.text.empty()) {
        // Binary is tested first, so criteria with both flags set are headed as hex bytes.
        const wchar_t* kind = criteria.binary ? L"Hex bytes: " : criteria.reg_exp ? L"Regular expression: " : L"Text: ";
        report.criteria.push_back(kind + criteria.text);
        report.criteria.push_back(std::wstring(L"Match case: ") + OnOff(criteria.case_sensitive) +
                                  L", whole words: " + OnOff(criteria.whole_words));
    }
    if (criteria.replace)
        report.criteria.push_back(L"Replace with: " + criteria.replace_text);
    report.criteria.push_back(std::wstring(L"Subfolders: ") + OnOff(criteria.include_subfolders));
    wchar_t date[20] = {};
    if (!::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &localTime, nullptr, date, 20))
        date[0] = L'\0';
    wchar_t time[8] = {};
    std::swprintf(time, 8, L"%02u:%02u", unsigned(localTime.wHour), unsigned(localTime.wMinute));
    report.date = std::wstring(date) + L" " + time;
    return report;
}
