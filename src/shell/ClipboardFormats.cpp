/*
 * RegisterClipboardFormatW gives the same number for the same name in every process, which lets
 * source and target agree; each function-local static keeps its number for later calls.
 */
#include "shell/ClipboardFormats.h"

#include <shlobj.h>

namespace {

CLIPFORMAT Register(const wchar_t* name)
{
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(name));
}

}  // namespace

CLIPFORMAT PreferredDropEffectFormat()
{
    static const CLIPFORMAT format = Register(CFSTR_PREFERREDDROPEFFECT);
    return format;
}

CLIPFORMAT PerformedDropEffectFormat()
{
    static const CLIPFORMAT format = Register(CFSTR_PERFORMEDDROPEFFECT);
    return format;
}

CLIPFORMAT PasteSucceededFormat()
{
    static const CLIPFORMAT format = Register(CFSTR_PASTESUCCEEDED);
    return format;
}
