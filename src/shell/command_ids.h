#pragma once
// Numeric ids of the main program's commands: those of the application, the
// main frame, the page document and the page view, and the window commands
// of the frame. Menus and toolbars carry them behind their actions, and the
// view's command table (view_commands.h) holds the view's ones.

enum ShellCommand : unsigned {
    // ---- the view's insert commands
    ID_INSERT_CLASS = 32771,
    ID_INSERT_LINK = 32772,
    ID_INSERT_PROGRESSBAR = 32773,
    ID_INSERT_PACKAGE = 32774,
    ID_INSERT_LABEL = 32775,
    ID_INSERT_INTERFACE = 32776,
    ID_INSERT_CLASS_TEMPLATE = 32792,
    ID_INSERT_BUTTON = 32798,
    ID_INSERT_SLIDER = 32799,
    ID_INSERT_MONITOR = 32800,
    ID_INSERT_INPUTBOX = 32801,
    ID_INSERT_NSTATE = 32802,
    ID_INSERT_LABELMULTY = 32817,
    ID_INSERT_SPIN = 32818,
    ID_INSERT_RADIOBUTTON = 32819,
    ID_INSERT_KALENDAR = 32837,
    ID_INSERT_BUTTONURL = 32839,
    ID_INSERT_BITARRAY = 32840,
    ID_INSERT_DSTRING = 32841,
    ID_INSERT_RTC = 32859,

    // ---- the view's page, object and layout commands
    ID_PAGE_PROPERTIES = 32777,
    ID_PROPERTIES = 32778,
    ID_OBJECT_PROPERTIES = 32779,
    ID_ZOOM_25 = 32781,
    ID_ZOOM_50 = 32782,
    ID_ZOOM_100 = 32783,
    ID_ZOOM_150 = 32784,
    ID_ZOOM_200 = 32785,
    ID_FLIP_LINK = 32786,
    ID_SHOW_GRID = 32787,
    ID_SNAP_TO_GRID = 32788,
    ID_IMPORT_CLASS_HEADER = 32790,
    ID_DELETE_SELECTION = 32791,
    ID_PAGE_BACKGROUND = 32793,
    ID_EMPTY_32795 = 32795,
    ID_TO_BACK = 32823,
    ID_ONE_DOWN = 32824,
    ID_ONE_UP = 32825,
    ID_TO_FRONT = 32827,
    ID_ALIGN_LEFT = 32828,
    ID_ALIGN_RIGHT = 32829,
    ID_ALIGN_TOP = 32830,
    ID_ALIGN_BOTTOM = 32831,
    ID_SAME_SIZE = 32832,
    ID_SAME_WIDTH = 32833,
    ID_SAME_HEIGHT = 32834,

    // ---- the view's tool commands
    ID_GENERATE_PAGE = 32794,
    ID_EXPORT_SETTINGS = 32808,
    ID_OPEN_IN_TEXT_EDITOR = 32809,
    ID_PREVIEW_BROWSER = 32815,
    ID_VARIABLES_MANAGER = 32821,
    ID_PREVIEW_APPLET = 32853,
    ID_OPEN_EXPORT_FOLDER = 32857,
    ID_SHOW_ELEMENT_LIST = 32858,
    ID_COPY_PROJECT = 32862,
    ID_PACKAGE_UP = 32863, // the page canvas's CommandPackageUp

    // ---- the main frame's commands
    ID_HELP_CONTENTS = 32811,
    ID_SETTINGS = 32814,
    ID_VIEW_SECOND_TOOLBAR = 32836,
    ID_EXPORT_PACKER = 32860,
    ID_EXPORT_PACKER_VERIFY = 32861,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_WINDOW_TILE_VERT = 57652,

    // ---- file, edit and application commands of the window framework
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616, // to ID_FILE_MRU_FILE1 + 9
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_GROUP = 57645,
    ID_EDIT_UNGROUP = 57646,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
};

// Resource ids of the frame's menu and toolbars and of the page documents' menu.
inline constexpr int IDR_MAINFRAME = 109;
inline constexpr int IDR_SECOND_TOOLBAR = 254;
inline constexpr int IDR_QUILLVANETYPE = 128;
