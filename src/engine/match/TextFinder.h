#pragma once
// CTextFinder is the content handler for plain text (and, with binary set, a
// hexadecimal byte string) and the base of every other handler. ProcessFile
// gives it its run inputs, opens it on a file, hands it block after block
// and closes it; a handler serves one file at a time on one thread.

#include "engine/read/TextBlock.h"
#include "engine/read/TextFileReader.h"
#include "engine/match/TextMatcher.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// Inputs of one pass over one file, set by ProcessFile.
struct HandlerRunInputs {
    std::wstring pattern;       // as typed; a plain finder lowers it itself
    std::wstring path;
    // The run's matcher of the plain text, shared by its threads; null: the
    // handler makes its own from the pattern (once while it stays the same).
    std::shared_ptr<const ITextMatcher> matcher;
    bool unicode = false;       // files without a mark are UTF-16LE
    bool case_sensitive = false;
    bool whole_words = false;
    uint32_t cap = 0;           // most hits to collect, 0 = all
    bool null_test = true;
    bool binary = false;        // a hexadecimal search: the file's bytes meet the pattern's
};

class CTextFinder {
public:
    CTextFinder() = default;
    virtual ~CTextFinder() = default;
    CTextFinder(const CTextFinder&) = delete;
    CTextFinder& operator=(const CTextFinder&) = delete;

    virtual std::wstring GetFilePath() const { return m_run.path; }
    virtual bool CanReplace() const { return true; }
    // False: the NUL test applies to this handler's files.
    virtual bool HandlesBinary() const { return false; }
    // Opens the reader on the run's path. False with the reader's kind and
    // reason as the result when the file cannot be opened.
    virtual bool Open();
    virtual bool Close();
    // Fills hits with the hits of the block in text order (starting at or
    // after block.search_from, not overlapping) and sets block.resume (and,
    // where it matters, block.resume_entry); true when there is a hit. Sets
    // the stopped flag or an error result when it cannot finish.
    virtual bool FindInBlock(TextBlock& block, BlockHits& hits);
    virtual bool SearchesBlocks() const { return true; }
    // Called after FindInBlock with the same block; false makes the pass fail.
    virtual bool ProcessBlock(const TextBlock& block, const BlockHits& hits);
    // Characters that replace each hit, -1 for a handler that does not replace.
    virtual int GetReplacementLength() const { return -1; }
    // The text that replaces the file's hit number index (in file order) of
    // the pass just made; null for a handler that does not replace.
    virtual const std::wstring* NewTextOfHit(size_t index) const { (void)index; return nullptr; }
    // Characters before a block's search start that FindInBlock needs in view.
    virtual size_t ContextNeeded() const { return 1; }
    // The byte scan that may decide a content test of this run without
    // decoding the file; null when this handler's hits are not plain text.
    virtual CByteScan* BytesScan();
    // The byte scan outside whose candidates no hit of a match build can
    // lie, so that the build may pass over the text between them undecoded;
    // null when a hit is more than an occurrence of the text (a regular
    // expression) or every block must be handled (a replacer).
    virtual CByteScan* SkipScan() { return BytesScan(); }

    // The finder's stop event; borrowed, never closed here.
    void SetStopEvent(HANDLE stopEvent) { m_stopEvent = stopEvent; }
    HANDLE StopEvent() const { return m_stopEvent; }
    // The finder's stop flag, set together with its stop event: testing it
    // costs no platform call, which under Wine saves a round trip to the
    // server for every file. Borrowed; null tests the event.
    void SetStopFlag(const std::atomic<bool>* stopFlag) { m_stopFlag = stopFlag; }
    const std::atomic<bool>* StopFlag() const { return m_stopFlag; }
    // A stop request: the flag when there is one, else the event (consumed).
    bool StopRequested() const;
    // Starts a pass: takes the inputs, clears the stopped flag and the result.
    void BeginRun(const HandlerRunInputs& inputs);
    const HandlerRunInputs& RunInputs() const { return m_run; }

    bool IsStopped() const { return m_stopped; }
    void SetStopped() { m_stopped = true; }
    FindResultKind ResultKind() const { return m_resultKind; }
    FindReason ResultReason() const { return m_resultReason; }
    int SystemError() const { return m_systemError; }
    void SetResult(FindResultKind kind, FindReason reason, int systemError = 0);

    CTextFileReader& Reader() { return m_reader; }
    // Bytes the reader reads at a time; tests make it small so that small
    // files cross many block boundaries.
    // 0: the reader's own.
    void SetReadBlockBytes(size_t bytes) { m_readBlockBytes = bytes != 0 ? bytes : CTextFileReader::kBlockBytes; }

protected:
    // Opens the reader only; the derived Open calls it and adds its own steps.
    bool OpenReader();
    CByteScan& ByteScanner() { return m_byteScan; }

    HandlerRunInputs m_run;

private:
    void UseMatcher(std::shared_ptr<const ITextMatcher> matcher);

    CTextFileReader m_reader;
    CByteScan m_byteScan;
    // The matcher of the plain text and this thread's scratch for it.
    std::shared_ptr<const ITextMatcher> m_matcher;
    bool m_ownMatcher = false;   // made here from the pattern, not the run's
    std::unique_ptr<ITextMatcher::IScratch> m_scratch;
    HANDLE m_stopEvent = nullptr;
    const std::atomic<bool>* m_stopFlag = nullptr;
    size_t m_readBlockBytes = CTextFileReader::kBlockBytes;
    bool m_stopped = false;
    FindResultKind m_resultKind = FindResultKind::None;
    FindReason m_resultReason = FindReason::None;
    int m_systemError = 0;
};
