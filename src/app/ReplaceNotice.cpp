/*
 * Finishes what the journals record before anything is shown, then sorts the outcomes into two
 * lists, finished files and refused journals, and joins them in a single message box. A refused
 * journal turns the icon from information to a warning.
 */
#include "app/ReplaceNotice.h"

#include "engine/read/LongPath.h"
#include "engine/journal/ReplaceJournal.h"
#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "resources/StringIds.h"

void FinishInterruptedReplacements(HWND owner, const std::wstring& journalFolder)
{
    const std::vector<RecoveredFile> files = RecoverReplacements(journalFolder);
    if (files.empty())
        return;
    std::wstring text;
    std::wstring refused;
    for (const RecoveredFile& file : files) {
        if (file.journal_refused) {
            refused += FormatResourceString(IDS_MSG_JOURNAL_REFUSED, FromLongPathForm(file.path)) + L"\n";
            continue;
        }
        // The heading is added with the first finished file, so a message about refused journals
        // alone does not claim that anything was finished.
        if (text.empty())
            text = LoadResourceString(IDS_MSG_REPLACEMENTS_FINISHED) + L"\n\n";
        text += FromLongPathForm(file.path);
        if (file.put_back)
            text += L" " + LoadResourceString(IDS_MSG_REPLACEMENT_PUT_BACK);
        text += L"\n";
    }
    if (!refused.empty())
        text += (text.empty() ? L"" : L"\n") + refused;
    ShowMessageBox(owner, text, MB_OK | (refused.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
}
