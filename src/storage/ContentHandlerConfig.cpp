/*
 * Picks the content handler for an extension, with the skip list taking precedence over the
 * handler table.
 */
#include "storage/ContentHandlerConfig.h"

#include "storage/LowerCase.h"

#include <algorithm>

int ContentHandlerConfig::HandlerNumber(const std::wstring& extension) const
{
    const std::wstring lowered = LowerCase(extension);
    // The list is searched with the lowered text, so its entries must be lower-case to match.
    if (ignore_files && skip_extensions != nullptr &&
        std::find(skip_extensions->begin(), skip_extensions->end(), lowered) != skip_extensions->end())
        return HANDLER_NONE;
    auto entry = extension_handlers.find(lowered);
    if (entry == extension_handlers.end())
        entry = extension_handlers.find(L"*");
    return entry != extension_handlers.end() ? entry->second : HANDLER_NONE;
}
