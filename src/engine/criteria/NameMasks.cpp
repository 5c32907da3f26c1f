/*
 * Prepares the masks of a file_name field once, in Set, so that testing many names stays cheap.
 * Compile sorts each mask into wildcard or substring; Matches then lowers a name at most once and
 * hands both forms to AnyMatches.
 */
#include "engine/criteria/NameMasks.h"

#include "engine/read/LowerCaseTable.h"
#include "engine/criteria/SearchFields.h"

#include <windows.h>
#include <shlwapi.h>

void CNameMasks::Set(const std::wstring& fileName)
{
    SplitNameMasks(fileName, m_include, m_exclude);
    m_includeCompiled = Compile(m_include);
    m_excludeCompiled = Compile(m_exclude);
    m_needsLowered = false;
    for (const std::vector<Mask>* masks : {&m_includeCompiled, &m_excludeCompiled})
        for (const Mask& mask : *masks)
            if (!mask.wildcard) m_needsLowered = true;
}

std::vector<CNameMasks::Mask> CNameMasks::Compile(const std::vector<std::wstring>& masks)
{
    std::vector<Mask> compiled;
    compiled.reserve(masks.size());
    for (const std::wstring& text : masks) {
        Mask mask;
        // A dot is enough: "a.txt" has to fit the whole name, while "txt" is found anywhere in it.
        mask.wildcard = text.find_first_of(L"*?.") != std::wstring::npos;
        mask.text = mask.wildcard ? text : CLowerCaseTable::Instance().Lower(text);
        compiled.push_back(std::move(mask));
    }
    return compiled;
}

bool CNameMasks::AnyMatches(const std::vector<Mask>& masks, const wchar_t* name,
                            const std::wstring& lowered)
{
    for (const Mask& mask : masks) {
        // Wildcards take the name as given; lowered is filled whenever a substring mask exists.
        if (mask.wildcard) {
            // Only an exact TRUE counts: anything else is "the platform cannot match it".
            if (::PathMatchSpecW(name, mask.text.c_str()) == TRUE) return true;
        } else if (lowered.find(mask.text) != std::wstring::npos) {
            return true;
        }
    }
    return false;
}

bool CNameMasks::Matches(const wchar_t* name) const
{
    // Exclude masks alone select nothing.
    if (m_includeCompiled.empty()) return false;
    const std::wstring lowered = m_needsLowered ? CLowerCaseTable::Instance().Lower(std::wstring(name)) : std::wstring();
    // Excludes go first, so they win over an include mask that matches too.
    if (AnyMatches(m_excludeCompiled, name, lowered)) return false;
    return AnyMatches(m_includeCompiled, name, lowered);
}
