// The program's private window messages. Only #defines and comments here.
#ifndef ORVANTA_RESOURCES_MESSAGEIDS_H
#define ORVANTA_RESOURCES_MESSAGEIDS_H

// Second instance to main window: come to the front, shown and restored.
#define UM_RESTORE_WINDOW       (WM_USER + 1)     // 1025
// Notification-area icon callback: wParam icon id, lParam mouse message.
#define UM_TRAY_NOTIFY          (WM_USER + 10)    // 1034
// Listener to page, no parameters: reports are queued for the page (see
// page/PageListener.h); a lone report's wake-up is the message of its kind,
// and any of the four hands over what is queued.
#define UM_SEARCH_FINISHED      (WM_USER + 101)   // 1125: the run ended
#define UM_FILES_FOUND          (WM_USER + 102)   // 1126: a batch of result records
#define UM_FOLDER_ENTERED       (WM_USER + 103)   // 1127: a folder the walk entered
#define UM_MATCHES_BUILT        (WM_USER + 104)   // 1128: a file's path and match list
// Listener to page: wParam the ticket of the read-only question of a
// replace run, which the worker waits for.
#define UM_ASK_READ_ONLY        (WM_USER + 105)   // 1129
// Matches view to page: the double-click's wParam and lParam.
#define UM_JUMP_TO_MATCH        (WM_USER + 110)   // 1134
// Flat button to its parent: wParam the button window.
#define UM_FLAT_BUTTON_CLICK    (WM_USER + 2000)  // 3024
// Tab strip to main window, posted: wParam the index of the tab to close.
#define UM_CLOSE_PAGE           (WM_USER + 2001)  // 3025

// Export worker to its progress dialog, posted: wParam the steps done;
// the end: wParam the outcome.
#define UM_EXPORT_PROGRESS      (WM_USER + 2100)  // 3124
#define UM_EXPORT_DONE          (WM_USER + 2101)  // 3125
// The progress dialog to itself, posted from WM_INITDIALOG: start the worker.
#define UM_EXPORT_START         (WM_USER + 2102)  // 3126

#endif // ORVANTA_RESOURCES_MESSAGEIDS_H
