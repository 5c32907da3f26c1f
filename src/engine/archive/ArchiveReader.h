#pragma once
// Reads an archive, or a single compressed file, entry by entry and never
// unpacks it anywhere: an entry's bytes come block by block straight out of
// the container. An entry that is itself a container is read the same way
// through the outer entry's stream, to a depth the limits set.
//
// Bad input never stops the caller: a damaged header ends the entries with
// EntryRead::Damaged (the entries before it were given), an encrypted entry
// or one that unpacks past the limits ends that entry's data with its own
// answer, and Error() says what the library said.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct archive;

struct ArchiveLimits {
    // An entry's data stops with DataRead::TooLarge past either limit: a
    // small entry that unpacks to terabytes is a bomb, not a text to search.
    int64_t max_entry_bytes = int64_t(4) << 30;
    int64_t max_ratio = 1000;  // unpacked bytes per packed byte
    int max_depth = 3;         // containers inside containers, the outermost being 1
};

enum class ArchiveEntryKind { File, Folder, Other };

struct ArchiveEntry {
    std::wstring name;      // as stored, with "\" between its parts
    int64_t size = -1;      // -1 when the container does not say
    FILETIME modified{};    // zero when the container does not say
    ArchiveEntryKind kind = ArchiveEntryKind::File;
    bool encrypted = false;
};

enum class EntryRead { Entry, End, Damaged };

// Why a container did not open. `plain` says the bytes are no container at
// all (a text that happens to start like one), to be read as they are.
struct ArchiveOpenError {
    bool plain = false;
    std::wstring text;
};
enum class DataRead { Data, End, Encrypted, TooLarge, Damaged };

class CArchiveReader {
public:
    ~CArchiveReader();
    CArchiveReader(const CArchiveReader&) = delete;
    CArchiveReader& operator=(const CArchiveReader&) = delete;

    // Null when the file is no container, is damaged from its start or
    // cannot be opened; then `error` says which.
    static std::unique_ptr<CArchiveReader> OpenFile(const std::wstring& path, const ArchiveLimits& limits,
                                                    ArchiveOpenError& error);
    // A container in the current entry of `outer`, named `name`; `outer`
    // must outlive the reader and is read only through it from now on. Null
    // past the depth limit (`error` says so), or as OpenFile.
    static std::unique_ptr<CArchiveReader> OpenNested(CArchiveReader& outer, const std::wstring& name,
                                                      ArchiveOpenError& error);

    EntryRead Next(ArchiveEntry& entry);
    // The next block of the current entry, valid until the next call.
    DataRead Read(const uint8_t*& data, size_t& size);

    // A single compressed file has one entry, named after the file without
    // its compression's extension.
    bool IsSingleStream() const { return m_singleStream; }
    int Depth() const { return m_depth; }
    std::wstring Error() const;

private:
    CArchiveReader(const ArchiveLimits& limits, int depth);
    bool Open(const std::wstring& name, ArchiveOpenError& error);
    EntryRead ReadHeader();
    int64_t PackedBytes() const;
    static ptrdiff_t ReadOuter(struct archive*, void* self, const void** buffer);

    struct ArchiveFree {
        void operator()(struct archive* a) const;
    };
    std::unique_ptr<struct archive, ArchiveFree> m_archive;
    ArchiveLimits m_limits;
    int m_depth;
    CArchiveReader* m_outer = nullptr;
    bool m_singleStream = false;
    std::wstring m_streamName;
    // The current entry's unpacked bytes, and the packed bytes read when it began.
    int64_t m_entryBytes = 0;
    int64_t m_entryPackedStart = 0;
    // Where the next block starts: a sparse entry's holes read as zeros.
    int64_t m_entryOffset = 0;
    bool m_entryEncrypted = false;
    ArchiveEntry m_entry;
    // The first header, read on opening to tell a container from plain bytes.
    bool m_headerPending = false;
    EntryRead m_pendingRead = EntryRead::End;
    // A block that follows a hole, given after the hole's zeros.
    const uint8_t* m_heldBlock = nullptr;
    size_t m_heldSize = 0;
    int64_t m_heldOffset = 0;
    std::vector<uint8_t> m_zeros;
};
