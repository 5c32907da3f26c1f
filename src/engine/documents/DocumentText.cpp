/*
 * Tells from a file name whether it is a document with readable text, and reads that text as one
 * wide string. ReadDocumentText lets CDocumentParts unpack the zip and then collect the lines, and
 * translates each outcome into a status. When an Office file turns out not to be a zip, its first
 * bytes decide between encrypted and damaged.
 */
#include "engine/documents/DocumentText.h"

#include "base/UniqueHandle.h"
#include "engine/read/LongPath.h"
#include "engine/documents/DocumentParts.h"
#include "engine/read/Utf8Text.h"
#include "engine/documents/XmlText.h"

#include <tinyxml2.h>

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace {

struct KindByExtension {
    const wchar_t* extension;
    DocumentKind kind;
};

constexpr KindByExtension kExtensions[] = {
    {L"docx", DocumentKind::Word},          {L"docm", DocumentKind::Word},
    {L"dotx", DocumentKind::Word},          {L"dotm", DocumentKind::Word},
    {L"xlsx", DocumentKind::Spreadsheet},   {L"xlsm", DocumentKind::Spreadsheet},
    {L"xltx", DocumentKind::Spreadsheet},   {L"xltm", DocumentKind::Spreadsheet},
    {L"pptx", DocumentKind::Presentation},  {L"pptm", DocumentKind::Presentation},
    {L"potx", DocumentKind::Presentation},  {L"ppsx", DocumentKind::Presentation},
    {L"odt", DocumentKind::OpenDocument},   {L"ods", DocumentKind::OpenDocument},
    {L"odp", DocumentKind::OpenDocument},   {L"ott", DocumentKind::OpenDocument},
    {L"ots", DocumentKind::OpenDocument},   {L"otp", DocumentKind::OpenDocument},
    {L"epub", DocumentKind::Epub},
};

// A password-protected Office document is an OLE compound file holding the
// encrypted package, not a zip.
bool IsCompoundFile(const std::wstring& path)
{
    // Sharing both reading and writing lets the test succeed while another program has the
    // document open for writing.
    const CUniqueHandle<FileHandleTraits> file(::CreateFileW(ToLongPathForm(path).c_str(), GENERIC_READ,
                                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                             OPEN_EXISTING, 0, nullptr));
    unsigned char head[8] = {};
    DWORD got = 0;
    // A file shorter than eight bytes fails here, as does one that cannot be opened; both then
    // count as damaged, not encrypted.
    const bool read = file.IsValid() && ::ReadFile(file.Get(), head, sizeof head, &got, nullptr) && got == sizeof head;
    static const unsigned char kMagic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    return read && std::equal(head, head + 8, kMagic);
}

} // namespace

std::optional<DocumentKind> DocumentKindOf(const std::wstring& name)
{
    const size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos)
        return std::nullopt;
    // What follows the last dot counts, in lower case: "Report.v2.DOCX" gives "docx". A name
    // ending in a dot gives an empty extension, which matches no entry.
    std::wstring extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](wchar_t c) { return wchar_t(std::towlower(c)); });
    for (const KindByExtension& k : kExtensions)
        if (extension == k.extension)
            return k.kind;
    return std::nullopt;
}

DocumentText ReadDocumentText(const std::wstring& path, DocumentKind kind, const ArchiveLimits& limits)
{
    DocumentText result;
    CDocumentParts parts;
    const PartsRead read = parts.Read(path, kind, limits, result.error);
    // Books are left out because the compound file is the form of protected Office documents.
    if (read == PartsRead::NotAZip && kind != DocumentKind::Epub && IsCompoundFile(path)) {
        result.status = DocumentStatus::Encrypted;
        result.error = L"encrypted";
        return result;
    }
    if (read != PartsRead::Read) {
        result.status = read == PartsRead::TooLarge ? DocumentStatus::TooLarge : DocumentStatus::Damaged;
        return result;
    }
    std::vector<std::string> lines;
    // The status is still Damaged, its default, and `error` was set on the way; lines gathered
    // before the failure are dropped with the vector.
    if (!parts.AppendLines(kind, lines, result.error))
        return result;
    result.status = DocumentStatus::Text;
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    // Converted once, after joining, since the parts deliver UTF-8.
    result.text = WideFromUtf8(text);
    return result;
}
