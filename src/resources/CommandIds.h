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

#endif // ORVANTA_RESOURCES_COMMANDIDS_H
