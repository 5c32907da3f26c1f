/*
 * Packs a folder into a byte block, unpacks it on the receiving side, and sends it to another
 * window ahead of the restore message. Builder and reader must agree on the layout.
 */
#include "app/HandOver.h"

#include "resources/MessageIds.h"

#include <cstring>

std::vector<BYTE> BuildHandOverBlock(const std::wstring& folder)
{
    // For "C:\", n is 3 and the block has 10 bytes: the command, six of text, two of the zero, one
    // spare.
    std::vector<BYTE> block(2 * folder.size() + 4, 0);
    block[0] = kHandOverOpenFolder;
    std::memcpy(block.data() + 1, folder.c_str(), 2 * (folder.size() + 1));
    return block;
}

std::optional<std::wstring> ReadHandOverBlock(const COPYDATASTRUCT* data)
{
    if (!data || !data->lpData || data->cbData == 0)
        return std::nullopt;
    const BYTE* bytes = static_cast<const BYTE*>(data->lpData);
    if (bytes[0] != kHandOverOpenFolder)
        return std::nullopt;
    // The sender decides cbData: read the path unit by unit within it, up
    // to its zero, never past the block.
    std::wstring folder;
    // Both bytes of a unit must lie inside the block, so a lone last byte is ignored.
    for (DWORD offset = 1; offset + 1 < data->cbData; offset += 2) {
        wchar_t unit = 0;
        std::memcpy(&unit, bytes + offset, sizeof(unit));
        if (unit == L'\0')
            break;
        folder.push_back(unit);
    }
    return folder;
}

bool HandOverTo(HWND running, const std::optional<std::wstring>& folder, UINT timeoutMs)
{
    // The block need only live until the send returns. After a failed send no restore message is
    // posted.
    if (folder) {
        std::vector<BYTE> block = BuildHandOverBlock(*folder);
        COPYDATASTRUCT data = {};
        data.cbData = static_cast<DWORD>(block.size());
        data.lpData = block.data();
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                   SMTO_ABORTIFHUNG, timeoutMs, &answer))
            return false;
    }
    ::PostMessageW(running, UM_RESTORE_WINDOW, 0, 0);
    return true;
}
