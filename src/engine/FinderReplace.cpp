// The replacement of a found file in a replace run, outside the content lock:
// a replacement may take long, and the previews of other pages must not wait.

#include "engine/Finder.h"

#include "engine/ContentPass.h"
#include "engine/FileHandlerFactory.h"
#include "engine/TextReplacer.h"

// False when the run was stopped during the replacement: the record is then
// dropped, and the file was left as it was.
bool CFinder::Replace(FileFindResult& record, const std::wstring& longPath)
{
    CTextReplacer* handler = m_factory->GetReplacer(m_params.reg_exp);
    if (handler == nullptr) {
        record.replace_count = -1;
        return true;
    }
    handler->SetBackup(m_params.backup);
    handler->SetReplacement(m_params.replace_text);
    const bool replaced = ProcessFile(PassParams(longPath), &record.matches, *handler);
    if (handler->IsStopped()) {
        m_walkStopped = true;
        return false;
    }
    record.replace_count = replaced ? static_cast<int>(record.matches.size()) : -1;
    if (!replaced) record.matches.clear();
    return true;
}
