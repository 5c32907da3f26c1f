/*
 * Takes the pending notes about unreadable storage files and, when there are some, lists them one
 * to a line in a warning box, between an opening text and a closing one.
 */
#include "app/StorageNotice.h"

#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "resources/StringIds.h"
#include "storage/UnreadableFiles.h"

#include <string>
#include <vector>

void TellOfUnreadableFiles(HWND owner)
{
    const std::vector<std::wstring> files = TakeUnreadableFileNotes();
    if (files.empty())
        return;
    std::wstring text = LoadResourceString(IDS_MSG_UNREADABLE_FILES) + L"\n\n";
    for (const std::wstring& file : files)
        text += file + L"\n";
    text += L"\n" + LoadResourceString(IDS_MSG_UNREADABLE_KEPT);
    ShowMessageBox(owner, text, MB_OK | MB_ICONWARNING);
}
