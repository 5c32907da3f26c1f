/*
 * Drives libarchive to list a container's entries and stream their bytes. OpenFile feeds the
 * library from a file through FileSource, while OpenNested feeds it from another reader's current
 * entry, so one Read at the inner level can pull blocks through each level outside it. Opening
 * already reads the first header to tell a container from plain bytes, and the first Next hands
 * that header out. After Next has given an entry, Read returns its blocks, fills sparse holes with
 * zeros and checks the limits against counters that ReadHeader resets.
 */
#include "engine/archive/ArchiveReader.h"

#include "base/UniqueHandle.h"
#include "engine/read/LongPath.h"
#include "engine/read/Utf8Text.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Size of one read from the container file, and also the largest run of zeros given for a hole at
// once.
constexpr size_t kBlockBytes = 64 * 1024;
// Below this many unpacked bytes an entry is never called a bomb: the
// library reads ahead, so a small entry may seem to come from no packed
// bytes at all.
constexpr int64_t kRatioFloorBytes = 64 * 1024;

// The container file, read through our own handle so that long paths and
// device names open as files, and seekable for the formats that read their
// index from the end (zip, 7z).
struct FileSource {
    CUniqueHandle<FileHandleTraits> file;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kBlockBytes);

    // The buffer is reused by each call, which the library allows: it needs a block only until it
    // asks for the next. At the end of the file ReadFile succeeds with 0 bytes, which the library
    // takes as the end.
    static la_ssize_t Read(struct archive*, void* self, const void** data)
    {
        auto* s = static_cast<FileSource*>(self);
        DWORD got = 0;
        if (!::ReadFile(s->file.Get(), s->buffer.data(), DWORD(s->buffer.size()), &got, nullptr))
            return -1;
        *data = s->buffer.data();
        return got;
    }
    // Returns the new absolute position, as the library expects, and not the distance moved.
    static la_int64_t Seek(struct archive*, void* self, la_int64_t offset, int whence)
    {
        auto* s = static_cast<FileSource*>(self);
        const DWORD method = whence == SEEK_SET ? FILE_BEGIN : whence == SEEK_CUR ? FILE_CURRENT : FILE_END;
        LARGE_INTEGER to{}, now{};
        to.QuadPart = offset;
        if (!::SetFilePointerEx(s->file.Get(), to, &now, method))
            return ARCHIVE_FATAL;
        return now.QuadPart;
    }
    // Answering 0 means nothing was skipped, and the library then reads through those bytes
    // instead.
    static la_int64_t Skip(struct archive* a, void* self, la_int64_t request)
    {
        return Seek(a, self, request, SEEK_CUR) < 0 ? 0 : request;
    }
    static int Close(struct archive*, void* self)
    {
        // Takes back the ownership that OpenFile released, closing the file and freeing the buffer
        // on return.
        std::unique_ptr<FileSource> owned(static_cast<FileSource*>(self));
        return ARCHIVE_OK;
    }
};

std::wstring LibraryError(struct archive* a)
{
    const char* text = a ? archive_error_string(a) : nullptr;
    if (!text || !*text)
        return L"the archive is damaged";
    // The length leaves out the terminator, so the wide string gets no null at its end. The first
    // conversion call only measures.
    const int length = int(std::strlen(text));
    std::wstring wide(size_t(::MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), int(wide.size()));
    return wide;
}

FILETIME ToFileTime(time_t seconds, long nanoseconds)
{
    // FILETIME counts 100 ns steps from 1601; the Unix epoch is 11,644,473,600 s later.
    const uint64_t ticks = (uint64_t(seconds) + 11644473600ULL) * 10000000ULL + uint64_t(nanoseconds / 100);
    return FILETIME{DWORD(ticks & 0xFFFFFFFF), DWORD(ticks >> 32)};
}

ArchiveEntryKind KindOf(struct archive_entry* e)
{
    switch (archive_entry_filetype(e)) {
    case AE_IFREG: return ArchiveEntryKind::File;
    case AE_IFDIR: return ArchiveEntryKind::Folder;
    default: return ArchiveEntryKind::Other;
    }
}

// Falls back to UTF-8 when the library has no wide form of the name; with neither, the name is
// empty. Slashes are turned before the trimming, which looks for "\" only: `docs/api/` becomes
// `docs\api`.
std::wstring EntryName(struct archive_entry* e)
{
    const wchar_t* wide = archive_entry_pathname_w(e);
    std::wstring name;
    if (wide) {
        name = wide;
    } else if (const char* utf8 = archive_entry_pathname_utf8(e)) {
        name = WideFromUtf8(utf8);
    }
    std::replace(name.begin(), name.end(), L'/', L'\\');
    while (!name.empty() && name.back() == L'\\')
        name.pop_back();
    return name;
}

// "kernel.c.gz" holds "kernel.c"; a name without such an ending keeps it.
std::wstring StreamName(const std::wstring& container)
{
    const size_t slash = container.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? container : container.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    // A dot in first place is part of the name, so `.gz` is kept rather than cut to nothing.
    if (dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace

void CArchiveReader::ArchiveFree::operator()(struct archive* a) const
{
    archive_read_free(a);
}

CArchiveReader::CArchiveReader(const ArchiveLimits& limits, int depth)
    : m_archive(archive_read_new()), m_limits(limits), m_depth(depth)
{
}

CArchiveReader::~CArchiveReader() = default;

std::unique_ptr<CArchiveReader> CArchiveReader::OpenFile(const std::wstring& path, const ArchiveLimits& limits,
                                                         ArchiveOpenError& error)
{
    auto source = std::make_unique<FileSource>();
    source->file.Reset(::CreateFileW(ToLongPathForm(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source->file.IsValid()) {
        error = ArchiveOpenError{false, L"the file cannot be opened"};
        return nullptr;
    }
    std::unique_ptr<CArchiveReader> reader(new CArchiveReader(limits, 1));
    struct archive* a = reader->m_archive.get();
    archive_read_set_read_callback(a, &FileSource::Read);
    archive_read_set_seek_callback(a, &FileSource::Seek);
    archive_read_set_skip_callback(a, &FileSource::Skip);
    archive_read_set_close_callback(a, &FileSource::Close);
    archive_read_set_callback_data(a, source.release());  // the close callback frees it
    // On failure the reader is destroyed here, and freeing its archive runs the close callback.
    if (!reader->Open(path, error))
        return nullptr;
    return reader;
}

std::unique_ptr<CArchiveReader> CArchiveReader::OpenNested(CArchiveReader& outer, const std::wstring& name,
                                                           ArchiveOpenError& error)
{
    // The outermost reader has depth 1, so with a limit of 3 a reader at depth 3 cannot open
    // another inside it.
    if (outer.m_depth >= outer.m_limits.max_depth) {
        error = ArchiveOpenError{false, L"archives nested too deep"};
        return nullptr;
    }
    std::unique_ptr<CArchiveReader> reader(new CArchiveReader(outer.m_limits, outer.m_depth + 1));
    reader->m_outer = &outer;
    struct archive* a = reader->m_archive.get();
    // Only a read callback is set, since an outer entry can only be read forward; formats that
    // must seek to their index cannot be read at this level.
    archive_read_set_read_callback(a, &CArchiveReader::ReadOuter);
    // The library keeps this raw pointer. It stays right when the unique_ptr is handed on, because
    // the reader itself does not move.
    archive_read_set_callback_data(a, reader.get());
    if (!reader->Open(name, error))
        return nullptr;
    return reader;
}

// The outer block stays valid until the outer reader is read again, which happens on the library's
// next request. An encrypted, oversized or damaged outer entry becomes a read error, so the outer
// limits hold for nested data too.
la_ssize_t CArchiveReader::ReadOuter(struct archive*, void* self, const void** buffer)
{
    CArchiveReader& outer = *static_cast<CArchiveReader*>(self)->m_outer;
    const uint8_t* data = nullptr;
    size_t size = 0;
    switch (outer.Read(data, size)) {
    case DataRead::Data: *buffer = data; return la_ssize_t(size);
    case DataRead::End: return 0;
    default: return -1;
    }
}

bool CArchiveReader::Open(const std::wstring& name, ArchiveOpenError& error)
{
    m_streamName = name;
    struct archive* a = m_archive.get();
    // Filters and formats must be registered before the open call, which picks among them by the
    // first bytes.
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    // Bids last: a compressed stream that holds no archive is its one entry.
    archive_read_support_format_raw(a);
    if (archive_read_open1(a) != ARCHIVE_OK) {
        error = ArchiveOpenError{false, LibraryError(a)};
        return false;
    }
    m_pendingRead = ReadHeader();
    // Keeps the header just read for Next; without this the first entry would be lost.
    m_headerPending = true;
    // The raw format accepts any bytes, so raw without a compression filter is just a plain file:
    // `notes.txt` ends here, while `notes.txt.gz` has a gzip filter and passes. End on the first
    // header is no error and leaves a container without entries.
    if (m_pendingRead == EntryRead::Entry && m_singleStream && archive_filter_code(a, 0) == ARCHIVE_FILTER_NONE) {
        error = ArchiveOpenError{true, L"not an archive"};
        return false;
    }
    // A container that fails on its first header was most likely never one
    // (a text that starts like a cpio header): its bytes are read as they are.
    if (m_pendingRead == EntryRead::Damaged) {
        error = ArchiveOpenError{true, LibraryError(a)};
        return false;
    }
    return true;
}

EntryRead CArchiveReader::ReadHeader()
{
    struct archive* a = m_archive.get();
    struct archive_entry* e = nullptr;
    const int status = archive_read_next_header(a, &e);
    if (status == ARCHIVE_EOF)
        return EntryRead::End;
    // The library's codes fall as they get worse, so a mere warning still gives a usable entry.
    if (status < ARCHIVE_WARN)
        return EntryRead::Damaged;
    m_singleStream = archive_format(a) == ARCHIVE_FORMAT_RAW;
    m_entry = ArchiveEntry{};
    m_entry.name = m_singleStream ? StreamName(m_streamName) : EntryName(e);
    m_entry.size = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
    if (archive_entry_mtime_is_set(e))
        m_entry.modified = ToFileTime(archive_entry_mtime(e), archive_entry_mtime_nsec(e));
    m_entry.kind = KindOf(e);
    m_entry.encrypted = archive_entry_is_data_encrypted(e) != 0;
    m_entryEncrypted = m_entry.encrypted;
    m_entryBytes = 0;
    m_entryOffset = 0;
    // A held block points into the library's memory for the previous entry and must not outlive
    // it.
    m_heldBlock = nullptr;
    m_entryPackedStart = PackedBytes();
    return EntryRead::Entry;
}

EntryRead CArchiveReader::Next(ArchiveEntry& entry)
{
    const EntryRead read = m_headerPending ? m_pendingRead : ReadHeader();
    m_headerPending = false;
    if (read == EntryRead::Entry)
        entry = m_entry;
    return read;
}

int64_t CArchiveReader::PackedBytes() const
{
    // Filter -1 is the one nearest the source, so this counts bytes as they come from the
    // container; for a nested reader those are the outer entry's unpacked bytes.
    return archive_filter_bytes(m_archive.get(), -1);
}

// A block that starts past the current offset is held back while zeros fill the gap, then given
// itself. With a block at 200,000 and the offset at 0, three calls give 65,536 zeros, the fourth
// 3,392 and the fifth the block.
DataRead CArchiveReader::Read(const uint8_t*& data, size_t& size)
{
    if (m_entryEncrypted)
        return DataRead::Encrypted;
    if (!m_heldBlock) {
        const void* block = nullptr;
        la_int64_t offset = 0;
        size_t length = 0;
        const int status = archive_read_data_block(m_archive.get(), &block, &length, &offset);
        // An unknown size of -1 never passes this test, so such an entry simply ends. The null
        // block is not held, so the next call asks the library again and comes back here until the
        // zeros reach the size.
        if (status == ARCHIVE_EOF && m_entry.size > m_entryOffset) {
            // a hole at the end: the zeros up to the size the entry says
            block = nullptr;
            length = 0;
            offset = m_entry.size;
        } else if (status == ARCHIVE_EOF) {
            return DataRead::End;
        } else if (status < ARCHIVE_WARN) {
            return DataRead::Damaged;
        }
        m_heldBlock = static_cast<const uint8_t*>(block);
        m_heldSize = length;
        m_heldOffset = offset;
    }
    if (m_heldOffset > m_entryOffset) {  // a hole of a sparse entry
        m_zeros.assign(size_t(std::min<int64_t>(m_heldOffset - m_entryOffset, int64_t(kBlockBytes))), 0);
        data = m_zeros.data();
        size = m_zeros.size();
    } else {
        data = m_heldBlock;
        size = m_heldSize;
        m_heldBlock = nullptr;
    }
    m_entryOffset += int64_t(size);
    m_entryBytes += int64_t(size);
    // Whole-number division lets a ratio between 1000 and 1001 pass: 1 MiB packed is refused once
    // 1001 MiB have come out. The count includes the current block, so the one that crosses a
    // limit is not given as Data.
    const int64_t packed = std::max<int64_t>(PackedBytes() - m_entryPackedStart, kRatioFloorBytes);
    if (m_entryBytes > m_limits.max_entry_bytes || m_entryBytes / packed > m_limits.max_ratio)
        return DataRead::TooLarge;
    return DataRead::Data;
}

std::wstring CArchiveReader::Error() const
{
    return LibraryError(m_archive.get());
}
