#pragma once
// The main window's pages by their ids, which it owns, and the rules that
// number and name new pages. Nothing here needs a window: the names in use
// are handed in.

#include "page/FindPage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CPageCollection {
public:
    using Map = std::map<int, std::unique_ptr<CFindPage>>;

    CPageCollection() = default;
    ~CPageCollection() { Clear(); }
    CPageCollection(const CPageCollection&) = delete;
    CPageCollection& operator=(const CPageCollection&) = delete;

    // Null when no page has the id.
    CFindPage* Get(int pageId) const;
    CFindPage* Add(int pageId, std::unique_ptr<CFindPage> page);
    // Deletes the page, and its window with it; false when there was none.
    bool Remove(int pageId);
    // Deletes every page. They are taken out first, so that a page that asks
    // its host anything on its way finds no half-emptied collection.
    void Clear();
    size_t Count() const { return m_pages.size(); }
    Map::const_iterator begin() const { return m_pages.begin(); }
    Map::const_iterator end() const { return m_pages.end(); }

    // One more than the largest id; 1 when there is no page.
    int NextId() const;
    // The id for a new page: wanted when it is at least 1 and free (no page
    // and, as the caller says, no tab has it), else NextId.
    int ChooseId(int wanted, bool tabHasWanted) const;

    // The first of base, base(1) ... base(29) that is none of the names
    // (compared exactly); base when all are taken.
    static std::wstring DefaultName(const std::wstring& base, const std::vector<std::wstring>& names);
    // The name of a duplicate: "Name (k)" with k from 1 to 8 counts on to
    // k + 1; any other name gets " (1)".
    static std::wstring DuplicateName(std::wstring name);

private:
    static constexpr int kDefaultNameCandidates = 30;

    Map m_pages;
};
