#include "engine/replace/RegexpTextReplacer.h"

bool CRegexpTextReplacer::Open()
{
    // Before anything is opened: a failed Open is not closed.
    Compile(m_run.pattern, m_run.case_sensitive);
    ClearCaptures();
    std::wstring missing;
    // The run's start refuses a missing group; a pattern that fails to
    // compile matches nothing, as without captures.
    if (Captures() && !UseCaptures(Replacement(), missing) && !missing.empty()) {
        SetResult(FindResultKind::Error, FindReason::ErrorInternal, 0);
        return false;
    }
    return OpenOutput();
}

const std::wstring* CRegexpTextReplacer::HitReplacement(size_t index) const
{
    if (!HasCaptures()) return nullptr;
    return index < Expansions().size() ? &Expansions()[index] : nullptr;
}
