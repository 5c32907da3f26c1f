#pragma once
// One journal file, checked whole before anyone acts on it. Its first
// record is a header of a fixed length: the journal's kind (a name of its
// own), the format, the number of records after it and a checksum (CRC-32)
// of their bytes. Each record is appended first and counted in the header
// second, and what the record names is done only after both: so the records
// beyond the count are notes of steps that never happened, from a process
// that ended between the two writes, and they are dropped. Fewer records
// than the count, a checksum that differs, a record of an unknown kind or a
// file that does not begin with the header of its kind is a damaged or a
// foreign file, which no one may act on.
//
// Journals written before the header existed hold only records; one is
// taken as it is when every record is whole and of a kind it may hold, and
// it goes on without a header.
//
// One file, one thread; the handle is held without sharing.

#include "base/UniqueHandle.h"
#include "engine/journal/JournalRecords.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class JournalCheck {
    Sound,      // the header's records, whole and checked
    Old,        // a journal from before the header, every record whole
    Missing,    // no file
    InUse,      // another run or undo holds it
    Unopened,   // the file is there but cannot be opened (Error() says why)
    Empty,      // no byte at all: a process that ended right after making it
    Refused,    // damaged or not a journal of this kind
};

class CJournalFile {
public:
    // Whether a record may stand in a journal of this kind: its letter and
    // its number of fields.
    using RecordTest = std::function<bool(const JournalRecord& record)>;

    // A new file at path (CREATE_NEW or CREATE_ALWAYS) holding only its
    // header; kind names the journal's kind in the header.
    bool Create(const std::wstring& path, const std::wstring& kind, DWORD disposition);
    // Opens path without sharing (access: GENERIC_READ, with GENERIC_WRITE
    // to append, with DELETE to delete it), reads it whole and checks it.
    // records receive the counted records, or every record of an old journal.
    JournalCheck Open(const std::wstring& path, const std::wstring& kind, DWORD access, const RecordTest& test,
                      std::vector<JournalRecord>& records);
    // A journal from before the header may end in a record cut short by the
    // end of its process, which is then not read (for the crash journal,
    // whose records each came before their step). Set before Open.
    void AcceptCutOldRecord(bool accept) { m_acceptCut = accept; }
    // Appends one record and counts it; false when either write failed (the
    // record is then not counted, and what it names must not be done).
    bool Append(wchar_t kind, const std::vector<std::wstring>& fields);
    bool IsOpen() const { return m_file.IsValid(); }
    // The platform's error of the Create, Open or Append that failed.
    DWORD Error() const { return m_error; }
    // The file goes when its handle is closed.
    void DeleteOnClose();
    void Close() { m_file.Reset(); }

private:
    bool WriteAt(int64_t offset, const std::wstring& text);
    std::wstring Header() const;
    JournalCheck Check(const std::wstring& text, const std::wstring& kind, const RecordTest& test,
                       std::vector<JournalRecord>& records);

    CFileHandle m_file;
    std::wstring m_kind;
    bool m_old = false;          // appended to as an old journal: no header
    bool m_acceptCut = false;
    uint32_t m_count = 0;        // records after the header
    uint32_t m_checksum = 0;     // CRC-32 of their bytes
    int64_t m_end = 0;           // where the next record goes
    DWORD m_error = 0;
};

// The CRC-32 (the polynomial of zip and PNG) of size bytes after a running
// value (0 to begin).
uint32_t Crc32(uint32_t running, const void* data, size_t size);
