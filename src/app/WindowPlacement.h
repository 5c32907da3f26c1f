#pragma once
// Where a stored window rectangle may go: on the screen it is nearest to,
// within the part of it that the taskbar leaves (its work area). A
// rectangle stored on a larger screen, or on a monitor since removed, would
// otherwise open too big or out of reach.

#include <windows.h>

// The rectangle made to fit into work: no wider or higher than work, then
// moved, keeping its size, until every edge is inside.
RECT ClampToWorkArea(const RECT& stored, const RECT& work);

// The work area of the monitor nearest to rect (the primary monitor's when
// the platform names none).
RECT NearestWorkArea(const RECT& rect);
