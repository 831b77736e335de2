#pragma once
// Installs the export's dialogs where the page canvas and the export call
// them: the export settings dialog, the element-list window and the per-PLC
// summary; and the canvas's applet page writer. Part of the program's start-up.

void install_export_dialogs();
