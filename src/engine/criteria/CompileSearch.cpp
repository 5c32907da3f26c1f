/*
 * Runs the checks of a search in a fixed order, request, texts, pattern, bounds, and stops at the
 * first refusal, so a caller gets one refusal at a time. Each helper returns a SearchRefusal, in
 * which a string_id of 0 lets the next step go ahead. DeriveTexts already writes into the new
 * CompiledSearch on the way; the copies of the inputs, the filters and the matcher follow only
 * once no step has refused.
 */
#include "engine/criteria/CompileSearch.h"

#include "engine/criteria/HexBytes.h"
#include "engine/match/RegexpHandler.h"
#include "resources/StringIds.h"

namespace {

SearchRefusal Refusal(unsigned id, SearchField field, size_t position = 0, std::wstring detail = {})
{
    return SearchRefusal{id, field, position, std::move(detail)};
}

SearchRefusal HexAsText(const std::wstring& hex, SearchField field, std::wstring& text)
{
    const unsigned refusal = HexSearchText(hex, text);
    return refusal == 0 ? SearchRefusal{} : Refusal(refusal, field);
}

SearchRefusal CheckRequest(const SearchCriteria& criteria, const RunRequest& request)
{
    // Matches works on request.file and needs no path; a run limited to only_files still does.
    if (request.mode != RunMode::Matches && criteria.path.empty()) return Refusal(IDS_MSG_PATH_EMPTY, SearchField::Path);
    if (criteria.reg_exp && criteria.binary) return Refusal(IDS_MSG_REGEX_WITH_HEX, SearchField::Text);
    return {};
}

SearchRefusal CheckBounds(const SearchCriteria& criteria)
{
    // A maximum of 0 is an open end: 10 to 0 is accepted, 10 to 5 is refused.
    if (criteria.size_max != 0 && criteria.size_min > criteria.size_max)
        return Refusal(IDS_MSG_BAD_SIZE_INTERVAL, SearchField::Size);
    // An unset time is all zero bits and would compare as earlier than a set minimum, so the order
    // is tested only when both ends are set.
    const bool bothTimes = (criteria.time_min.dwLowDateTime | criteria.time_min.dwHighDateTime) != 0 &&
                           (criteria.time_max.dwLowDateTime | criteria.time_max.dwHighDateTime) != 0;
    if (criteria.time_type != TimeKind::None && bothTimes && ::CompareFileTime(&criteria.time_min, &criteria.time_max) > 0)
        return Refusal(IDS_MSG_BAD_DATE_INTERVAL, SearchField::Time);
    return {};
}

// A pattern the regular-expression engine refuses would run and find
// nothing; a reference to a group it lacks would write its text literally
// into every file.
SearchRefusal CheckPattern(const SearchCriteria& criteria)
{
    // CheckRequest has already refused a regular expression in hex, so criteria.text is the
    // pattern itself here.
    if (!criteria.reg_exp || criteria.text.empty()) return {};
    RegexPatternError error;
    if (!CRegexpHandler::CheckPattern(criteria.text, criteria.case_sensitive, error))
        return Refusal(IDS_MSG_BAD_REG_EXP, SearchField::Text, error.offset, error.message);
    std::wstring missing;
    if (criteria.use_captures &&
        !CRegexpHandler::CheckReplacement(criteria.text, criteria.case_sensitive, criteria.replace_text, missing))
        return Refusal(IDS_MSG_MISSING_GROUP, SearchField::ReplaceText, 0, missing);
    return {};
}

SearchRefusal DeriveTexts(const SearchCriteria& criteria, CompiledSearch& search)
{
    search.case_sensitive = criteria.case_sensitive;
    // Without a text the pattern stays empty, SearchesContent() is false and replace_text is not
    // looked at.
    if (criteria.text.empty()) return {};
    if (!criteria.binary) {
        search.pattern = criteria.text;
        search.replacement = criteria.replace_text;
        return {};
    }
    SearchRefusal refusal = HexAsText(criteria.text, SearchField::Text, search.pattern);
    // An empty replacement stays empty instead of going through HexAsText, because ParseHexBytes
    // refuses an empty text.
    if (refusal.string_id == 0 && !criteria.replace_text.empty())
        refusal = HexAsText(criteria.replace_text, SearchField::ReplaceText, search.replacement);
    // Hex digits name exact bytes: 41 is "A" and must not find "a", which is 61.
    search.case_sensitive = true;
    return refusal;
}

}  // namespace

CompileResult CompileSearch(const SearchCriteria& criteria, const RunRequest& request, const SearchSettings& settings)
{
    CompileResult result;
    auto search = std::make_shared<CompiledSearch>();
    result.refusal = CheckRequest(criteria, request);
    if (result.refusal.string_id == 0) result.refusal = DeriveTexts(criteria, *search);
    if (result.refusal.string_id == 0) result.refusal = CheckPattern(criteria);
    if (result.refusal.string_id == 0) result.refusal = CheckBounds(criteria);
    if (result.refusal.string_id != 0) return result;
    search->criteria = criteria;
    search->request = request;
    search->settings = settings;
    search->filters = MakeEntryFilters(criteria);
    // SearchesContent() reads the pattern, so DeriveTexts has to come before this.
    if (!criteria.reg_exp && search->SearchesContent())
        search->matcher = MakePlainMatcher(search->pattern, search->case_sensitive, criteria.whole_words);
    result.search = std::move(search);
    return result;
}
