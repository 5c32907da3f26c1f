#pragma once
// The shell's registered clipboard formats of a file transfer, registered
// once per process on first use.

#include <windows.h>

// "Preferred DropEffect": what the source asks the target to do (a cut asks for a move).
CLIPFORMAT PreferredDropEffectFormat();
// "Performed DropEffect": what the target did.
CLIPFORMAT PerformedDropEffectFormat();
// "Paste Succeeded": the target finished a paste; DROPEFFECT_MOVE asks the source to delete its files.
CLIPFORMAT PasteSucceededFormat();
