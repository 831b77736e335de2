// The export's dialogs: the export settings dialog on a page exporting over
// IP, and the element list and the export summary over the sample page.

#include "gallery.h"

#include "page/uml_entity_container.h"
#include "webexport/qt/element_list_dlg.h"
#include "webexport/qt/export_property_dlg.h"
#include "webexport/qt/plc_summary_dlg.h"
#include "widgets/widget_factories.h"

#include <memory>
#include <string>

namespace {

// The sample page with its element list built; one record marked as a
// warning and one as an error, as a check leaves them. Kept for the life of
// the program, as the windows show its records.
CUMLEntityContainer& sample_page()
{
    static CUMLEntityContainer page;
    static const bool loaded = [] {
        register_widget_factories();
        const bool ok = page.Load(qv_screens::source_folder() + "/samples/pages/sample.qvb");
        page.BuildPlcList();
        qv::ExportDataList& list = page.GetPlcList();
        if (list.size() > 3) {
            list[1]->kind = CExportData::Warning;
            list[3]->kind = CExportData::Error;
        }
        return ok;
    }();
    (void)loaded;
    return page;
}

} // namespace

QV_SCREEN(make_export_settings, "webexport-settings")
{
    auto dialog = std::make_unique<CExportPropertyDlg>();
    ExportSettingsValues& v = dialog->m_values;
    v.pageFilePath = "/home/operator/Quillvane/pages/boiler_room.qvb";
    v.exportFolder = "/home/operator/Quillvane/pages/web/boiler_room";
    v.startPage = "index.html";
    v.refresh = 5;
    v.password = 907318;
    v.passwordOn = true;
    v.askQuestions = true;
    v.showDialogFirst = false;
    v.htmlMode = 1;
    v.appTitle = "Boiler room";
    v.showIpMode = 1;
    v.connectionMode = 2;
    v.ipAddress = "192.168.0.100";
    v.ipPort = "10001";
    v.appWindowMode = 0x0201;
    v.logFile = 1;
    v.htmlPageOptions = {2, 10, 0, "plant.css;trend.js"};
    return dialog;
}

QV_SCREEN(make_element_list, "webexport-element-list")
{
    CUMLEntityContainer& page = sample_page();
    auto window = std::make_unique<CSeznamDlg>(&page);
    window->m_pList = &page.GetPlcList();
    window->FillList();
    return window;
}

QV_SCREEN(make_export_summary, "webexport-summary")
{
    CUMLEntityContainer& page = sample_page();
    auto dialog = std::make_unique<CSeznamExportuDlg>();
    dialog->m_pList = &page.GetPlcList();
    return dialog;
}
