#pragma once
// Installs the export's dialogs where the page canvas and the export call
// them: the export settings dialog, the element-list window and the per-PLC
// summary. Part of the program's start-up.

void install_export_dialogs();
