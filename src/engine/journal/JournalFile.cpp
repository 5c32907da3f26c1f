/*
 * Keeps a journal file of text records behind a header that holds their count and a running
 * checksum. Create starts a file and Open checks an existing one; both leave the handle, the end
 * position, the count and the checksum ready for Append. Append writes the record first and the
 * header second, so a record belongs to the journal once the header counts it. Files without a
 * header are still read, and are extended without one.
 */
#include "engine/journal/JournalFile.h"

#include <array>
#include <cwchar>

namespace {

constexpr wchar_t kHeaderKind = L'H';
const wchar_t kFormat[] = L"2";
// Also keeps the size within a DWORD, which Open needs to read the file in one call.
constexpr int64_t kLargestJournal = int64_t(256) << 20;

std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table = {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // One step of the bitwise CRC-32 with the reflected polynomial; eight steps give the table
        // entry for one byte value.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Demands the exact length and plain digits, hex in lower case, because wcstoul alone would also
// take leading spaces, signs and shorter numbers.
bool AllDigits(const std::wstring& text, size_t length, bool hex)
{
    if (text.size() != length) return false;
    for (wchar_t c : text)
        if (!(c >= L'0' && c <= L'9') && !(hex && c >= L'a' && c <= L'f')) return false;
    return true;
}

std::wstring Padded(uint32_t value, const wchar_t* format)
{
    // Room enough for both formats: the largest value, 4294967295, has ten digits.
    wchar_t text[16] = {};
    std::swprintf(text, 16, format, value);
    return text;
}

}  // namespace

uint32_t Crc32(uint32_t running, const void* data, size_t size)
{
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Undoes the final inversion of the previous call, so pieces can be chained: the result for
    // "ab" equals that for "b" started with the result for "a". A first call starts with 0.
    uint32_t c = running ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The count and checksum have fixed widths, so the header keeps its length as they change and can
// be rewritten in place without touching the first record.
std::wstring CJournalFile::Header() const
{
    return JournalRecordText(kHeaderKind, {m_kind, kFormat, Padded(m_count, L"%010u"), Padded(m_checksum, L"%08x")});
}

bool CJournalFile::WriteAt(int64_t offset, const std::wstring& text)
{
    // The offset travels with the call, so the write does not depend on the file pointer. It is
    // split into halves: 0x100000010 becomes 0x10 and a high part of 1.
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    DWORD written = 0;
    if (::WriteFile(m_file.Get(), text.data(), bytes, &written, &at) && written == bytes) return true;
    m_error = written == bytes ? ::GetLastError() : ERROR_DISK_FULL;
    if (m_error == 0) m_error = ERROR_WRITE_FAULT;
    return false;
}

bool CJournalFile::Create(const std::wstring& path, const std::wstring& kind, DWORD disposition)
{
    // No sharing: while the journal is open nobody else can open it. DELETE access is there for
    // DeleteOnClose, which would fail without it.
    m_file.Reset(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, disposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    m_error = m_file.IsValid() ? 0 : ::GetLastError();
    if (!m_file.IsValid()) return false;
    m_kind = kind;
    m_old = false;
    m_count = 0;
    m_checksum = 0;
    const std::wstring header = Header();
    m_end = static_cast<int64_t>(header.size() * sizeof(wchar_t));
    if (WriteAt(0, header)) return true;
    // A file without its header would be refused by every reader.
    DeleteOnClose();
    // Closing the handle carries out the deletion; m_error still tells why the header could not be
    // written.
    m_file.Reset();
    return false;
}

// Once the file is opened, the handle stays open whatever the check finds, so the caller can still
// act on a refused or empty file.
JournalCheck CJournalFile::Open(const std::wstring& path, const std::wstring& kind, DWORD access,
                                const RecordTest& test, std::vector<JournalRecord>& records)
{
    records.clear();
    m_kind = kind;
    m_file.Reset(::CreateFileW(path.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    m_error = m_file.IsValid() ? 0 : ::GetLastError();
    if (!m_file.IsValid()) {
        if (m_error == ERROR_FILE_NOT_FOUND || m_error == ERROR_PATH_NOT_FOUND) return JournalCheck::Missing;
        return m_error == ERROR_SHARING_VIOLATION ? JournalCheck::InUse : JournalCheck::Unopened;
    }
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(m_file.Get(), &size)) {
        m_error = ::GetLastError();
        return JournalCheck::Unopened;
    }
    // Returned before Check, which looks at the last character and so needs text that is not
    // empty.
    if (size.QuadPart == 0) return JournalCheck::Empty;
    if (size.QuadPart > kLargestJournal || size.QuadPart % sizeof(wchar_t) != 0)
        return JournalCheck::Refused;
    std::wstring text(static_cast<size_t>(size.QuadPart) / sizeof(wchar_t), L'\0');
    const DWORD bytes = static_cast<DWORD>(size.QuadPart);
    DWORD got = 0;
    OVERLAPPED start = {};
    if (!::ReadFile(m_file.Get(), &text[0], bytes, &got, &start) || got != bytes) {
        m_error = got == bytes ? ::GetLastError() : ERROR_HANDLE_EOF;
        return JournalCheck::Unopened;
    }
    const JournalCheck check = Check(text, kind, test, records);
    // Check adds records as it goes, before the checksum is compared; none of them may reach the
    // caller from a refused file.
    if (check == JournalCheck::Refused) records.clear();
    return check;
}

JournalCheck CJournalFile::Check(const std::wstring& text, const std::wstring& kind, const RecordTest& test,
                                 std::vector<JournalRecord>& records)
{
    const size_t headerEnd = text.find(L'\n');
    JournalRecord header;
    if (headerEnd != std::wstring::npos && ParseJournalRecord(text.substr(0, headerEnd), header) &&
        header.kind == kHeaderKind) {
        const std::vector<std::wstring>& f = header.fields;
        // A first line that is a header but does not fit is refused outright and not tried as a
        // file without one.
        if (f.size() != 4 || f[0] != kind || f[1] != kFormat || !AllDigits(f[2], 10, false) ||
            !AllDigits(f[3], 8, true))
            return JournalCheck::Refused;
        const uint32_t count = static_cast<uint32_t>(std::wcstoul(f[2].c_str(), nullptr, 10));
        const uint32_t checksum = static_cast<uint32_t>(std::wcstoul(f[3].c_str(), nullptr, 16));
        uint32_t running = 0;
        size_t at = headerEnd + 1;
        // Just the counted records are read. Text after them, such as a record whose header update
        // did not happen, is ignored.
        for (uint32_t n = 0; n < count; ++n) {
            const size_t end = text.find(L'\n', at);
            JournalRecord record;
            if (end == std::wstring::npos || !ParseJournalRecord(text.substr(at, end - at), record) || !test(record))
                return JournalCheck::Refused;
            // The line end is part of the checksum, as it is in Append: a record from 10 with its
            // line end at 14 covers 5 characters.
            running = Crc32(running, text.data() + at, (end + 1 - at) * sizeof(wchar_t));
            records.push_back(std::move(record));
            at = end + 1;
        }
        if (running != checksum) return JournalCheck::Refused;
        m_old = false;
        m_count = count;
        m_checksum = checksum;
        // The end of the last counted record, not of the file, so the next Append overwrites
        // whatever is left behind it.
        m_end = static_cast<int64_t>(at * sizeof(wchar_t));
        return JournalCheck::Sound;
    }
    // From before the header: whole records of known kinds, nothing else.
    if (text.back() != L'\n' && !m_acceptCut) return JournalCheck::Refused;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(L'\n', at);
        if (end == std::wstring::npos) break;   // cut short, where that may be
        JournalRecord record;
        // A header is valid in the first line alone; found later, it makes the file unfit.
        if (!ParseJournalRecord(text.substr(at, end - at), record) || record.kind == kHeaderKind || !test(record))
            return JournalCheck::Refused;
        records.push_back(std::move(record));
        at = end + 1;
    }
    // Not one whole record: nothing says the file is a journal at all.
    if (records.empty()) return JournalCheck::Refused;
    m_old = true;
    m_end = static_cast<int64_t>(text.size() * sizeof(wchar_t));
    return JournalCheck::Old;
}

bool CJournalFile::Append(wchar_t kind, const std::vector<std::wstring>& fields)
{
    if (!m_file.IsValid()) {
        m_error = ERROR_INVALID_HANDLE;
        return false;
    }
    // Written behind the counted records, where it does not count yet. If the program ends before
    // the header is rewritten, a journal of three records still reads as three, and the next
    // record takes the place of the fourth.
    const std::wstring record = JournalRecordText(kind, fields);
    if (!WriteAt(m_end, record)) return false;
    const int64_t bytes = static_cast<int64_t>(record.size() * sizeof(wchar_t));
    // A file without a header has no count to update, so the record is complete once written.
    if (m_old) {
        m_end += bytes;
        return true;
    }
    const uint32_t count = m_count;
    const uint32_t checksum = m_checksum;
    // Header builds its text from these members, so they have to change before the write and be
    // put back if it fails.
    m_count = count + 1;
    m_checksum = Crc32(checksum, record.data(), static_cast<size_t>(bytes));
    if (!WriteAt(0, Header())) {
        // Not counted: the next record goes in its place.
        m_count = count;
        m_checksum = checksum;
        return false;
    }
    // Moves on after both writes have succeeded; until then a retry uses the same place.
    m_end += bytes;
    return true;
}

// Marks the file for deletion when its handle closes; without an open file it does nothing. The
// handle needs DELETE access, which for a file from Open depends on the `access` passed there.
void CJournalFile::DeleteOnClose()
{
    FILE_DISPOSITION_INFO dispose = {TRUE};
    if (m_file.IsValid()) ::SetFileInformationByHandle(m_file.Get(), FileDispositionInfo, &dispose, sizeof(dispose));
}
