/*
 * Turns the raw fields of a result record into the texts of its list cells. Sizes and ordinary
 * counts are formatted here, while reasons and the failed count are read from the string table.
 */
#include "page/ResultText.h"

#include "framework/ResourceString.h"
#include "resources/StringIds.h"

#include <cwchar>

namespace {

constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMegabyte = 1048576;
constexpr int64_t kGigabyteStep = 1025 * kMegabyte;

std::wstring TwoDecimals(int64_t size, int64_t unit, const wchar_t* suffix)
{
    wchar_t buffer[64] = {};
    std::swprintf(buffer, 64, L"%.2f %ls", static_cast<double>(size) / static_cast<double>(unit), suffix);
    return buffer;
}

// Skipped reasons are 1xx, errors 2xx; a code the engine has no text for
// shows none.
bool IsReasonOfKind(FindResultKind kind, FindReason reason)
{
    // Integer division leaves the hundreds: 102 gives 1 and 207 gives 2.
    const int hundreds = static_cast<int>(reason) / 100;
    const bool ofKind = (kind == FindResultKind::Skipped && hundreds == 1) ||
                        (kind == FindResultKind::Error && hundreds == 2);
    return ofKind && StringIdForReason(reason) != IDS_REASON_UNKNOWN;
}

}  // namespace

std::wstring FormatSizeText(int64_t size)
{
    if (size < 0)
        return std::wstring();
    // Tested from the largest unit down, so the first match wins. 1536 bytes give "1.50 Kb";
    // exactly 1024 Mb is still below the gigabyte step and gives "1024.00 Mb".
    if (size >= kGigabyteStep)
        return TwoDecimals(size, kGigabyteStep, L"Gb");
    if (size >= kMegabyte)
        return TwoDecimals(size, kMegabyte, L"Mb");
    if (size >= kKilobyte)
        return TwoDecimals(size, kKilobyte, L"Kb");
    return std::to_wstring(size) + L" B";
}

std::wstring FormatReason(FindResultKind kind, FindReason reason)
{
    if (!IsReasonOfKind(kind, reason))
        return std::wstring();
    return LoadResourceString(StringIdForReason(reason));
}

std::wstring TypeKeyOf(const FileFindResult& record)
{
    if (record.is_folder)
        return L"<DIR>";
    std::wstring key = ExtensionOf(record.name);
    if (!key.empty())
        ::CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

std::wstring FormatReplaces(int replaceCount)
{
    // Only -1 means failure; another negative count would be shown as its number.
    if (replaceCount == -1)
        return LoadResourceString(IDS_REPLACES_FAILED);
    return std::to_wstring(replaceCount);
}
