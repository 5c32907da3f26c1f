#pragma once
// Chooses the handler that searches or replaces the content of a file. A
// finder owns one factory and asks it once per candidate file, on its worker
// thread only. The handlers returned belong to the factory and are reused for
// every later file; the caller uses one until its next request.

#include <string>

class CTextFinder;
class CTextReplacer;

class IFileHandlerFactory {
public:
    virtual ~IFileHandlerFactory() = default;
    // The handler for a content test or a match build of a file with this
    // extension (without the dot, any case), a regular-expression one when
    // regular is set; null when files of that extension are not searched.
    virtual CTextFinder* GetFinder(const std::wstring& extension, bool regular) = 0;
    // The handler that replaces; the extension was decided by the content test.
    virtual CTextReplacer* GetReplacer(bool regular) = 0;
};
