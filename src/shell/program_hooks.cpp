#include "shell/program_hooks.h"

#include "shell/main_frame.h"
#include "shell/print_file_ending.h"
#include "shell/process_launch.h"
#include "shell/quillvane_app.h"
#include "shell/recovery.h"
#include "shell/session_connection.h"

#include "canvas/widgets/canvas_accessibility.h"
#include "foundation/qt/reader_property_changes.h"
#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/current_item_told.h"
#include "foundation/widgets/dialog_tab_keys.h"
#include "foundation/widgets/key_presses.h"
#include "foundation/widgets/overtaken_modifier_keys.h"
#include "foundation/widgets/radio_group_tabs.h"
#include "foundation/widgets/tab_page_names.h"
#include "foundation/widgets/text_field_accessible.h"
#include "foundation/widgets/unmatched_alt_keys.h"
#include "page/uml_control_factory.h"
#include "page/widgets/page_element_faces.h"
#include "page/widgets/uml_editor.h"
#include "plc/project_symbols.h"
#include "plc/symbol_library.h"
#include "plc/widgets/channel_picker_dlg.h"
#include "uml/class_diagram_setup.h"
#include "uml/qt/uml_dialogs.h"
#include "webexport/qt/export_dialogs.h"
#include "webexport/webexport_startup.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/widget_dialogs.h"
#include "widgets/widget_dialog.h"
#include "widgets/widget_factories.h"

void install_program_hooks(CQuillvaneApp& app)
{
    register_widget_factories();
    register_class_diagrams();
    install_widget_dialogs();
    install_uml_dialogs();
    install_plc_dialogs();
    // Alt with a letter that no access key takes types nothing.
    qv::drop_unmatched_alt_keys();
    // A modifier's press a screen reader hands back after the key pressed
    // with it does nothing (Alt+F's Alt would close the menu its F opened).
    qv::drop_overtaken_modifier_presses();
    // Ctrl+Tab and Ctrl+PageDown turn a window's tabs, never the page window behind it.
    qv::turn_tabs_by_keys();
    // Tab into a group of radio buttons lands on its checked button.
    qv::tab_to_checked_radio_buttons();
    // A screen reader names every control: icon buttons by their tips, fields by their labels;
    // it reads every text field's words (text_field_accessible.h).
    qv::name_controls_for_screen_readers();
    // A list, a tree or a table the keys reach is told with its current row.
    qv::tell_current_items();
    // A changed name or description reaches a screen reader with its text.
    qv::tell_property_changes_whole();
    // A print to a file asks about the file it writes: its name with its ending.
    qv::complete_print_file_names();
    // The page export's file registry, with the web runtime in the program's folder.
    qv::install_web_export(app.GetProgramFolder());
    // The export settings dialog, the element-list window and the export's summary.
    install_export_dialogs();
    // Outside programs (the packer, the text editor, Java) start as real processes.
    qv::set_process_starter(qv::start_process_detached);
    // The desktop's opener runs as a watched program that reports failure.
    qv::set_process_watcher(qv::start_process_watched);
    // A broken connection to the session manager leaves the program running.
    qv::install_session_break_handler();
    // The session's end after a save tells a shutdown from a checkpoint.
    qv::count_session_messages();
    // The pages' recovery copies go to this run's folder of the recovery folder.
    app.GetRecovery().Start();
    // The reload question waits while the user types.
    qv::record_key_presses();
    // A screen reader reaches the page's elements on the canvas, each as the
    // control its kind stands for.
    qv::install_page_element_faces();
    qv::install_canvas_accessibility();
    // The common symbol list lies in the program's folder.
    idlgCFixRegisterList::SetCommonSymbolFolder(app.GetProgramFolder());
    // A binding page asks for the variables manager of its page's symbols.
    idlgCFixRegisterList::SetVariablesManagerHandler([&app](CProjectSymbols* symbols) {
        if (CMainFrame* frame = app.GetMainFrame())
            frame->OnShowVariablesManager(symbols);
    });
}

void remove_program_hooks()
{
    idlgCFixRegisterList::SetVariablesManagerHandler({});
}

std::vector<std::string> missing_program_hooks()
{
    std::vector<std::string> missing;
    for (int slot = 0; slot < CUMLControlFactory::kWidgetSlotCount; ++slot) {
        const auto widget = static_cast<CUMLControlFactory::Slot>(slot);
        const std::string type = CUMLControlFactory::GetSlotTypeName(widget);
        if (!CUMLControlFactory::IsRegistered(widget))
            missing.push_back("widget class " + type);
        if (!qv::has_widget_dialog_maker(type))
            missing.push_back("property dialog of " + type);
    }
    for (const CUMLControlFactory::Slot shape : {CUMLControlFactory::SlotClass, CUMLControlFactory::SlotPackage,
                                                 CUMLControlFactory::SlotInterface,
                                                 CUMLControlFactory::SlotClassTemplate})
        if (!CUMLControlFactory::IsRegistered(shape))
            missing.push_back(std::string("class-diagram shape ") + CUMLControlFactory::GetSlotTypeName(shape));
    for (const std::string& type : uml_dialog_types())
        if (!qv::has_widget_dialog_maker(type))
            missing.push_back("property dialog of " + type);
    if (!has_channel_picker())
        missing.emplace_back("channel picker");
    if (!has_symbol_chooser())
        missing.emplace_back("symbol chooser");
    if (!qv::web_export_installed())
        missing.emplace_back("export file registry of the page");
    if (!CUMLEditor::HasAppletPageWriter())
        missing.emplace_back("applet page writer of the page canvas");
    if (!qv::has_process_starter())
        missing.emplace_back("start of outside programs");
    if (!qv::has_process_watcher())
        missing.emplace_back("watched start of outside programs");
    if (!qv::has_session_break_handler())
        missing.emplace_back("handler of a broken session connection");
    if (!qv::counts_session_messages())
        missing.emplace_back("count of the session manager's messages");
    if (!qv::drops_unmatched_alt_keys())
        missing.emplace_back("rule of Alt keys that match no access key");
    if (!qv::drops_overtaken_modifier_presses())
        missing.emplace_back("rule of a modifier's press handed back after its combination");
    if (!qv::turns_tabs_by_keys())
        missing.emplace_back("rule of the keys that turn a window's tabs");
    if (!qv::tabs_to_checked_radio_buttons())
        missing.emplace_back("rule of Tab into a group of radio buttons");
    if (!qv::names_controls_for_screen_readers())
        missing.emplace_back("rule of the names a screen reader reads");
    if (!qv::text_fields_read_whole())
        missing.emplace_back("text fields' accessible text");
    if (!qv::tab_pages_named())
        missing.emplace_back("tab pages' names");
    if (!qv::tells_property_changes_whole())
        missing.emplace_back("rule of a changed name or description told with its text");
    if (!qv::tells_current_items())
        missing.emplace_back("rule of a list's current row told with the list");
    if (!qv::key_presses_recorded())
        missing.emplace_back("record of key presses");
    if (!qv::page_element_faces_installed())
        missing.emplace_back("screen reader's roles of the page's element kinds");
    if (!qv::canvas_accessibility_installed())
        missing.emplace_back("screen reader's view of the canvas's elements");
    if (const CQuillvaneApp* app = CQuillvaneApp::Instance(); app != nullptr && app->GetRecovery().RunFolder().empty())
        missing.emplace_back("folder of the recovery copies");
    if (!idlgCFixRegisterList::HasVariablesManagerHandler())
        missing.emplace_back("variables manager of the binding page");
    return missing;
}
