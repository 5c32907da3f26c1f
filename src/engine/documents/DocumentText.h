#pragma once
// The text of an office document or an e-book, in document order, one line
// per paragraph, cell or slide paragraph. The document is a zip of XML
// parts; it is read through the archive reader and never written.

#include "engine/archive/ArchiveReader.h"

#include <optional>
#include <string>

enum class DocumentKind {
    Word,           // docx, docm, dotx, dotm
    Spreadsheet,    // xlsx, xlsm, xltx, xltm: shared strings and inline cells
    Presentation,   // pptx, pptm, potx, ppsx: slides, each followed by its notes
    OpenDocument,   // odt, ods, odp and their templates
    Epub,
};

// By the name's extension; nullopt for any other file.
std::optional<DocumentKind> DocumentKindOf(const std::wstring& name);

enum class DocumentStatus {
    Text,
    Encrypted,   // a password-protected Office file is no zip but an encrypted package
    Damaged,     // not a zip, a part missing, or XML that is not well formed
    TooLarge,    // a part unpacks past the limits
};

struct DocumentText {
    DocumentStatus status = DocumentStatus::Damaged;
    std::wstring text;    // the lines, each ended by "\n"
    std::wstring error;   // what went wrong, for a status other than Text
};

DocumentText ReadDocumentText(const std::wstring& path, DocumentKind kind, const ArchiveLimits& limits);
