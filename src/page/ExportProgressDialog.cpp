/*
 * Runs a job on a worker thread behind a modal dialog. Creating the dialog posts a start message,
 * which launches the worker; the worker answers only with posted progress and done messages, so
 * the controls are touched on the dialog's own thread alone. Cancelling just sets a shared flag,
 * and the dialog stays open until the job reports its outcome. That outcome becomes the dialog's
 * result.
 */
#include "page/ExportProgressDialog.h"

#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "framework/WindowProcs.h"
#include "resources/ControlIds.h"
#include "resources/MessageIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"

#include <commctrl.h>

namespace {

// The bar's range is at most this, whatever the number of steps.
constexpr size_t kBarRange = 1000;

}  // namespace

CExportProgressDialog::CExportProgressDialog(std::wstring path, size_t steps, Job job)
    : m_path(std::move(path)), m_steps(steps), m_job(std::move(job))
{
}

CExportProgressDialog::~CExportProgressDialog()
{
    // A joinable std::thread must not be destroyed, and the worker uses m_job and m_cancel, so it
    // is stopped and joined before the members go.
    m_cancel.store(true);
    if (m_worker.joinable())
        m_worker.join();
}

ExportOutcome CExportProgressDialog::DoModal(HWND owner)
{
    const INT_PTR result = ::DialogBoxParamW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDD_EXPORT_PROGRESS), owner,
                                             CommonDialogProc, reinterpret_cast<LPARAM>(this));
    // A negative result means the dialog was not created, so the job never ran.
    if (result < 0)
        return ExportOutcome::Cancelled;
    return static_cast<ExportOutcome>(result);
}

INT_PTR CExportProgressDialog::DialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        ::SetDlgItemTextW(m_hwnd, IDC_EXPORT_TEXT, FormatResourceString(IDS_EXPORT_PROGRESS, m_path).c_str());
        ::SendDlgItemMessageW(m_hwnd, IDC_EXPORT_PROGRESS, PBM_SETRANGE32, 0, kBarRange);
        // Started from the queue, after whatever the dialog's creation
        // posted, so a Cancel pressed at once is seen before the first row.
        ::PostMessageW(m_hwnd, UM_EXPORT_START, 0, 0);
        return TRUE;
    case UM_EXPORT_START:
        Start();
        return TRUE;
    case UM_EXPORT_PROGRESS: {
        const size_t done = static_cast<size_t>(wParam);
        // Scaled to the bar: 500 of 2000 steps give 250. No steps at all shows a full bar and
        // avoids dividing by zero.
        const size_t position = m_steps ? (done >= m_steps ? kBarRange : done * kBarRange / m_steps) : kBarRange;
        ::SendDlgItemMessageW(m_hwnd, IDC_EXPORT_PROGRESS, PBM_SETPOS, position, 0);
        return TRUE;
    }
    case UM_EXPORT_DONE:
        Finish(static_cast<ExportOutcome>(wParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            Cancel();
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void CExportProgressDialog::Start()
{
    // Cancel may have started the worker before the start message arrived; assigning over a
    // running std::thread would end the program.
    if (m_worker.joinable())
        return;
    const HWND dialog = m_hwnd;
    m_worker = std::thread([this, dialog] {
        // Messages are posted, not sent: a sent one would block the worker while the dialog's
        // thread waits in join.
        const ExportOutcome outcome =
            m_job(m_cancel, [dialog](size_t done) { ::PostMessageW(dialog, UM_EXPORT_PROGRESS, done, 0); });
        ::PostMessageW(dialog, UM_EXPORT_DONE, static_cast<WPARAM>(outcome), 0);
    });
}

void CExportProgressDialog::Cancel()
{
    m_cancel.store(true);
    ::EnableWindow(GetDlgItem(IDCANCEL), FALSE);
    ::SetDlgItemTextW(m_hwnd, IDC_EXPORT_TEXT, LoadResourceString(IDS_EXPORT_CANCELLING).c_str());
    // Not started yet: it will see the flag at its first row.
    if (!m_worker.joinable())
        Start();
}

void CExportProgressDialog::Finish(ExportOutcome outcome)
{
    // The done message is the worker's last act, so this wait is short.
    if (m_worker.joinable())
        m_worker.join();
    ::EndDialog(m_hwnd, static_cast<INT_PTR>(outcome));
}
