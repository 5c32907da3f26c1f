#include "engine/FindRecords.h"

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (!folder.empty() && folder.back() == L'\\') return folder + name;
    return folder + L'\\' + name;
}

std::wstring ExtensionOf(const std::wstring& name)
{
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return std::wstring();
    return name.substr(dot + 1);
}

std::wstring FileFindResult::FullPath() const
{
    return JoinPath(folder, name);
}
