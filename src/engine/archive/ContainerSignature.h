#pragma once
// Whether a file's first bytes are those of an archive or of a compressed
// file. A container is recognised by its content, never by its name alone:
// a renamed zip is still a zip, and a text file called "notes.zip" is text.

#include <cstddef>
#include <cstdint>

enum class ContainerKind {
    None,        // plain content
    Archive,     // entries of their own: zip, 7z, rar, cab, tar, cpio, ISO 9660
    Compressed,  // one stream: gzip, bzip2, xz, zstd, lz4 (a tar inside is found on opening)
};

// The bytes a caller should offer for a certain answer: an ISO 9660 image
// says so only at 32 KiB in.
constexpr size_t kContainerSignatureBytes = 32774;

// `head` is the start of the file, `size` how much of it there is (the whole
// file when it is shorter than kContainerSignatureBytes).
ContainerKind SniffContainer(const uint8_t* head, size_t size);
