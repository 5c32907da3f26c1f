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

// About box
#define IDC_ABOUT_LINK      1091   // the program's web page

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

#endif // ORVANTA_RESOURCES_CONTROLIDS_H
