/*
 * Buffers new content in memory and passes it to an exclusively created file in large writes. The
 * calls go Create, Write as often as needed, Finish, then Release if the file was renamed away or
 * Discard if not. The first failed write sticks: later writes and Finish fail too, until the next
 * Create resets the state.
 */
#include "engine/replace/TempFileWriter.h"

namespace {

constexpr size_t kWriteBytes = 256 * 1024;

}  // namespace

bool CTempFileWriter::Create(const std::wstring& target, const NameNote& note)
{
    // A file left from an earlier Create is deleted here unless Release made the writer forget it.
    Discard();
    m_failed = false;
    m_noteFailed = false;
    m_error = 0;
    m_buffer.clear();
    for (int n = 1; n <= 99; ++n) {
        const std::wstring name = n == 1 ? target + L".tmp" : target + L"(" + std::to_wstring(n) + L").tmp";
        // A name that is taken is never noted: the journal would have the
        // next run delete a file that is not ours.
        if (note && ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) {
            m_error = ERROR_FILE_EXISTS;
            continue;
        }
        if (note && !note(name, true)) {
            m_noteFailed = true;
            m_error = ::GetLastError();
            return false;
        }
        // CREATE_NEW settles the race: a file that appeared under the name since the test above
        // makes the call fail instead of being overwritten.
        m_file.Reset(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
        if (m_file.IsValid()) {
            m_name = name;
            return true;
        }
        // Saved before the note is called again, since that call may change the last error.
        const DWORD error = ::GetLastError();
        m_error = error;
        if (note) note(name, false);
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) break;
    }
    return false;
}

bool CTempFileWriter::WriteOut(const char* data, size_t size)
{
    while (size > 0 && !m_failed) {
        // WriteFile takes a 32-bit count, so larger data goes out in pieces of at most 1 GiB.
        const DWORD ask = static_cast<DWORD>(size < (1u << 30) ? size : (1u << 30));
        DWORD written = 0;
        const bool called = ::WriteFile(m_file.Get(), data, ask, &written, nullptr) != FALSE;
        if (!called || written != ask) {
            m_failed = true;
            m_error = called ? ERROR_DISK_FULL : ::GetLastError();   // a short write: the disk is full
        }
        data += written;
        size -= written;
    }
    return !m_failed;
}

bool CTempFileWriter::Write(const std::string& bytes)
{
    if (m_failed || !m_file.IsValid()) return false;
    // With 200 KiB buffered, another 100 KiB would pass the 256 KiB limit: the buffer is written
    // first, which keeps the order, and the 100 KiB start a new one. A piece above the limit skips
    // the buffer.
    if (m_buffer.size() + bytes.size() > kWriteBytes) {
        if (!WriteOut(m_buffer.data(), m_buffer.size())) return false;
        m_buffer.clear();
        if (bytes.size() > kWriteBytes) return WriteOut(bytes.data(), bytes.size());
    }
    m_buffer += bytes;
    return true;
}

bool CTempFileWriter::Finish()
{
    if (!m_file.IsValid()) return false;
    bool ok = !m_failed && WriteOut(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    // The new content must be on the disk before it takes the file's place.
    if (!::FlushFileBuffers(m_file.Get()) && ok) {
        ok = false;
        m_error = ::GetLastError();
    }
    // Closed even after a failure, but only the first error is kept. The name stays, so Discard
    // can still delete the file.
    if (!m_file.Close() && ok) {
        ok = false;
        m_error = ::GetLastError();
    }
    m_failed = !ok;
    return ok;
}

bool CTempFileWriter::Discard()
{
    // The handle goes first: the file was opened without sharing, so it could not be deleted while
    // open.
    m_file.Reset();
    m_buffer.clear();
    if (m_name.empty()) return true;
    const bool deleted = ::DeleteFileW(m_name.c_str()) != FALSE || ::GetLastError() == ERROR_FILE_NOT_FOUND;
    m_name.clear();
    return deleted;
}
