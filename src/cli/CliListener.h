#pragma once
// Prints the reports of a console search as they come: one line per found
// file or folder (with its replace count in a replace run), its matches when
// asked, and each skipped and error record with its reason unless asked to
// be quiet; and counts them. With an export format the records become rows
// of that format instead.

#include "cli/CliExport.h"
#include "cli/CliOptions.h"
#include "cli/ConsoleOutput.h"
#include "cli/MatchBuilder.h"
#include "engine/walk/Finder.h"

#include <atomic>

class CCliListener : public CFinder::IFileFindListener {
public:
    // Records go to out, the files that a recovery finished to err.
    CCliListener(const CliOptions& options, std::shared_ptr<const CompiledSearch> search, CConsoleOutput& out,
                 CConsoleOutput& err);

    void OnFilesFound(std::unique_ptr<FileFindResults> results) override;
    void OnFinished(bool cancelled) override { m_cancelled = cancelled; }
    void OnFolderEntered(std::unique_ptr<std::wstring>) override {}
    // Never asked: a console run always replaces or always skips read-only files.
    int AskReplaceReadOnly(const std::wstring&) override { return CFinder::READ_ONLY_SKIP_THIS; }
    void OnMatchesBuilt(std::unique_ptr<std::wstring>, std::unique_ptr<FileFindMatches>, FindReason) override {}
    void OnReplacementRecovered(const RecoveredFile& file) override;

    // From any thread: ends a match build in progress.
    void RequestStop() { m_builder.RequestStop(); }

    // Ends the export's document, when there is one; after the search.
    void FinishExport()
    {
        if (m_export) m_export->Finish();
    }

    size_t Found() const { return m_found; }
    size_t Skipped() const { return m_skipped; }
    size_t Errors() const { return m_errors; }
    // The matches counted (--count) in every found file.
    size_t Matches() const { return m_matches; }
    bool Cancelled() const { return m_cancelled; }

private:
    void PrintFound(const FileFindResult& record);
    void PrintMatches(const std::wstring& path, const FileFindMatches& matches);
    void PrintCounted(const std::wstring& path);
    void ExportRecord(const FileFindResult& record);

    const CliOptions& m_options;
    std::shared_ptr<const CompiledSearch> m_search;
    CConsoleOutput& m_out;
    CConsoleOutput& m_err;
    CMatchBuilder m_builder;
    std::unique_ptr<CCliExport> m_export;
    std::atomic<size_t> m_found{0};
    std::atomic<size_t> m_skipped{0};
    std::atomic<size_t> m_errors{0};
    std::atomic<size_t> m_matches{0};
    std::atomic<bool> m_cancelled{false};
};
