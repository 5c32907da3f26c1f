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

#endif // ORVANTA_RESOURCES_CONTROLIDS_H
