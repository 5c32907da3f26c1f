#pragma once
// The one factory of a finder: decides from a file's extension whether its
// content is searched, and hands out the finder's handlers, each made at its
// first request and reused for every later file of the finder.

#include "engine/records/FileHandlerConfig.h"
#include "engine/walk/IFileHandlerFactory.h"

#include <windows.h>

#include <atomic>
#include <memory>

class CRegexpTextFinder;
class CRegexpTextReplacer;

class CFileHandlerFactory : public IFileHandlerFactory {
public:
    // stopEvent and stopFlag are the finder's; borrowed, given to every handler.
    explicit CFileHandlerFactory(HANDLE stopEvent, const std::atomic<bool>* stopFlag = nullptr);
    ~CFileHandlerFactory() override;

    // The configuration read by every later request. Set while no run uses
    // the factory.
    void SetConfig(const FileHandlerConfig& config) { m_config = config; }
    // Bytes that every later handler reads at a time (0: the reader's own).
    void SetReadBlockBytes(size_t bytes) { m_readBlockBytes = bytes; }
    const FileHandlerConfig& Config() const { return m_config; }

    CTextFinder* GetFinder(const std::wstring& extension, bool regular) override;
    CTextReplacer* GetReplacer(bool regular) override;

    // 0 when the extension is in the skip list in force; else its table
    // entry, else the "*" entry, else 0.
    int HandlerNumber(const std::wstring& extension) const;

private:
    template <typename Handler>
    Handler* Prepared(std::unique_ptr<Handler>& handler);

    HANDLE m_stopEvent;
    const std::atomic<bool>* m_stopFlag;
    FileHandlerConfig m_config;
    size_t m_readBlockBytes = 0;
    std::unique_ptr<CTextFinder> m_textFinder;
    std::unique_ptr<CRegexpTextFinder> m_regexpFinder;
    std::unique_ptr<CTextReplacer> m_textReplacer;
    std::unique_ptr<CRegexpTextReplacer> m_regexpReplacer;
};
