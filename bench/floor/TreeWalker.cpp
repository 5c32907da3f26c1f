/*
 * Walks a folder tree, does one chosen action on each file and adds up counts. WalkFolder and
 * VisitEntry call each other down the tree; a file goes to the sink if one is set, else to
 * VisitFile, which picks the method for the action. VisitFile can also be called directly, and
 * then counting the file or its failure is up to the caller. The methods share the buffers and
 * counts without a lock, so a walker serves one thread at a time.
 */
#include "TreeWalker.h"

#include "base/UniqueHandle.h"

#include <cstdio>
#include <cwchar>
#include <memory>

namespace {

constexpr DWORD kReadSize = 64 * 1024;
constexpr std::size_t kCrtBlock = 1024;

// Walking into "." would recurse without end, and ".." would climb out of the tree. A name such as
// ".git" is not caught, as its second character is neither the end nor a dot.
bool IsDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

HANDLE OpenForReading(const std::wstring& path)
{
    // Sharing everything lets files open that others hold for writing or deleting, as long as
    // those others share reading.
    return ::CreateFileW(path.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

struct StreamCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

CTreeWalker::CTreeWalker(Action action)
    : m_action(action), m_buffer(kReadSize), m_text(kReadSize)
{
    // Manual-reset and unsignalled, and nothing in the class sets it, so the waits on it time out
    // at once.
    if (m_action == Action::PollRead)
        m_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

CTreeWalker::~CTreeWalker()
{
    if (m_event)
        ::CloseHandle(m_event);
}

void CTreeWalker::WalkFolder(const std::wstring& path)
{
    WIN32_FIND_DATAW data;
    CFindHandle find(::FindFirstFileW((path + L"\\*").c_str(), &data));
    // A folder that cannot be listed counts as a failure, not as a folder, and the walk goes on
    // with its siblings.
    if (!find.IsValid()) {
        ++m_counts.failures;
        return;
    }
    ++m_counts.folders;
    // FindFirstFileW has already filled in the first entry, so the body runs before the next one
    // is fetched. The find handle stays open during the recursion, one for each level.
    do {
        if (!IsDotEntry(data.cFileName))
            VisitEntry(path, data);
    } while (::FindNextFileW(find.Get(), &data));
}

void CTreeWalker::VisitEntry(const std::wstring& folder, const WIN32_FIND_DATAW& data)
{
    const std::wstring path = folder + L"\\" + data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // A linked folder can lead back to a parent: listed, never entered.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            WalkFolder(path);
        return;
    }
    ++m_counts.files;
    if (m_sink) {
        m_sink(path);
        return;
    }
    if (m_action != Action::List && !VisitFile(path))
        ++m_counts.failures;
}

bool CTreeWalker::VisitFile(const std::wstring& path)
{
    switch (m_action) {
    case Action::List: return true;
    case Action::Open: return OpenOnly(path);
    case Action::CrtRead: return ReadThroughCrt(path);
    case Action::PollRead:
        // Both waits normally run, since the first one times out; a signalled event would skip the
        // file.
        if (::WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0 ||
            ::WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0)
            return false;
        return ReadWhole(path);
    case Action::OffsetRead: return ReadAtOffsets(path);
    case Action::Read:
    case Action::Decode: return ReadWhole(path);
    }
    return false;
}

bool CTreeWalker::OpenOnly(const std::wstring& path)
{
    CFileHandle file(OpenForReading(path));
    return file.IsValid();
}

bool CTreeWalker::ReadWhole(const std::wstring& path)
{
    CFileHandle file(OpenForReading(path));
    if (!file.IsValid())
        return false;
    // A short read of a disk file is its end: no further call to learn that.
    DWORD got = kReadSize;
    // Starting with got at kReadSize lets the first read happen. A file of 150000 bytes takes
    // three reads: 65536, 65536 and 18928, which ends the loop. One of exactly 65536 bytes needs a
    // second read that gives 0.
    while (got == kReadSize && ::ReadFile(file.Get(), m_buffer.data(), kReadSize, &got, nullptr)) {
        m_counts.bytes += got;
        if (m_action == Action::Decode)
            Decode(got);
    }
    return true;
}

// Reads until a read returns nothing, each at its offset: what a reader that
// may seek back for context does.
bool CTreeWalker::ReadAtOffsets(const std::wstring& path)
{
    CFileHandle file(OpenForReading(path));
    if (!file.IsValid())
        return false;
    std::uint64_t offset = 0;
    DWORD got = 0;
    do {
        OVERLAPPED at = {};
        // The structure takes the position as two 32-bit halves: 0x100010000 becomes 0x10000 with
        // 1 in OffsetHigh.
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        // With an OVERLAPPED on a synchronous handle, a read at the end of the file fails with
        // ERROR_HANDLE_EOF, so this break is the usual way out.
        if (!::ReadFile(file.Get(), m_buffer.data(), kReadSize, &got, &at))
            break;
        offset += got;
        m_counts.bytes += got;
    } while (got > 0);
    return true;
}

bool CTreeWalker::ReadThroughCrt(const std::wstring& path)
{
    std::unique_ptr<std::FILE, StreamCloser> file(::_wfopen(path.c_str(), L"rb"));
    if (!file)
        return false;
    std::size_t got = 0;
    while ((got = std::fread(m_buffer.data(), 1, kCrtBlock, file.get())) > 0)
        m_counts.bytes += got;
    return true;
}

// The code page's decoding and a scan for a character that never occurs:
// what any search of ANSI text has to pay at least.
void CTreeWalker::Decode(DWORD size)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, m_buffer.data(), static_cast<int>(size),
                                             m_text.data(), static_cast<int>(m_text.size()));
    const wchar_t* at = m_text.data();
    const wchar_t* end = at + length;
    // The length left shrinks as at moves past each hit; at the end it is 0 and wmemchr returns
    // null. An empty block stops the same way at once.
    while ((at = std::wmemchr(at, L'\x01', static_cast<std::size_t>(end - at))) != nullptr) {
        ++m_counts.hits;
        ++at;
    }
}
