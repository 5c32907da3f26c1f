#include "storage/StorageFile.h"

#include "base/UniqueHandle.h"
#include "storage/UnreadableFiles.h"

#include <windows.h>

#include <algorithm>

namespace {

// One ReadFile or WriteFile call moves at most this much: their sizes are DWORDs.
constexpr size_t kChunkBytes = 1u << 30;

CloseHandleSeam g_closeTemporary = ::CloseHandle;

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReadAll(HANDLE file, std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min(kChunkBytes, bytes.size() - done));
        DWORD got = 0;
        if (!::ReadFile(file, &bytes[done], want, &got, nullptr))
            return false;
        if (got == 0)
            break;   // the file shrank while we read it: keep what is there
        done += got;
    }
    bytes.resize(done);
    return true;
}

bool WriteAll(HANDLE file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min(kChunkBytes, bytes.size() - done));
        DWORD written = 0;
        // A full disk shows up here, as a failure or a short write.
        if (!::WriteFile(file, bytes.data() + done, want, &written, nullptr) || written != want)
            return false;
        done += written;
    }
    return true;
}

bool WriteTemporary(const std::wstring& tempPath, const std::string& bytes)
{
    CFileHandle file(::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    // Flushed before the swap: otherwise a power cut could leave the new name
    // pointing at data that never reached the disk.
    const bool written = WriteAll(file.Get(), bytes) && ::FlushFileBuffers(file.Get());
    // A file system that writes back late (a network share, for one) may
    // report the failure only at the close.
    const bool closed = g_closeTemporary(file.Release()) != FALSE;
    return written && closed;
}

bool MoveIntoPlace(const std::wstring& tempPath, const std::wstring& path)
{
    return ::MoveFileExW(tempPath.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

StoredFileState ReadStoredFile(const std::wstring& path, std::string& bytes, size_t maxBytes)
{
    bytes.clear();
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? StoredFileState::Missing
                                                                              : StoredFileState::Unreadable;
    }
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return StoredFileState::Unreadable;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    if (!ReadAll(file.Get(), bytes)) {
        bytes.clear();
        return StoredFileState::Unreadable;
    }
    return StoredFileState::Read;
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes, size_t maxBytes)
{
    return ReadStoredFile(path, bytes, maxBytes) == StoredFileState::Read;
}

bool ReadFileStart(const std::wstring& path, size_t count, std::string& bytes)
{
    bytes.clear();
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    bytes.resize(count);
    DWORD read = 0;
    if (!::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(count), &read, nullptr)) {
        bytes.clear();
        return false;
    }
    bytes.resize(read);
    return true;
}

void SetTemporaryCloseSeam(CloseHandleSeam close)
{
    g_closeTemporary = close ? close : ::CloseHandle;
}

std::wstring TemporaryPathFor(const std::wstring& path)
{
    return path + L".tmp";
}

bool WriteFileAtomically(const std::wstring& path, const std::string& bytes)
{
    if (!SetAsideBeforeWriting(path))
        return false;
    const std::wstring tempPath = TemporaryPathFor(path);
    if (!WriteTemporary(tempPath, bytes)) {
        ::DeleteFileW(tempPath.c_str());
        return false;
    }
    if (!Exists(path)) {
        if (MoveIntoPlace(tempPath, path))
            return true;
        ::DeleteFileW(tempPath.c_str());
        return false;
    }
    if (::ReplaceFileW(path.c_str(), tempPath.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr))
        return true;
    // ReplaceFileW may fail after it has already removed the old file (error
    // ERROR_UNABLE_TO_MOVE_REPLACEMENT): the new contents then exist only in
    // the temporary file, which must be moved in, not deleted.
    if (!Exists(path))
        return MoveIntoPlace(tempPath, path);
    ::DeleteFileW(tempPath.c_str());
    return false;
}
