// Control ids of the main window and its dialogs. Only #defines and
// comments here: windres reads it too.
#ifndef ORVANTA_RESOURCES_CONTROLIDS_H
#define ORVANTA_RESOURCES_CONTROLIDS_H

#define IDC_STATUS_BAR      1015
#define IDC_RENAME_EDIT     1058

#endif // ORVANTA_RESOURCES_CONTROLIDS_H
