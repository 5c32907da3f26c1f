#pragma once
// Archives for tests, made by libarchive's own writer in memory, so no test
// carries a binary fixture.

#include <string>
#include <vector>

struct ArchiveFileForTest {
    std::string name;   // "/" between its parts, as archives store them
    std::string bytes;
};

// `format` and `filter` are libarchive's names ("zip", "7zip", "ustar",
// "cpio", "iso9660"...; "none", "gzip", "bzip2", "xz", "zstd", "lz4").
// `options` go to archive_write_set_options (for example an encryption).
std::string MakeArchiveForTest(const std::string& format, const std::string& filter,
                               const std::vector<ArchiveFileForTest>& files, const std::string& options = {},
                               const std::string& passphrase = {});

// One stream of bytes compressed by `filter`, with no archive around it.
std::string CompressForTest(const std::string& filter, const std::string& bytes);
