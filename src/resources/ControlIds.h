// Control ids of the main window and its dialogs. Only #defines and
// comments here: windres reads it too.
#ifndef ORVANTA_RESOURCES_CONTROLIDS_H
#define ORVANTA_RESOURCES_CONTROLIDS_H

#define IDC_STATUS_BAR      1015
#define IDC_RENAME_EDIT     1058

// Search page (CFindPage): its two tab strips.
#define IDC_RESULTS_TABS    1301
#define IDC_LOWER_TABS      1302

// Action panel (dialog 202, CFindActionDialog).
#define IDC_FIND            1005
#define IDC_REPLACE         1007
#define IDC_ACTION_GROUP    1035
#define IDC_CLEAR_CRITERIA  2027
#define IDC_CLEAR_RESULTS   2028

// Action panel (dialog 202) and search page: the preview of a replacement
// beside Replace; the Advanced panel's "Use captures" beside the replacement
// box; the main window's status bar: Undo of the last replace run
#define IDC_PREVIEW_REPLACE     1310
#define IDC_OPT_USE_CAPTURES    1311
#define IDC_STATUS_UNDO         1312

// About box
#define IDC_ABOUT_LINK      1091   // the program's web page
#define IDC_ABOUT_LIBRARIES 1092   // the libraries linked in and where their licences are

// Options dialog (206) and its pages: General (212), Display (215), Skip files (214);
// Add-extension dialog (217)
#define IDC_OPTIONS_TABS            1099
#define IDC_OPTIONS_BANNER          1100
#define IDC_GENERAL_AUTOSTART       1064
#define IDC_GENERAL_DONT_SAVE_TABS  1063
#define IDC_GENERAL_EXPLORER_VERB   1065
#define IDC_DISPLAY_MAX_MATCHES     1067
#define IDC_DISPLAY_PREVIEW_LIMIT   1069
#define IDC_DISPLAY_RESET_HISTORY   2026
#define IDC_SKIP_IGNORE_FILES       1088
#define IDC_SKIP_LIST               1071
#define IDC_SKIP_NULL_AS_BINARY     1089
#define IDC_SKIP_ADD                1079
#define IDC_SKIP_DELETE             1080
#define IDC_SKIP_RESET              1030
#define IDC_ADD_EXTENSION_EDIT      1058

// General panel (CFindGeneralDialog, dialog 200)
#define IDC_GENERAL_GROUP       1032
#define IDC_PATH_BOX            1038
#define IDC_FILE_NAME_BOX       1039
#define IDC_TEXT_BOX            1040
#define IDC_OPT_SUBFOLDERS      1019
#define IDC_OPT_HIDDEN          1021
#define IDC_OPT_READ_ONLY       1023
#define IDC_OPT_FOLDERS         1025
#define IDC_OPT_CASE            1012
#define IDC_OPT_WHOLE_WORDS     1018
#define IDC_OPT_REG_EXP         1016
#define IDC_OPT_HEX             1020
#define IDC_ADVANCED_SWITCH     1062   // the small button, on both panels
// Commands of the boxes' embedded buttons
#define IDC_BROWSE_FOLDER       1004
#define IDC_HISTORY_PATH        2010
#define IDC_HISTORY_FILE_NAME   2011
#define IDC_HISTORY_TEXT        2012
#define IDC_HISTORY_REPLACE     2013
#define IDC_BROWSE_FOLDERS      2014
#define IDC_SELECT_FILE_NAMES   2025

// Advanced panel (CFindAdvancedDialog, dialog 201)
#define IDC_ADVANCED_GROUP      1033
#define IDC_SIZE_CHECK          1059
#define IDC_SIZE_MIN            1009
#define IDC_SIZE_MAX            1010
#define IDC_SIZE_UNIT           1026
#define IDC_DATE_CHECK          1060
#define IDC_DATE_FIRST          1022
#define IDC_DATE_LAST           1024
#define IDC_TIME_KIND           1029
#define IDC_REPLACE_CHECK       1061
#define IDC_REPLACE_BOX         1001
#define IDC_OPT_BACKUP          1036
#define IDC_OPT_REPLACE_READ_ONLY 1037

// Folder and file-name list dialogs (dialogs 218 and 219)
#define IDC_LIST_INCLUDE        2021
#define IDC_LIST_EXCLUDE        2022
#define IDC_BROWSE_INCLUDE      2023
#define IDC_BROWSE_EXCLUDE      2024

// The progress of an export
#define IDC_EXPORT_TEXT         2060
#define IDC_EXPORT_PROGRESS     2061

#endif // ORVANTA_RESOURCES_CONTROLIDS_H
