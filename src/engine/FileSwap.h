#pragma once
// Puts a finished temporary file in the place of the file it was made from,
// in one ReplaceFileW, optionally keeping the old file as a numbered backup.
// A read-only file is made writable for the exchange and read-only again
// afterwards, whether or not the exchange succeeds. The new file gets the
// old one's attributes and creation time back (Wine's ReplaceFileW drops
// both; setting them again is harmless on Windows).

#include <windows.h>

#include <string>

class CFileSwap {
public:
    enum class Outcome {
        Swapped,         // the temporary file is now the file
        FailedIntact,    // the file is as it was; the temporary file may go
        FailedKeepTemp,  // the platform left things half done: keep the temporary file
    };

    // Remembers the attributes and creation time of path before the pass.
    bool Capture(const std::wstring& path);
    Outcome Swap(const std::wstring& tempName, bool backup);
    // Why the last Swap failed, for debugging; never shown to the user.
    const char* Diagnostic() const { return m_diagnostic; }

    // The backup name for path: path + ".bak", or path + "(n).bak" for the
    // first n from 2 to 99 that no file takes. False when all are taken.
    static bool FreeBackupName(const std::wstring& path, std::wstring& name);
    // A free name path + "(n).tmp" for the old file while no backup is wanted.
    static bool FreeAsideName(const std::wstring& path, std::wstring& name);

private:
    Outcome Replace(const std::wstring& tempName, const std::wstring& backupName);
    Outcome ReplaceReadOnly(const std::wstring& tempName, const std::wstring& backupName);
    Outcome Failed(const std::wstring& backupName);
    void RestoreMetadata();

    std::wstring m_path;
    DWORD m_attributes = 0;
    FILETIME m_created = {};
    const char* m_diagnostic = "";
};
