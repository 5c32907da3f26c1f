/*
 * Opens the reader first; the pattern is compiled only after that succeeds.
 */
#include "engine/RegexpTextFinder.h"

bool CRegexpTextFinder::Open()
{
    if (!OpenReader()) return false;
    Compile(m_run.pattern, m_run.case_sensitive);
    return true;
}
