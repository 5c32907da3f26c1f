/*
 * The lowered extension is looked up in the skip list, then in the handler table, and only the
 * text handler's number yields a finder; replacers are handed out without that check. Each request
 * passes the stop signals and block size again, so a size set between runs also reaches handlers
 * made earlier.
 */
#include "engine/walk/FileHandlerFactory.h"

#include "engine/read/LowerCaseTable.h"
#include "engine/match/RegexpTextFinder.h"
#include "engine/replace/RegexpTextReplacer.h"
#include "engine/match/TextFinder.h"
#include "engine/replace/TextReplacer.h"

#include <algorithm>

CFileHandlerFactory::CFileHandlerFactory(HANDLE stopEvent, const std::atomic<bool>* stopFlag)
    : m_stopEvent(stopEvent), m_stopFlag(stopFlag)
{
}

// Defined here, where the handler types that the header only declares are complete, as unique_ptr
// needs to delete them.
CFileHandlerFactory::~CFileHandlerFactory() = default;

int CFileHandlerFactory::HandlerNumber(const std::wstring& extension) const
{
    const std::wstring lowered = CLowerCaseTable::Instance().Lower(extension);
    const auto& skip = m_config.skip_extensions;
    if (m_config.ignore_files && skip != nullptr && std::find(skip->begin(), skip->end(), lowered) != skip->end())
        return 0;
    auto entry = m_config.extension_handlers.find(lowered);
    // An extension's own entry wins over "*", even when its number is 0.
    if (entry == m_config.extension_handlers.end()) entry = m_config.extension_handlers.find(L"*");
    return entry != m_config.extension_handlers.end() ? entry->second : 0;
}

template <typename Handler>
Handler* CFileHandlerFactory::Prepared(std::unique_ptr<Handler>& handler)
{
    if (!handler) handler = std::make_unique<Handler>();
    handler->SetStopEvent(m_stopEvent);
    handler->SetStopFlag(m_stopFlag);
    handler->SetReadBlockBytes(m_readBlockBytes);
    return handler.get();
}

CTextFinder* CFileHandlerFactory::GetFinder(const std::wstring& extension, bool regular)
{
    if (HandlerNumber(extension) != FileHandlerConfig::kTextHandler) return nullptr;
    if (regular) return Prepared(m_regexpFinder);
    return Prepared(m_textFinder);
}

CTextReplacer* CFileHandlerFactory::GetReplacer(bool regular)
{
    if (regular) return Prepared(m_regexpReplacer);
    return Prepared(m_textReplacer);
}
