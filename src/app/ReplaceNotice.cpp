#include "app/ReplaceNotice.h"

#include "engine/LongPath.h"
#include "engine/ReplaceJournal.h"
#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "resources/StringIds.h"

void FinishInterruptedReplacements(HWND owner, const std::wstring& journalFolder)
{
    const std::vector<RecoveredFile> files = RecoverReplacements(journalFolder);
    if (files.empty())
        return;
    std::wstring text = LoadResourceString(IDS_MSG_REPLACEMENTS_FINISHED) + L"\n\n";
    for (const RecoveredFile& file : files) {
        text += FromLongPathForm(file.path);
        if (file.put_back)
            text += L" " + LoadResourceString(IDS_MSG_REPLACEMENT_PUT_BACK);
        text += L"\n";
    }
    ShowMessageBox(owner, text, MB_OK | MB_ICONINFORMATION);
}
