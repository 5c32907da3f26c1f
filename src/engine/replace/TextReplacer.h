#pragma once
// CTextReplacer is the content handler that replaces: every block of a file
// is written, its hits replaced, to a temporary file beside it, and at Close
// the temporary file takes the file's place (CFileSwap). Any failure leaves
// the file byte for byte as it was. Text between hits is written back in the
// file's own encoding exactly as read; the replacement is encoded once per
// file, and a replacement the encoding cannot hold fails the file. The file
// is held against writers from Open until its new content is written, and
// every failure is the result (kind 4) with its reason and platform error.

#include "engine/replace/FileSwap.h"
#include "engine/replace/TempFileWriter.h"
#include "engine/read/TextEncoder.h"
#include "engine/match/TextFinder.h"
#include "engine/journal/UndoJournal.h"

#include <string>
#include <vector>

class CTextReplacer : public CTextFinder {
public:
    // Given by the walk before each ProcessFile.
    void SetBackup(bool backup) { m_backup = backup; }
    void SetReplacement(const std::wstring& replacement) { m_replacement = replacement; }
    // The run's journal (borrowed), or null: then no swap puts the file aside.
    void SetJournal(CReplaceJournal* journal) { m_journal = journal; }
    // The run's undo journal (borrowed), or null.
    void SetUndo(CUndoRecorder* undo) { m_undo = undo; }
    // A preview: every step but the writing; the file is only read, and the
    // pass ends as the replacement would (the same hits, new texts, failures).
    void SetDryRun(bool dryRun) { m_dryRun = dryRun; }
    // Group references in a regular expression's replacement (the regex
    // replacer reads it); the plain replacer inserts its text literally.
    void SetCaptures(bool captures) { m_captures = captures; }
    bool Captures() const { return m_captures; }
    const std::wstring& Replacement() const { return m_replacement; }

    // As CTextFinder, then creates the temporary file. False with result kind
    // 4 when the temporary file cannot be created (reason 202) or the
    // replacement cannot be encoded (209).
    bool Open() override;
    // Commits when the whole file was read and written, at least one hit was
    // replaced and nothing failed; otherwise deletes the temporary file. After
    // a stop: true when the temporary file is gone.
    bool Close() override;
    bool ProcessBlock(const TextBlock& block, const BlockHits& hits) override;
    int GetReplacementLength() const override { return static_cast<int>(m_replacement.size()); }
    const std::wstring* NewTextOfHit(size_t index) const override;

protected:
    // The open and the temporary file; the derived handlers add their own steps.
    bool OpenOutput();
    // The replacement of hit number index of the block just searched; null:
    // the replacement text itself.
    virtual const std::wstring* HitReplacement(size_t index) const { (void)index; return nullptr; }

private:
    bool Commit();
    bool Fail(FindReason reason, unsigned long error);
    bool Discard();
    bool EncodeHit(size_t index, std::string& bytes);
    bool NoteUndo(const std::wstring& temp, const std::wstring& copy, UndoEntry& entry);
    void CheckUndoState(const UndoEntry& entry);

    bool m_backup = false;
    CReplaceJournal* m_journal = nullptr;
    CUndoRecorder* m_undo = nullptr;
    bool m_dryRun = false;
    bool m_captures = false;
    std::vector<std::wstring> m_newTexts;   // per hit, when each has its own
    std::wstring m_replacement;
    std::string m_replacementBytes;
    CTextEncoder m_encoder;
    CTempFileWriter m_writer;
    CFileSwap m_swap;
    std::string m_bytes;       // one block's output
    std::string m_hitBytes;
    bool m_writeFailed = false;
    bool m_unencodable = false;
    bool m_complete = false;   // the block at the end of the text was written
    size_t m_replaced = 0;
};
