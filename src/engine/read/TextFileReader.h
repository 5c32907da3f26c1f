#pragma once
// Reads one file as text: recognises its byte-order mark (or UTF-8 without
// one), decodes it block by block and hands the text out in segments, stops
// at a NUL character when asked to, and re-reads a little text around a byte
// position for the context of a match.
//
// The file is opened sharing read, write and delete, so that a reader never
// blocks the replacement of the file it reads; the reader of a replacement
// shares reading only, so that nobody writes to the file while its new
// content is made from it. One reader is used by one
// thread at a time; its buffers are its own.

#include "base/UniqueHandle.h"
#include "engine/read/AnsiCodePage.h"
#include "engine/read/ByteScan.h"
#include "engine/records/FindRecords.h"
#include "engine/read/TextBlock.h"
#include "engine/read/TextDecoder.h"
#include "engine/read/TextEncoding.h"

#include <cstdint>
#include <string>
#include <vector>

class CTextFileReader {
public:
    // Bytes read from the file at a time: large, because every read is a
    // system call. The first read takes at least kSniffBytes, the block in
    // which UTF-8 without a byte-order mark is recognised.
    static constexpr size_t kBlockBytes = 1024 * 1024;
    static constexpr size_t kSniffBytes = 64 * 1024;
    static constexpr size_t kDecodeSlice = 128 * 1024;

    struct OpenOptions {
        TextEncoding default_encoding = ENCODING_ANSI;  // for a file without a mark
        bool null_test = true;     // a NUL character stops the reading (kind 3, reason 101)
        bool detect_utf8 = true;   // a file without a mark may be read as UTF-8
        const CAnsiCodePage* ansi = nullptr;  // null: the process's ANSI code page
        size_t block_bytes = kBlockBytes;     // tests use small blocks to meet many boundaries
        // A file that is ASCII as far as the first read goes is read on at
        // Open until its encoding is known: a replacement must know how to
        // write its text before it writes the first block.
        bool decide_encoding = false;
        bool deny_writers = false;  // share reading only, for the time the file is open
    };

    // Closes a file still open and resets all state. False with error kind 4,
    // reason 200 when the file cannot be opened.
    bool Open(const std::wstring& path, const OpenOptions& options);
    void Close();

    // Appends the next segment of text to text. False at the end of the text,
    // on a read error (kind 4, reason 201) or when the NUL test stopped the
    // reading; the text before the line that holds the NUL is handed out first.
    bool ReadSegment(CTextBuffer& text);
    // True when no text follows the segment last handed out.
    bool AtEnd() const { return m_atEnd; }
    // Character offset, counted from after the mark, of that segment.
    int64_t SegmentStart() const { return m_segmentStart; }
    // For a match build, set after Open and before the first segment: from
    // then on ReadSegment may pass over bytes that scan shows cannot hold a
    // hit, leaving them undecoded, and tells so by Skipped(). Only bytes are
    // passed over that lie between two segments, never within one; the last
    // few bytes before the next segment are still decoded and handed out,
    // so that a hit that begins there and runs on is found. scan: begun for
    // this file (CByteScan::Begin), given every byte of the text from here
    // on; borrowed; null, as Open leaves it, decodes everything.
    void PassOverWith(CByteScan* scan) { m_skipScan = scan; }
    // What was passed over just before the segment last handed out.
    const SkippedText& Skipped() const { return m_skipped; }
    // All that was passed over since Open.
    const SkippedText& PassedOver() const { return m_passedOver; }
    // Reads the whole remaining text; false when the reader stopped on an error.
    bool ReadAll(std::wstring& text);

    // Hands the next bytes of the file, undecoded, to scan (the first block's
    // after the mark, then a block per call). False on a read error (kind 4,
    // reason 201). Rewind then starts the text over as Open left it.
    bool ScanBytes(CByteScan& scan, CByteScan::Verdict& verdict);
    bool Rewind();

    // At most 20 characters that precede the byte position p, and the text
    // decoded from up to 120 bytes from p. False (kind 4, reason 201 recorded)
    // when the file cannot be read there; ContextAfter also when nothing is left.
    bool ContextBefore(int64_t p, std::wstring& text);
    bool ContextAfter(int64_t p, std::wstring& text);

    TextEncoding MarkType() const { return m_markType; }
    // The encoding of the text; ANSI while the file has been ASCII so far
    // and the choice with UTF-8 waits for its first byte beyond ASCII.
    TextEncoding Encoding() const { return m_decoder.Encoding(); }
    bool EncodingUndecided() const { return m_decoder.Undecided(); }
    size_t MarkLength() const { return MarkLengthOf(m_markType); }
    const CAnsiCodePage* Ansi() const { return m_ansi; }
    // Bytes of position: the encoded length of decoded text.
    const CTextDecoder& Decoder() const { return m_decoder; }
    // Bytes at the very end of the file that make no character (UTF-16, UTF-32).
    const std::string& TailBytes() const { return m_decoder.TailBytes(); }
    FindResultKind ErrorKind() const { return m_errorKind; }
    FindReason ErrorReason() const { return m_errorReason; }
    // The platform's error code of a failed open; 0 otherwise.
    unsigned long OpenError() const { return m_openError; }

private:
    bool ReadAt(int64_t offset, uint8_t* buffer, size_t size, size_t& got);
    // The bytes [offset, offset + size) or fewer at the end of the file, from
    // a window kept from the last context read: matches come in file order.
    bool ReadContext(int64_t offset, size_t size, const uint8_t*& bytes, size_t& got);
    void DetectEncoding(const OpenOptions& options);
    bool DecideEncoding();
    void ResetDecoder();
    size_t NextSlice() const;
    bool Fill(CTextBuffer& text);
    size_t ScanSlice(size_t n, bool mayPass);
    size_t PassOver(size_t n);
    size_t NulCut(const CTextBuffer& text, size_t old, bool& nulFound) const;
    void SetError(FindResultKind kind, FindReason reason);

    CFileHandle m_file;
    const CAnsiCodePage* m_ansi = nullptr;
    CTextDecoder m_decoder;
    TextEncoding m_markType = ENCODING_ANSI;
    TextEncoding m_encoding = ENCODING_ANSI;   // as decided at Open
    bool m_undecided = false;                  // ASCII so far at Open
    bool m_nullTest = true;
    size_t m_blockBytes = kBlockBytes;
    int64_t m_readPos = 0;       // next byte to read from the file
    int64_t m_filePos = 0;       // the file's own position; -1 unknown
    bool m_eof = false;          // every byte has gone to the decoder
    bool m_atEnd = false;
    bool m_nulAhead = false;     // the next call reports the NUL
    std::vector<uint8_t> m_buffer;
    size_t m_bufferFill = 0;     // bytes of the first block not yet decoded
    size_t m_bufferStart = 0;
    size_t m_firstFill = 0;      // bytes of the first read
    bool m_firstKept = true;     // the buffer still holds them
    std::vector<uint8_t> m_window;  // bytes around the last context read
    int64_t m_windowStart = -1;
    bool m_windowAtEnd = false;     // the window reaches the end of the file
    CByteScan* m_skipScan = nullptr;
    bool m_previousClear = true;   // the slice before showed no candidate
    SkippedText m_skipped;
    SkippedText m_passedOver;
    int64_t m_segmentStart = 0;
    int64_t m_nextChar = 0;
    FindResultKind m_errorKind = FindResultKind::None;
    FindReason m_errorReason = FindReason::None;
    unsigned long m_openError = 0;
};
