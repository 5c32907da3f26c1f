/*
 * Compiles the pattern once the file is open, and uses a literal that matches need only to rule
 * files out.
 */
#include "engine/match/RegexpTextFinder.h"

bool CRegexpTextFinder::Open()
{
    if (!OpenReader()) return false;
    Compile(m_run.pattern, m_run.case_sensitive);
    return true;
}

CByteScan* CRegexpTextFinder::BytesScan()
{
    // Whole words is passed as true so that a found literal gives Undecided, never Hit.
    const bool decides = !RequiredLiteral().empty() &&
                         ByteScanner().Set(RequiredLiteral(), m_run.case_sensitive, true, m_run.null_test);
    return decides ? &ByteScanner() : nullptr;
}
