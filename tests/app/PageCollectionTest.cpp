// The page collection without a window: numbering and naming of pages.
#include "app/PageCollection.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::wstring>;

class CNoHost : public IPageHost {
public:
    void SetStatusBarText(int, const std::wstring&) override {}
    void UpdateTabImages() override {}
    bool IsCurrentPage(int) const override { return false; }
    bool IsAdvancedVisible() const override { return true; }
    void ShowTrayBalloon(const std::wstring&) override {}
};

}  // namespace

TEST(PageCollection, DefaultNameTakesTheFirstFreeCandidate)
{
    struct Case { const char* name; Names taken; const wchar_t* expected; };
    // Holds the plain name and the numbers 1 to 29, thirty names in all. With every candidate
    // taken, the last case expects the plain name back although it is a duplicate.
    std::vector<std::wstring> all = {L"New page"};
    for (int k = 1; k < 30; ++k)
        all.push_back(L"New page(" + std::to_wstring(k) + L")");
    const Case cases[] = {
        {"none taken", {}, L"New page"},
        {"the plain name and (1) taken", {L"New page", L"New page(1)"}, L"New page(2)"},
        {"only (1) taken: the plain name again", {L"New page(1)", L"Search"}, L"New page"},
        {"a space before the parenthesis is another name", {L"New page", L"New page (1)"}, L"New page(1)"},
        {"case counts", {L"new page"}, L"New page"},
        {"all thirty taken", all, L"New page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, CPageCollection::DefaultName(L"New page", c.taken));
    }
}

TEST(PageCollection, DuplicateNameCountsOnFromOneToNine)
{
    // Only a single digit is counted on: (8) becomes (9), but (9) gets a new suffix. The spacing
    // before the parenthesis stays as it was, while a fresh suffix is put after a space.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Search", L"Search (1)"},
        {L"Search (1)", L"Search (2)"},
        {L"Search (8)", L"Search (9)"},
        {L"Search (9)", L"Search (9) (1)"},
        {L"New page(1)", L"New page(2)"},
        {L"(1)", L"(1) (1)"},  // three characters: too short to count on
        {L"", L" (1)"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "name \"" << testing::PrintToString(std::wstring(name)) << "\"");
        EXPECT_EQ(expected, CPageCollection::DuplicateName(name));
    }
}

TEST(PageCollection, IdsCountOnFromTheLargestAndAStoredIdIsKeptWhenFree)
{
    // Declared before the collection, so it is destroyed after the pages that were constructed
    // with it.
    CNoHost host;
    CPageCollection pages;
    EXPECT_EQ(1, pages.NextId());
    EXPECT_EQ(7, pages.ChooseId(7, false));
    pages.Add(7, std::make_unique<CFindPage>(host, nullptr, 7));
    // The largest id is 7, so the next is 8; choosing an id adds no page, which is why 8 comes
    // back repeatedly below.
    EXPECT_EQ(8, pages.NextId());
    EXPECT_EQ(8, pages.ChooseId(7, false));   // a second page stored with 7
    EXPECT_EQ(8, pages.ChooseId(3, true));    // a tab carries 3 already
    // Being smaller than the largest id does not matter, only being free.
    EXPECT_EQ(3, pages.ChooseId(3, false));
    // Zero is not kept as an id but asks for the next one.
    EXPECT_EQ(8, pages.ChooseId(0, false));   // a new page
    pages.Add(3, std::make_unique<CFindPage>(host, nullptr, 3));
    EXPECT_EQ(2u, pages.Count());
    EXPECT_EQ(3, pages.Get(3)->GetPageId());
    EXPECT_TRUE(pages.Remove(7));
    EXPECT_FALSE(pages.Remove(7));
    EXPECT_EQ(nullptr, pages.Get(7));
    // With 7 removed the largest id left is 3, so numbering falls back to 4 and ids of removed
    // pages can return.
    EXPECT_EQ(4, pages.NextId());
    pages.Clear();
    EXPECT_EQ(0u, pages.Count());
    EXPECT_EQ(1, pages.NextId());
}
