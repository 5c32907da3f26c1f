/*
 * Splits the path and file_name fields at semicolons and sorts the entries into wanted and
 * excluded ones by their leading dashes. Both sorters clear their outputs first.
 */
#include "engine/criteria/SearchFields.h"

std::vector<std::wstring> SplitAtSemicolon(const std::wstring& text)
{
    std::vector<std::wstring> entries;
    size_t start = 0;
    // "a;;b" gives "a", "" and "b", but "a;" gives only "a", as start has then reached the end.
    while (start < text.size()) {
        const size_t end = text.find(L';', start);
        if (end == std::wstring::npos) {
            entries.push_back(text.substr(start));
            break;
        }
        entries.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

void SplitPathField(const std::wstring& path, std::vector<std::wstring>& folders,
                    std::vector<std::wstring>& excluded)
{
    folders.clear();
    excluded.clear();
    for (std::wstring& entry : SplitAtSemicolon(path)) {
        // Only the first dash counts: "--x" excludes "-x".
        if (!entry.empty() && entry[0] == L'-')
            excluded.push_back(entry.substr(1));
        else
            folders.push_back(std::move(entry));
    }
}

void SplitNameMasks(const std::wstring& fileName, std::vector<std::wstring>& include,
                    std::vector<std::wstring>& exclude)
{
    include.clear();
    exclude.clear();
    for (const std::wstring& entry : SplitAtSemicolon(fileName)) {
        if (entry.empty()) continue;
        size_t dashes = 0;
        while (dashes < entry.size() && entry[dashes] == L'-') ++dashes;
        // Each pair of dashes stands for one literal dash, and an odd one left over excludes:
        // "--a" includes "-a", "---a" excludes "-a".
        std::wstring mask = entry.substr(dashes - dashes / 2);
        if (dashes % 2 == 1)
            exclude.push_back(std::move(mask));
        else
            include.push_back(std::move(mask));
    }
}
