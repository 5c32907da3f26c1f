#pragma once
// Whole-file reads and crash-safe whole-file writes for the storage folder.
// Paths are wide throughout: the folder may lie under a user name that the
// ANSI code page cannot spell.

#include <windows.h>

#include <cstddef>
#include <string>

// Files past this size are not storage files we wrote; reading them is refused
// rather than letting a stray huge file exhaust memory at start-up.
constexpr size_t kMaxStorageFileBytes = 256u * 1024u * 1024u;

enum class StoredFileState {
    Missing,      // no file of that name
    Read,
    Unreadable,   // there, but it cannot be opened or read, or is too large
};

// Reads the whole file into bytes; bytes is empty unless it was read.
StoredFileState ReadStoredFile(const std::wstring& path, std::string& bytes,
                               size_t maxBytes = kMaxStorageFileBytes);

// The same, as a bool: false when the file is missing or unreadable.
bool ReadWholeFile(const std::wstring& path, std::string& bytes,
                   size_t maxBytes = kMaxStorageFileBytes);

// At most count bytes from the file's start (fewer when it is shorter);
// false when it cannot be opened or read.
bool ReadFileStart(const std::wstring& path, size_t count, std::string& bytes);

// The temporary file that WriteFileAtomically fills before it takes the
// place of path.
std::wstring TemporaryPathFor(const std::wstring& path);

// Writes bytes to a temporary file in the same folder, flushes it to disk and
// swaps it in with one call, so that a crash, a kill or a full disk never
// leaves a truncated file behind. False when any step failed; the old file,
// if there was one, is then untouched and the temporary file is removed.
// A file noted as unreadable (UnreadableFiles.h) is first set aside; while
// that is impossible, nothing is written and the result is false.
bool WriteFileAtomically(const std::wstring& path, const std::string& bytes);

// For tests: the call that closes the temporary file, where a failed
// write-back of its data can surface last. Null: CloseHandle.
using CloseHandleSeam = BOOL(WINAPI*)(HANDLE handle);
void SetTemporaryCloseSeam(CloseHandleSeam close);
