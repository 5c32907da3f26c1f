// Ids of the application windows' menus, accelerators, dialogs, icons,
// cursor and bitmap. Only #defines and comments here: windres reads it too.
#ifndef ORVANTA_RESOURCES_RESOURCEIDS_H
#define ORVANTA_RESOURCES_RESOURCEIDS_H

#define IDR_MAIN_MENU       51
#define IDR_TAB_MENU        52
// Results lists: the context menu of several selected files
#define IDR_FILES_MENU      53
#define IDR_MAIN_ACCEL      54
#define IDR_TRAY_MENU       55

#define IDI_APP             100
#define IDI_TAB_FOUND       127   // tab image 0: the page has found files
#define IDI_TAB_RUNNING     128   // tab image 1: the page's search runs
// Notification-area icon
#define IDI_TRAY            122
// The banner icon of the Options dialog and of the list dialogs: one picture
#define IDI_BANNER          129

#define IDCUR_TAB_DRAG      123
#define IDB_BANNER          151

#define IDD_ABOUT           203
#define IDD_RENAME_TAB      205
// Options dialog, its three pages and the Add-extension dialog
#define IDD_OPTIONS         206
#define IDD_OPTIONS_GENERAL 212
#define IDD_OPTIONS_SKIP    214
#define IDD_OPTIONS_DISPLAY 215
#define IDD_ADD_EXTENSION   217
// The progress of an export of a results list
#define IDD_EXPORT_PROGRESS 230

// Search page (CFindPage): the action panel and the page's accelerators.
#define IDD_FIND_ACTION     202
#define IDR_PAGE_ACCEL      56

// Criteria panels and list dialogs: their dialogs and pictures
#define IDD_FIND_GENERAL    200
#define IDD_FIND_ADVANCED   201
#define IDD_SELECT_FOLDERS  218
#define IDD_SELECT_FILE_NAMES 219
#define IDI_OPT_CASE        101
#define IDI_OPT_WHOLE_WORDS 105
#define IDI_OPT_REG_EXP     106
#define IDI_OPT_HEX         107
#define IDI_OPT_HIDDEN      110   // state 1: only hidden files
#define IDI_OPT_NOT_HIDDEN  112   // state 2: only files that are not hidden
#define IDI_OPT_READ_ONLY   113
#define IDI_OPT_NOT_READ_ONLY 115
#define IDI_OPT_FOLDERS     116
#define IDI_OPT_NO_FOLDERS  118
#define IDI_OPT_SUBFOLDERS  119
#define IDI_OPT_BACKUP      121
#define IDI_ADVANCED_OFF    124   // Advanced hidden, none of its checks on
#define IDI_ADVANCED_ON     125   // Advanced hidden, one of its checks on
#define IDI_ADVANCED_HIDE   126
#define IDI_HISTORY         134
#define IDI_HISTORY_DISABLED 135
// The path box's browse buttons: one folder, several folders (and greyed)
#define IDI_BROWSE_FOLDER   136
#define IDI_BROWSE_FOLDER_DISABLED 137
#define IDI_BROWSE_FOLDERS  138
#define IDI_BROWSE_FOLDERS_DISABLED 139

// Advanced panel: the "Use captures" option button's picture
#define IDI_OPT_CAPTURES    140

#endif // ORVANTA_RESOURCES_RESOURCEIDS_H
