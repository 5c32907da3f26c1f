/*
 * Builds archives and bare compressed streams in memory with libarchive's writer. Both public
 * functions get a configured handle from Writer, open it on a local string, write their entries
 * and close it. AppendStream receives each finished piece and adds it to that string. The string
 * is complete only after the close. A failing libarchive call that is checked is reported as a
 * test failure without stopping the function.
 */
#include "ArchiveForTest.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Freeing a writer that is still open closes it first, which can call the write callback again.
// The callers therefore declare the target string before the handle, so the string is destroyed
// last.
struct WriteFree {
    void operator()(struct archive* a) const { archive_write_free(a); }
};
using WriteArchive = std::unique_ptr<struct archive, WriteFree>;

// The result tells libarchive how many bytes were taken; returning the full size means nothing is
// left to send again.
int Append(struct archive*, void* target, const void* data, size_t size)
{
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    return int(size);
}

// Has the exact signature archive_write_open expects of its write callback; target is the pointer
// given there.
la_ssize_t AppendStream(struct archive* a, void* target, const void* data, size_t size)
{
    return Append(a, target, data, size);
}

// Sets format and filter before the handle is opened, as libarchive requires. The filter "none"
// adds no filter at all.
WriteArchive Writer(const std::string& format, const std::string& filter)
{
    WriteArchive a(archive_write_new());
    EXPECT_EQ(archive_write_set_format_by_name(a.get(), format.c_str()), ARCHIVE_OK) << format;
    if (filter != "none") {
        EXPECT_EQ(archive_write_add_filter_by_name(a.get(), filter.c_str()), ARCHIVE_OK) << filter;
    }
    // Whole blocks would pad small archives to 10 KiB; the bytes as they come.
    archive_write_set_bytes_in_last_block(a.get(), 1);
    return a;
}

} // namespace

std::string MakeArchiveForTest(const std::string& format, const std::string& filter,
                               const std::vector<ArchiveFileForTest>& files, const std::string& options,
                               const std::string& passphrase)
{
    std::string bytes;
    WriteArchive a = Writer(format, filter);
    // Options follow the format because they can address it by name: "zip:encryption=zipcrypt"
    // needs the zip writer to be set already.
    if (!options.empty()) {
        EXPECT_EQ(archive_write_set_options(a.get(), options.c_str()), ARCHIVE_OK) << archive_error_string(a.get());
    }
    if (!passphrase.empty())
        archive_write_set_passphrase(a.get(), passphrase.c_str());
    EXPECT_EQ(archive_write_open(a.get(), &bytes, nullptr, &AppendStream, nullptr), ARCHIVE_OK)
        << archive_error_string(a.get());
    for (const ArchiveFileForTest& f : files) {
        struct archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, f.name.c_str());
        // The size must be known before the header is written, since formats such as ustar store
        // it there.
        archive_entry_set_size(e, la_int64_t(f.bytes.size()));
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        // A fixed time instead of the clock, so the entry's date does not vary between runs.
        archive_entry_set_mtime(e, 1700000000, 0);
        EXPECT_EQ(archive_write_header(a.get(), e), ARCHIVE_OK) << archive_error_string(a.get());
        if (!f.bytes.empty()) {
            EXPECT_EQ(archive_write_data(a.get(), f.bytes.data(), f.bytes.size()), la_ssize_t(f.bytes.size()));
        }
        archive_entry_free(e);
    }
    // Closing writes the end of the archive and flushes the filter, so it must come before the
    // string is returned.
    EXPECT_EQ(archive_write_close(a.get()), ARCHIVE_OK) << archive_error_string(a.get());
    return bytes;
}

std::string CompressForTest(const std::string& filter, const std::string& bytes)
{
    std::string packed;
    // The raw format writes one entry's data with no header of its own, so what comes out is just
    // the filter's stream.
    WriteArchive a = Writer("raw", filter);
    EXPECT_EQ(archive_write_open(a.get(), &packed, nullptr, &AppendStream, nullptr), ARCHIVE_OK);
    struct archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, "data");
    archive_entry_set_filetype(e, AE_IFREG);
    EXPECT_EQ(archive_write_header(a.get(), e), ARCHIVE_OK);
    EXPECT_EQ(archive_write_data(a.get(), bytes.data(), bytes.size()), la_ssize_t(bytes.size()));
    archive_entry_free(e);
    EXPECT_EQ(archive_write_close(a.get()), ARCHIVE_OK);
    return packed;
}
