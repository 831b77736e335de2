// The widget property dialog on widgets of the sample page: the label's dialog
// on each of its tabs, the monitor's binding page with a channel of the sample
// project, and the binding dialog.
#include "gallery.h"
#include "widget_dialog_screen.h"

#include "canvas/export_data.h"
#include "foundation/lang_strings.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "page/uml_entity_container.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/single_dlg_memitem.h"
#include "widgets/qt/uml_entity_label_property_dialog.h"
#include "widgets/qt/uml_entity_monitor_property_dialog.h"
#include "widgets/qt/uml_entity_property_dialog.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_monitor.h"

#include <QTabWidget>

namespace {

using qv_screens::first_of_kind;
using qv_screens::sample_page;

// The sample label as a user leaves it: coloured, in a larger font, with a
// script and a check message on its colours (the tab mark).
CUMLEntityLabel* edited_label()
{
    CUMLEntityLabel* label = first_of_kind<CUMLEntityLabel>();
    static bool edited = false;
    if (label != nullptr && !edited) {
        edited = true;
        label->SetShowTime(true);
        COLORITEM colours = *label->GetColorItem();
        colours.back_color = 0xE8D8B0;
        colours.back_set = 1;
        colours.fore_color = 0x202060;
        colours.fore_set = 1;
        label->SetColorItem(colours);
        FONTITEM font = *label->GetFontItem();
        font.face = "Arial";
        font.size = 16;
        font.style = 2;
        label->SetFontItem(font);
        label->SetUserName("WaterTemp");
        label->SetMiscText1("vizRefresh('WaterTemp');");
        auto message = std::make_unique<CExportData>();
        message->kind = CExportData::Warning;
        message->entity = label;
        message->page_key = "COLORITEM";
        sample_page().GetCheckMessages().push_back(std::move(message));
    }
    return label;
}

std::unique_ptr<QWidget> label_dialog(const std::string& pageKey)
{
    return qv_screens::widget_dialog_on<CUMLEntityLabelPropertyDialog>(edited_label(), pageKey);
}

} // namespace

QV_SCREEN(make_label_text, "widget-label-dialog-text") { return label_dialog("CUMLEntityLabelPage"); }
QV_SCREEN(make_label_colours, "widget-label-dialog-colours") { return label_dialog("COLORITEM"); }
QV_SCREEN(make_label_font, "widget-label-dialog-font") { return label_dialog("FONTITEM"); }
QV_SCREEN(make_label_look, "widget-label-dialog-look") { return label_dialog("LOOKITEM"); }
QV_SCREEN(make_label_position, "widget-label-dialog-position") { return label_dialog("idlgCPosition"); }
QV_SCREEN(make_label_script, "widget-label-dialog-script") { return label_dialog("idlgCElemSpecials"); }

QV_SCREEN(make_monitor_binding, "widget-monitor-dialog-binding")
{
    CUMLEntityMonitor* monitor = first_of_kind<CUMLEntityMonitor>();
    if (monitor != nullptr) {
        MEMITEM binding = *monitor->GetMemItem0();
        binding.kind = MEMITEM::KIND_CHANNEL;
        binding.channel.Set(2, "Pump[2].hours", "Pumps", "Pump");
        binding.display_format = 0;
        binding.decimals = 1;
        monitor->SetMemItem0(binding);
    }
    return qv_screens::widget_dialog_on<CUMLEntityMonitorPropertyDialog>(monitor, "MEMITEM");
}

QV_SCREEN(make_binding_dialog, "widget-binding-dialog")
{
    // The event binding of a link button: a memory-item text, shown as the
    // event page opens it, with its display format and range.
    static MEMITEM binding;
    static SHOWFORMAT format;
    static MINMAX range;
    binding.Enable(0);
    binding.kind = MEMITEM::KIND_MEMTEXT;
    binding.mem_text = "user;word[3];2;0x100";
    binding.display_format = 3;
    binding.subset_mask = 0x0F00;
    binding.subset_position = 8;
    format.SetUsed();
    format.prefix = "P=";
    range.SetUsed();
    range.minimum = 0;
    range.maximum = 250;
    auto dialog = std::make_unique<CSingleDlgMEMITEM>();
    dialog->SetCaption(QString::fromStdString(lang_text(22066)));
    dialog->SetMemItem(&binding);
    dialog->SetShowFormat(&format);
    dialog->SetMinMax(&range);
    dialog->Prepare();
    dialog->adjustSize();
    return dialog;
}
