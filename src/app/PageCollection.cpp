/*
 * Keeps the pages in a map sorted by id and picks ids and names for new ones. A caller gets a free
 * id from ChooseId and passes it with the page to Add, which takes ownership and returns a plain
 * pointer, valid until the page is removed or replaced. The naming functions use only the strings
 * passed in.
 */
#include "app/PageCollection.h"

#include <algorithm>

CFindPage* CPageCollection::Get(int pageId) const
{
    auto it = m_pages.find(pageId);
    return it == m_pages.end() ? nullptr : it->second.get();
}

CFindPage* CPageCollection::Add(int pageId, std::unique_ptr<CFindPage> page)
{
    CFindPage* added = page.get();
    m_pages[pageId] = std::move(page);
    return added;
}

bool CPageCollection::Remove(int pageId)
{
    auto it = m_pages.find(pageId);
    if (it == m_pages.end())
        return false;
    std::unique_ptr<CFindPage> page = std::move(it->second);
    m_pages.erase(it);
    return true;  // the page goes here, out of the map already
}

void CPageCollection::Clear()
{
    Map pages = std::move(m_pages);
    m_pages.clear();
    pages.clear();
}

int CPageCollection::NextId() const
{
    // The last key is the largest, and gaps are not filled: ids 1, 2 and 7 give 8.
    return m_pages.empty() ? 1 : m_pages.rbegin()->first + 1;
}

int CPageCollection::ChooseId(int wanted, bool tabHasWanted) const
{
    if (wanted >= 1 && !tabHasWanted && !Get(wanted))
        return wanted;
    return NextId();
}

std::wstring CPageCollection::DefaultName(const std::wstring& base,
                                          const std::vector<std::wstring>& names)
{
    for (int k = 0; k < kDefaultNameCandidates; ++k) {
        std::wstring candidate = k == 0 ? base : base + L"(" + std::to_wstring(k) + L")";
        if (std::find(names.begin(), names.end(), candidate) == names.end())
            return candidate;
    }
    return base;
}

std::wstring CPageCollection::DuplicateName(std::wstring name)
{
    size_t n = name.size();
    // "Logs (3)" becomes "Logs (4)", but "Logs (9)" becomes "Logs (9) (1)".
    if (n >= 4 && name[n - 1] == L')' && name[n - 2] >= L'1' && name[n - 2] <= L'8' &&
        name[n - 3] == L'(') {
        ++name[n - 2];
        return name;
    }
    return name + L" (1)";
}
