#pragma once
// The one place where a search's inputs are checked and turned into what a
// run needs: CompileSearch takes the criteria, the run's request and the
// settings, and gives either a compiled search or the refusal that a front
// end shows in its own way (a message box on the field's control, a line on
// standard error). Both front ends call it; nothing else checks criteria.
//
// What stays with the front ends is what only they can know: whether a box's
// text is a number, whether the folders typed exist on this machine.

#include "engine/criteria/EntryFilters.h"
#include "engine/criteria/RunRequest.h"
#include "engine/criteria/SearchCriteria.h"
#include "engine/match/TextMatcher.h"

#include <cstddef>
#include <memory>
#include <string>

// The field of the criteria that a refusal is about.
enum class SearchField { None, Path, Text, ReplaceText, Size, Time };

struct SearchRefusal {
    unsigned string_id = 0;   // of the message (StringIds.h); 0: no refusal
    SearchField field = SearchField::None;
    size_t position = 0;      // in the field's text, where the fault is
    // What the message names: the engine's text of a pattern fault, or the
    // group that a replacement refers to and the pattern lacks.
    std::wstring detail;
};

// A search ready to run. Immutable once made and shared by every thread of
// its run (hand it over as shared_ptr<const>): a run keeps its own state.
struct CompiledSearch {
    SearchCriteria criteria;   // as given
    RunRequest request;        // as given
    SearchSettings settings;   // as given
    // The text to find: the typed text, or the characters of the hex bytes
    // through the ANSI code page; empty: no content test.
    std::wstring pattern;
    std::wstring replacement;  // the same for replace_text; empty without a pattern
    bool case_sensitive = false;  // a hex search always is
    // The pattern's matcher, shared by the run's threads; null for a
    // regular expression (its handler compiles it) and without a pattern.
    std::shared_ptr<const ITextMatcher> matcher;
    EntryFilters filters;      // one for each criterion that is set

    bool SearchesContent() const { return !pattern.empty(); }
};

struct CompileResult {
    std::shared_ptr<const CompiledSearch> search;  // null when refused
    SearchRefusal refusal;
};

CompileResult CompileSearch(const SearchCriteria& criteria, const RunRequest& request,
                            const SearchSettings& settings);
