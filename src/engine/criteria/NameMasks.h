#pragma once
// The include and exclude masks of a search's file_name field, and the test
// of a name against them. A mask without "*", "?" and "." matches every name
// that contains it, ignoring case; any other mask is a wildcard pattern
// matched by the platform (PathMatchSpecW).

#include <string>
#include <vector>

class CNameMasks {
public:
    // Replaces the masks with those of a file_name field.
    void Set(const std::wstring& fileName);

    // False when an exclude mask matches; else true when an include mask
    // does. No include mask: nothing matches.
    bool Matches(const std::wstring& name) const { return Matches(name.c_str()); }
    // The same for a name as the folder listing gives it, not copied unless a
    // substring mask needs it lowered.
    bool Matches(const wchar_t* name) const;

    const std::vector<std::wstring>& IncludeMasks() const { return m_include; }
    const std::vector<std::wstring>& ExcludeMasks() const { return m_exclude; }

private:
    struct Mask {
        std::wstring text;   // lowered for a substring mask
        bool wildcard = false;
    };

    static std::vector<Mask> Compile(const std::vector<std::wstring>& masks);
    static bool AnyMatches(const std::vector<Mask>& masks, const wchar_t* name,
                           const std::wstring& lowered);

    std::vector<std::wstring> m_include;
    std::vector<std::wstring> m_exclude;
    std::vector<Mask> m_includeCompiled;
    std::vector<Mask> m_excludeCompiled;
    bool m_needsLowered = false;  // some mask is a substring mask
};
