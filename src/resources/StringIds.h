// String table ids, shared by the C++ code and the resource compiler.
// Only #defines and comments here: windres reads this file too.
#ifndef ORVANTA_RESOURCES_STRINGIDS_H
#define ORVANTA_RESOURCES_STRINGIDS_H

// General panel: option button tooltips
#define IDS_TIP_INCLUDE_SUBFOLDERS      300
#define IDS_TIP_CASE_SENSITIVE          301
#define IDS_TIP_CASE_INSENSITIVE        302
#define IDS_TIP_WHOLE_WORDS             303
#define IDS_TIP_REGULAR_EXPRESSION      304
#define IDS_TIP_HEX                     305
#define IDS_TIP_ONLY_HIDDEN             306
#define IDS_TIP_ONLY_NON_HIDDEN         307
#define IDS_TIP_ONLY_READ_ONLY          308
#define IDS_TIP_ONLY_NON_READ_ONLY      309
#define IDS_TIP_ONLY_FOLDERS            310
#define IDS_TIP_NO_FOLDERS              311

// General panel: criteria warnings
#define IDS_MSG_PATH_EMPTY              312
#define IDS_MSG_PATH_NOT_EXIST          313
#define IDS_MSG_HEX_FORMAT              314

// Advanced panel: replace option tooltips
#define IDS_TIP_BACKUP                  315
#define IDS_TIP_REPLACE_READ_ONLY       316
#define IDS_TIP_SKIP_READ_ONLY          317

// Advanced panel: size units (list order = index 0..3)
#define IDS_UNIT_BYTES                  318
#define IDS_UNIT_KB                     319
#define IDS_UNIT_MB                     320
#define IDS_UNIT_GB                     321

// Advanced panel: kind of file time (also the "Modified" column header)
#define IDS_TIME_CREATED                322
#define IDS_TIME_MODIFIED               323
#define IDS_TIME_ACCESSED               324

// Advanced panel: criteria warnings
#define IDS_MSG_BAD_SIZE_INTERVAL       325
#define IDS_MSG_BAD_DATE_INTERVAL       326

// Action buttons ("Replace" is also the read-only question's caption)
#define IDS_BUTTON_FIND                 327
#define IDS_BUTTON_REPLACE              328
#define IDS_BUTTON_CANCEL               329

// Window creation failures
#define IDS_MSG_REGISTER_CLASS_FAILED   330
#define IDS_MSG_CREATE_WINDOW_FAILED    331

// Status bar and matches view while a run starts
#define IDS_STATUS_PREPARING            332

// Results list column headers
#define IDS_COLUMN_FILE_NAME            333
#define IDS_COLUMN_FOLDER               334
#define IDS_COLUMN_REPLACES             335
#define IDS_COLUMN_SIZE                 336
#define IDS_COLUMN_TYPE                 337

// Read-only file question during a replace run
#define IDS_MSG_READ_ONLY_REPLACE       338

// Status bar
#define IDS_STATUS_FILES_FOUND          339
#define IDS_STATUS_CANCELED             340
#define IDS_STATUS_FINISHED             341
#define IDS_STATUS_SECONDS              342
#define IDS_STATUS_SEARCHING            343

// Results list: replace count -1
#define IDS_REPLACES_FAILED             344

// Cue banners of the edit boxes (each text starts with a space)
#define IDS_CUE_PATH                    345
#define IDS_CUE_FILE_NAMES              346
#define IDS_CUE_TEXT                    347
#define IDS_CUE_SIZE_MIN                348
#define IDS_CUE_SIZE_MAX                349
#define IDS_CUE_REPLACE_TEXT            350

// Notification-area balloons
#define IDS_BALLOON_SEARCH_COMPLETED    351
#define IDS_BALLOON_REPLACE_COMPLETED   352

// Status bar during a run
#define IDS_STATUS_IN_PROGRESS          353

// Main window: default name of a new page
#define IDS_DEFAULT_PAGE_NAME           354

// Items added to the Explorer context menu of a result
#define IDS_MENU_OPEN_FILE_LOCATION     355
#define IDS_MENU_COPY_FILE_NAME         356

// Matches preview
#define IDS_PREVIEW_TOO_LARGE           357
#define IDS_BUTTONS_READ_ONLY_REPLACE   358   // four button labels, one per line
#define IDS_TAB_MATCHES                 359
#define IDS_TAB_FILE                    360
#define IDS_PREVIEW_NO_FILE             361
#define IDS_PREVIEW_NO_MATCHES          362

// Skip-files options page
#define IDS_MSG_RESET_SKIP_SETTINGS     363
#define IDS_MSG_EXTENSION_IN_LIST       364
#define IDS_CAPTION_WARNING             365
#define IDS_CAPTION_CONFIRMATION        366

// Matches preview: cut-off notice "Only first <m> matches were shown. Show all matches."
#define IDS_PREVIEW_SHOW_ALL            367
#define IDS_PREVIEW_ONLY_FIRST          368
#define IDS_PREVIEW_MATCHES_SHOWN       369
#define IDS_PREVIEW_LOADING             370
#define IDS_PREVIEW_CANNOT_OPEN         371
#define IDS_PREVIEW_FILE_EMPTY          372
#define IDS_PREVIEW_FOLDER              373

// Options dialog banner and extension dialog
#define IDS_OPTIONS_BANNER_TITLE        374
#define IDS_OPTIONS_BANNER_TEXT         375
#define IDS_ADD_EXTENSION_TITLE         376
#define IDS_ADD_EXTENSION_LABEL         377

// Status bar: count with a filter applied, and other states
#define IDS_STATUS_FILES_FOUND_FILTERED 378
#define IDS_STATUS_NO_FILES_FOUND       379
#define IDS_STATUS_READY                380
#define IDS_STATUS_STOPPING             381

// Options dialog tabs
#define IDS_OPTIONS_TAB_GENERAL         382
#define IDS_OPTIONS_TAB_DISPLAY         383
#define IDS_OPTIONS_TAB_ADVANCED        384
#define IDS_OPTIONS_TAB_SKIP_FILES      385

// Results tabs and the Reason column header
#define IDS_RESULTS_TAB_FOUND           386
#define IDS_RESULTS_TAB_SKIPPED         387
#define IDS_RESULTS_TAB_ERRORS          388
#define IDS_COLUMN_REASON               389

// Reasons of Skipped (codes 100..102) and Errors (codes 200..207) records
#define IDS_REASON_SKIPPED_EXTENSION    390
#define IDS_REASON_NULL_CHARACTER       391
#define IDS_REASON_REPLACE_UNSUPPORTED  392
#define IDS_REASON_OPEN_ERROR           393
#define IDS_REASON_READ_ERROR           394
#define IDS_REASON_TEMP_CREATE_ERROR    395
#define IDS_REASON_TEMP_WRITE_ERROR     396
#define IDS_REASON_LOAD_IFILTER_FAILED  397
#define IDS_REASON_IFILTER_FAILED       398
#define IDS_REASON_INTERNAL_ERROR       399
#define IDS_REASON_CONVERT_FAILED       400
#define IDS_REASON_UNKNOWN              401

// Embedded edit-box button tooltips
#define IDS_TIP_HISTORY_LIST            402
#define IDS_TIP_BROWSE_FOLDER           403
#define IDS_TIP_BROWSE_FOLDERS          404
#define IDS_TIP_BROWSE_FILE             405

// Folder and file-name list dialog banners
#define IDS_FOLDERS_BANNER_TITLE        406
#define IDS_FOLDERS_BANNER_TEXT         407
#define IDS_FILE_NAMES_BANNER_TITLE     408
#define IDS_FILE_NAMES_BANNER_TEXT      409
#define IDS_TIP_SELECT_FILE_NAMES       410

// Start-up failure and history reset question
#define IDS_MSG_STORAGE_INIT_FAILED     411
#define IDS_MSG_RESET_HISTORY           412

// Reason of an Errors record whose regular expression hit the engine's limits
#define IDS_REASON_REGEX_TOO_COMPLEX    413

// Help command when the help file is missing (%s: its path)
#define IDS_MSG_HELP_NOT_FOUND          414
// Second start: the running instance does not take the hand-over
#define IDS_MSG_INSTANCE_NOT_ANSWERING  415

// Reasons of the records of a replace run: a read-only file left alone (Skipped),
// and failed replacements (Errors)
#define IDS_REASON_READ_ONLY_SKIPPED    416
#define IDS_REASON_UNENCODABLE          417
#define IDS_REASON_CHANGED              418
#define IDS_REASON_SWAP_FAILED          419
// Main window at start-up: replacements of an earlier run that was cut short
#define IDS_MSG_REPLACEMENTS_FINISHED   420
#define IDS_MSG_REPLACEMENT_PUT_BACK    421

// Shell operations on results: a path the shell cannot be given (%s: the path)
#define IDS_MSG_SHELL_PATH_TOO_LONG     440
#define IDS_MSG_SHELL_NAME_REWRITTEN    441
// Start-up: the folder argument names no file-system folder (%s: the argument)
#define IDS_MSG_NOT_A_FILE_SYSTEM_FOLDER 442

// Start-up message about storage files that could not be read (main window)
#define IDS_MSG_UNREADABLE_FILES        460
#define IDS_MSG_UNREADABLE_KEPT         461

// Criteria panels: hex bytes that no text of the ANSI code page can hold
#define IDS_MSG_HEX_NOT_IN_CODE_PAGE    462
// Criteria that a search refuses whatever the front end: a regular
// expression of hex bytes
#define IDS_MSG_REGEX_WITH_HEX          463

// General panel: a regular expression the engine refuses ("%s" the
// position where it fails, then the engine's message)
#define IDS_MSG_BAD_REG_EXP             470

// Matches preview: the note of a match list that ended early (%s: the reason's text)
#define IDS_PREVIEW_INCOMPLETE          480

// Replace preview, replace in selected files, undo, captures (search page, console)
#define IDS_REASON_CHANGED_SINCE_REPLACE 500
#define IDS_REASON_UNDO_FAILED          501
#define IDS_MSG_MISSING_GROUP           502
#define IDS_MSG_NOTHING_TO_UNDO         503
#define IDS_MSG_UNDO_IN_USE             504

// Search page and main window: the status bar's Undo button, the "Use
// captures" option's tooltip, the Found list's context menu item
#define IDS_BUTTON_UNDO                 505
#define IDS_TIP_USE_CAPTURES            506
#define IDS_MENU_REPLACE_SELECTED       507

// Criteria panels and console: a hex text with a lone last digit
#define IDS_MSG_HEX_ODD_DIGITS          530
// Reason of an Errors record for a folder that could not be listed
#define IDS_REASON_LIST_FOLDER_FAILED   531
// About box: the libraries linked in (%s: their names and versions)
#define IDS_ABOUT_LIBRARIES             520

// Advanced panel: a size box whose text is no size ("%s" the box's name,
// then its text)
#define IDS_SIZE_BOX_MINIMUM            540
#define IDS_SIZE_BOX_MAXIMUM            541
#define IDS_MSG_SIZE_NOT_A_NUMBER       542
#define IDS_MSG_SIZE_TOO_LARGE          543
// Search page status: one found file; the end of a replace preview
#define IDS_STATUS_ONE_FILE_FOUND       544
#define IDS_STATUS_ONE_FILE_FOUND_FILTERED 545
#define IDS_STATUS_PREVIEW_FINISHED     546
// Found list: the replace-count column of a preview
#define IDS_COLUMN_TO_REPLACE           547
// Results lists: shell actions the system cannot carry out ("%s" the file)
#define IDS_MSG_NO_PROGRAM_TO_OPEN      560
#define IDS_MSG_NO_PROPERTIES_SHEET     561

// Add-extension dialog: an entry that could never match ("%s" the entry,
// then the character; the length, then the limit)
#define IDS_MSG_EXTENSION_EMPTY         548
#define IDS_MSG_EXTENSION_BAD_CHARACTER 549
#define IDS_MSG_EXTENSION_INNER_DOT     550
#define IDS_MSG_EXTENSION_TOO_LONG      551

// Start-up: the usage box and an option it does not know ("%s": the option)
#define IDS_USAGE_SYNTAX                552
#define IDS_USAGE_FOLDER                553
#define IDS_USAGE_AUTORUN               554
#define IDS_USAGE_HELP                  555
#define IDS_MSG_UNKNOWN_OPTION          556
// Results lists: the program's own menu of a path too long for the shell
// ("%s": the path, then the platform's reason)
#define IDS_MENU_DELETE                 557
#define IDS_MSG_DELETE_LONG_PATH        558
#define IDS_MSG_DELETE_FAILED           559

// Replace runs and undo: records that cannot be kept, journals refused
// (search page, console)
#define IDS_REASON_JOURNAL_FAILED       620
#define IDS_REASON_UNDO_RECORD_FAILED   621
#define IDS_MSG_UNDO_DAMAGED            622
#define IDS_MSG_UNDO_UNOPENED           623
#define IDS_MSG_UNDO_KEPT               624
#define IDS_MSG_JOURNAL_REFUSED         625

// The export of a results list
#define IDS_EXPORT_TITLE                590
#define IDS_EXPORT_TYPES                591
#define IDS_EXPORT_PROGRESS             592
#define IDS_EXPORT_CANCELLING           593
#define IDS_MSG_EXPORT_FAILED           594
#define IDS_MSG_EXPORT_REPLACE          595

#endif // ORVANTA_RESOURCES_STRINGIDS_H
