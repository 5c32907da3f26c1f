/*
 * Prepares the output first; if that fails, the pattern stays uncompiled.
 */
#include "engine/RegexpTextReplacer.h"

bool CRegexpTextReplacer::Open()
{
    if (!OpenOutput()) return false;
    Compile(m_run.pattern, m_run.case_sensitive);
    return true;
}
