#include "engine/archive/ContainerSignature.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace {

// The rest of a header that the magic number alone would not tell from a
// text starting with the same letters.
bool IsBzip2(const uint8_t* head, size_t size);
bool IsOldCpio(const uint8_t* head, size_t size);
bool IsNewCpio(const uint8_t* head, size_t size);

struct Signature {
    size_t offset;
    std::string_view bytes;
    ContainerKind kind;
    bool (*rest)(const uint8_t* head, size_t size) = nullptr;
};

using namespace std::string_view_literals;

// Magic numbers as each format defines them.
constexpr Signature kSignatures[] = {
    {0, "PK\x03\x04"sv, ContainerKind::Archive},            // zip entry
    {0, "PK\x05\x06"sv, ContainerKind::Archive},            // empty zip
    {0, "PK\x07\x08"sv, ContainerKind::Archive},            // spanned zip
    {0, "7z\xBC\xAF\x27\x1C"sv, ContainerKind::Archive},
    {0, "Rar!\x1A\x07"sv, ContainerKind::Archive},
    {0, "MSCF\0\0\0\0"sv, ContainerKind::Archive},          // cabinet
    {0, "070707"sv, ContainerKind::Archive, &IsOldCpio},    // cpio, old ASCII
    {0, "070701"sv, ContainerKind::Archive, &IsNewCpio},    // cpio, new ASCII
    {0, "070702"sv, ContainerKind::Archive, &IsNewCpio},    // cpio, new ASCII with CRC
    {257, "ustar"sv, ContainerKind::Archive},               // POSIX and GNU tar
    {32769, "CD001"sv, ContainerKind::Archive},             // ISO 9660
    {0, "\x1F\x8B"sv, ContainerKind::Compressed},           // gzip
    {0, "BZh"sv, ContainerKind::Compressed, &IsBzip2},
    {0, "\xFD" "7zXZ\0"sv, ContainerKind::Compressed},      // xz
    {0, "\x28\xB5\x2F\xFD"sv, ContainerKind::Compressed},   // zstd
    {0, "\x04\x22\x4D\x18"sv, ContainerKind::Compressed},   // lz4 frame
};

bool Matches(const Signature& s, const uint8_t* head, size_t size)
{
    return size >= s.offset + s.bytes.size() &&
           std::memcmp(head + s.offset, s.bytes.data(), s.bytes.size()) == 0;
}

// bzip2 says "BZh", a block size digit, then the block magic (or the end
// of stream magic of an empty file).
bool IsBzip2(const uint8_t* head, size_t size)
{
    return size >= 10 && head[3] >= '1' && head[3] <= '9' &&
           (std::memcmp(head + 4, "\x31\x41\x59\x26\x53\x59", 6) == 0 ||
            std::memcmp(head + 4, "\x17\x72\x45\x38\x50\x90", 6) == 0);
}

bool AllDigits(const uint8_t* from, size_t count, bool hex)
{
    for (size_t i = 0; i < count; ++i) {
        const uint8_t c = from[i];
        const bool digit = hex ? std::isxdigit(c) != 0 : (c >= '0' && c <= '7');
        if (!digit)
            return false;
    }
    return true;
}

// The old header is 76 octal digits, the new one 110 hexadecimal digits.
bool IsOldCpio(const uint8_t* head, size_t size)
{
    return size >= 76 && AllDigits(head + 6, 70, false);
}

bool IsNewCpio(const uint8_t* head, size_t size)
{
    return size >= 110 && AllDigits(head + 6, 104, true);
}

} // namespace

ContainerKind SniffContainer(const uint8_t* head, size_t size)
{
    for (const Signature& s : kSignatures) {
        if (!Matches(s, head, size))
            continue;
        if (s.rest && !s.rest(head, size))
            continue;
        return s.kind;
    }
    return ContainerKind::None;
}
