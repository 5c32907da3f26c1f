#include "page/FileViewText.h"

#include "engine/read/TextFileReader.h"

#include <algorithm>
#include <cwctype>

bool CFileViewText::Load(const std::wstring& path, const SearchCriteria& criteria)
{
    CTextFileReader::OpenOptions options;
    // As the content pass opens it: otherwise a UTF-8 file without a mark
    // shows as ANSI text and the match positions land on other characters.
    options.default_encoding = criteria.unicode ? ENCODING_UTF16LE : ENCODING_ANSI;
    options.detect_utf8 = !criteria.binary;
    options.null_test = false;
    CTextFileReader reader;
    if (!reader.Open(path, options))
        return false;
    std::wstring text;
    if (!reader.ReadAll(text))
        return false;
    Assign(text);
    return true;
}

void CFileViewText::Assign(const std::wstring& fileText)
{
    m_text.clear();
    m_bareLineFeeds.clear();
    m_text.reserve(fileText.size() + fileText.size() / 32);
    for (size_t i = 0; i < fileText.size(); ++i) {
        wchar_t c = fileText[i];
        if (c == L'\n' && (i == 0 || fileText[i - 1] != L'\r')) {
            m_bareLineFeeds.push_back(static_cast<int64_t>(i));
            m_text += L'\r';
        } else if (c != L'\r' && c != L'\n' && !std::iswprint(static_cast<wint_t>(c))) {
            c = L'?';
        }
        m_text += c;
    }
}

int CFileViewText::ViewPosition(int64_t position) const
{
    // The CR put before a bare LF at the position itself comes before it.
    auto before = std::lower_bound(m_bareLineFeeds.begin(), m_bareLineFeeds.end(), position);
    return static_cast<int>(position + (before - m_bareLineFeeds.begin()));
}
