/*
 * Turns the criteria into a list of small tests on a folder listing's entry and runs entries
 * through it. MakeEntryFilters always adds the name filter and adds the others only where a
 * criterion restricts something; PassesAll asks them in that order and stops at the first that
 * rejects. The filters decide from the listing's data alone and open no file. They take their
 * values on construction and Passes changes nothing in them, which lets threads share them.
 */
#include "engine/criteria/EntryFilters.h"

#include "engine/criteria/NameMasks.h"

namespace {

bool IsFolder(const WIN32_FIND_DATAW& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsZero(const FILETIME& time)
{
    return time.dwLowDateTime == 0 && time.dwHighDateTime == 0;
}

// An empty file_name leaves no include mask, and CNameMasks then rejects every entry.
class CNameFilter : public IEntryFilter {
public:
    explicit CNameFilter(const std::wstring& fileName) { m_masks.Set(fileName); }
    bool Passes(const WIN32_FIND_DATAW& entry) const override { return m_masks.Matches(entry.cFileName); }

private:
    CNameMasks m_masks;
};

// Hidden or read-only: with the attribute, without it, or either.
class CAttributeFilter : public IEntryFilter {
public:
    // Expects Only or Without. Any would act like Without, so MakeEntryFilters makes no filter for
    // it.
    CAttributeFilter(DWORD attribute, AttributeFilter filter) : m_attribute(attribute), m_only(filter == AttributeFilter::Only) {}
    bool Passes(const WIN32_FIND_DATAW& entry) const override
    {
        // With Without, m_only is false: an entry that has the attribute gives true == false and
        // is rejected.
        return ((entry.dwFileAttributes & m_attribute) != 0) == m_only;
    }

private:
    DWORD m_attribute;
    bool m_only;
};

// Only folders, or no folders.
class CKindFilter : public IEntryFilter {
public:
    explicit CKindFilter(AttributeFilter filter) : m_folders(filter == AttributeFilter::Only) {}
    bool Passes(const WIN32_FIND_DATAW& entry) const override { return IsFolder(entry) == m_folders; }

private:
    bool m_folders;
};

class CSizeFilter : public IEntryFilter {
public:
    CSizeFilter(int64_t min, int64_t max) : m_min(min), m_max(max) {}
    bool Passes(const WIN32_FIND_DATAW& entry) const override
    {
        if (IsFolder(entry)) return false;
        // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32.
        // High 1 and low 5 give 4294967301.
        const int64_t size = (static_cast<int64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
        // Both ends are inclusive, and a bound of 0 is open: 0 to 100 passes an empty file and one
        // of 100 bytes.
        return (m_min == 0 || size >= m_min) && (m_max == 0 || size <= m_max);
    }

private:
    int64_t m_min;
    int64_t m_max;
};

// Bounds on one of the three times; bounds without a kind of time only
// keep folders out.
class CTimeFilter : public IEntryFilter {
public:
    CTimeFilter(TimeKind kind, const FILETIME& min, const FILETIME& max) : m_kind(kind), m_min(min), m_max(max) {}
    bool Passes(const WIN32_FIND_DATAW& entry) const override
    {
        if (IsFolder(entry)) return false;
        const FILETIME* time = nullptr;
        switch (m_kind) {
        case TimeKind::Created: time = &entry.ftCreationTime; break;
        case TimeKind::Modified: time = &entry.ftLastWriteTime; break;
        case TimeKind::Accessed: time = &entry.ftLastAccessTime; break;
        default: return true;
        }
        // A time equal to either bound compares as 0 and passes; a zero bound is skipped.
        if (!IsZero(m_min) && ::CompareFileTime(time, &m_min) < 0) return false;
        return IsZero(m_max) || ::CompareFileTime(time, &m_max) <= 0;
    }

private:
    TimeKind m_kind;
    FILETIME m_min;
    FILETIME m_max;
};

// A text to find: folders have no content. Files go on to the content test.
class CContentFilter : public IEntryFilter {
public:
    bool Passes(const WIN32_FIND_DATAW& entry) const override { return !IsFolder(entry); }
};

}  // namespace

EntryFilters MakeEntryFilters(const SearchCriteria& criteria)
{
    EntryFilters filters;
    filters.push_back(std::make_shared<CNameFilter>(criteria.file_name));
    if (criteria.hidden != AttributeFilter::Any)
        filters.push_back(std::make_shared<CAttributeFilter>(FILE_ATTRIBUTE_HIDDEN, criteria.hidden));
    if (criteria.read_only != AttributeFilter::Any)
        filters.push_back(std::make_shared<CAttributeFilter>(FILE_ATTRIBUTE_READONLY, criteria.read_only));
    // Unlike the two attributes above, this names the values that restrict, so any other value
    // adds no filter.
    if (criteria.folder == AttributeFilter::Only || criteria.folder == AttributeFilter::Without)
        filters.push_back(std::make_shared<CKindFilter>(criteria.folder));
    // One bound is enough; the other goes along as 0 and stays open.
    if (criteria.size_min != 0 || criteria.size_max != 0)
        filters.push_back(std::make_shared<CSizeFilter>(criteria.size_min, criteria.size_max));
    // The bounds decide here, not time_type: with TimeKind::None the filter is still added and
    // rejects folders.
    if (!IsZero(criteria.time_min) || !IsZero(criteria.time_max))
        filters.push_back(std::make_shared<CTimeFilter>(criteria.time_type, criteria.time_min, criteria.time_max));
    if (!criteria.text.empty()) filters.push_back(std::make_shared<CContentFilter>());
    return filters;
}

// An empty list lets every entry through.
bool PassesAll(const EntryFilters& filters, const WIN32_FIND_DATAW& entry)
{
    for (const auto& filter : filters)
        if (!filter->Passes(entry)) return false;
    return true;
}
