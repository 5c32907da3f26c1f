// Menu and accelerator commands of the main window, the tab menu and the
// notification-area menu. Only #defines and comments here: windres reads it too.
#ifndef ORVANTA_RESOURCES_COMMANDIDS_H
#define ORVANTA_RESOURCES_COMMANDIDS_H

#define ID_HELP_ABOUT           32773
#define ID_TAB_CLOSE            32777
#define ID_EDIT_SELECT_ALL      32780
#define ID_EDIT_DELETE          32789
#define ID_PAGES_NEXT           32790
#define ID_PAGES_PREVIOUS       32791
#define ID_PAGES_CLOSE          32792
#define ID_TAB_CLOSE_OTHERS     32793
#define ID_PAGES_NEW            32794
#define ID_FILE_EXIT            32795
#define ID_TAB_NEW              32798
#define ID_TAB_RENAME           32799
#define ID_VIEW_ADVANCED        32800
#define ID_EDIT_CUT             32801
#define ID_EDIT_COPY            32802
#define ID_TRAY_RESTORE         32803
#define ID_HELP_TOPICS          32804
#define ID_TOOLS_OPTIONS        32806
#define ID_PAGES_DUPLICATE      32808
#define ID_TAB_DUPLICATE        32809

// Results lists' context menus: menu 53 of several files, and the items added to
// the shell's menu of one file (the shell's own items take the ids 1 to 30000)
#define ID_SHELL_OPEN_FILE_LOCATION 30001
#define ID_SHELL_COPY_FILE_NAME     30002
#define ID_FILES_CUT                32784
#define ID_FILES_COPY               32785
#define ID_FILES_DELETE             32786
#define ID_FILES_PROPERTIES         32787

// Search page: the preview of a replacement, replacing in the selected found
// files, undoing the last replacement (Edit menu; Ctrl+Shift+R previews)
#define ID_EDIT_PREVIEW_REPLACE     32850
#define ID_EDIT_REPLACE_SELECTED    32851
#define ID_EDIT_UNDO_REPLACE        32852

// File menu: the export of the list shown, or of its selected rows (Ctrl+E the list)
#define ID_FILE_EXPORT              32860
#define ID_FILE_EXPORT_SELECTED     32861

#endif // ORVANTA_RESOURCES_COMMANDIDS_H
