/*
 * Hooks the export's dialogs into the canvas and the export through their setters, and gives the
 * canvas an applet page writer. It must run before the canvas or the export asks for any of them.
 */
#include "webexport/qt/export_dialogs.h"

#include "page/widgets/uml_editor.h"
#include "webexport/applet_generator.h"
#include "webexport/html_page_export.h"
#include "webexport/qt/element_list_dlg.h"
#include "webexport/qt/export_property_dlg.h"
#include "webexport/qt/plc_summary_dlg.h"

void install_export_dialogs()
{
    CUMLEditor::SetExportSettingsRunner(run_export_settings_dialog);
    CUMLEditor::SetElementListShower(show_element_list_window);
    qv::set_export_summary_shower(show_plc_summary_dialog);
    // The canvas's applet page comes from the applet generator.
    CUMLEditor::SetAppletPageWriter([](int width, int height, const std::string& title, const std::string& pagePath,
                                       std::vector<std::string>& lines, const std::string& colour) {
        // Each call makes its own generator, which has no page.
        CJAVAgenerator generator(nullptr);
        generator.GenerateAppletPage(width, height, title, pagePath, lines, colour);
    });
}
