#pragma once
// "Export results" (dialog 230): runs one export on a worker thread while a
// progress bar shows how far it is and Cancel asks it to stop. Modal, so the
// records it reads cannot go while it runs; the window keeps answering.

#include "framework/Window.h"
#include "storage/export/ResultsExport.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class CExportProgressDialog : public CWindow {
public:
    using Progress = std::function<void(size_t done)>;
    // Runs on the worker; reports done steps of `steps` through progress and
    // stops early once cancel is set.
    using Job = std::function<ExportOutcome(const std::atomic<bool>& cancel, const Progress& progress)>;

    CExportProgressDialog(std::wstring path, size_t steps, Job job);
    ~CExportProgressDialog() override;

    // The job's outcome; Cancelled when the dialog could not be shown.
    ExportOutcome DoModal(HWND owner);
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Start();
    void Cancel();
    void Finish(ExportOutcome outcome);

    std::wstring m_path;
    size_t m_steps;
    Job m_job;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};
