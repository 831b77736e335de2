// The property dialogs of the value widgets on the widgets of the sample page:
// the input box's text page, the calendar's page, the multi-state image's
// states, the progress bar's and the slider's colour pair on the script page
// (one colour recognised, one kept as text), and the monitor's first tab.

#include "gallery.h"

#include "page/uml_entity_container.h"
#include "widgets/qt/item_page.h"
#include "widgets/qt/uml_entity_input_box_property_dialog.h"
#include "widgets/qt/uml_entity_kalendar_property_dialog.h"
#include "widgets/qt/uml_entity_monitor_property_dialog.h"
#include "widgets/qt/uml_entity_nstate_property_dialog.h"
#include "widgets/qt/uml_entity_progress_bar_property_dialog.h"
#include "widgets/qt/uml_entity_slider_property_dialog.h"
#include "widgets/uml_entity_input_box.h"
#include "widgets/uml_entity_kalendar.h"
#include "widgets/uml_entity_monitor.h"
#include "widgets/uml_entity_nstate.h"
#include "widgets/uml_entity_progress_bar.h"
#include "widgets/uml_entity_slider.h"
#include "widgets/widget_factories.h"

#include <QTabWidget>

namespace {

CUMLEntityContainer& sample_page()
{
    static CUMLEntityContainer page;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        register_widget_factories();
        page.Load(qv_screens::source_folder() + "/samples/pages/sample.qvb");
    }
    return page;
}

template <class W>
W* sample_widget()
{
    CUMLEntityContainer& page = sample_page();
    for (int i = 0; i < page.GetSize(); ++i)
        if (auto* widget = dynamic_cast<W*>(page.GetAt(i)))
            return widget;
    return nullptr;
}

// The dialog on the widget, opened on the tab of that key.
template <class Dialog>
std::unique_ptr<QWidget> dialog_on(CUMLEntity* widget, const std::string& pageKey)
{
    auto dialog = std::make_unique<Dialog>();
    if (widget == nullptr)
        return dialog;
    dialog->SetEntity(widget);
    dialog->Create(245, nullptr);
    dialog->SetValues();
    if (CItemPage* page = dialog->FindItemPage(pageKey))
        dialog->GetTabControl()->setCurrentWidget(page);
    dialog->adjustSize();
    return dialog;
}

} // namespace

QV_SCREEN(make_input_box_text, "widget-input-box-dialog-text")
{
    return dialog_on<CUMLEntityInputBoxPropertyDialog>(sample_widget<CUMLEntityInputBox>(), "CUMLEntityInputBoxPage");
}

QV_SCREEN(make_calendar_page, "widget-calendar-dialog-page")
{
    return dialog_on<CUMLEntityKalendarPropertyDialog>(sample_widget<CUMLEntityKalendar>(), "CUMLEntityKalendarPage");
}

QV_SCREEN(make_nstate_states, "widget-multi-state-dialog-states")
{
    return dialog_on<CUMLEntityNStatePropertyDialog>(sample_widget<CUMLEntityNState>(), "STRINGVALUEARRAY");
}

QV_SCREEN(make_nstate_flag, "widget-multi-state-dialog-script")
{
    return dialog_on<CUMLEntityNStatePropertyDialog>(sample_widget<CUMLEntityNState>(), "idlgCElemSpecials");
}

QV_SCREEN(make_progress_colour, "widget-progress-bar-dialog-colour")
{
    return dialog_on<CUMLEntityProgressBarPropertyDialog>(sample_widget<CUMLEntityProgressBar>(),
                                                          "idlgCElemSpecials");
}

QV_SCREEN(make_slider_colour_text, "widget-slider-dialog-colour-text")
{
    // The sample's slider keeps its colour as a CSS text that is not one of
    // the recognised forms.
    CUMLEntitySlider* slider = sample_widget<CUMLEntitySlider>();
    if (slider != nullptr)
        slider->SetColorPair(1, "steelblue");
    return dialog_on<CUMLEntitySliderPropertyDialog>(slider, "idlgCElemSpecials");
}

QV_SCREEN(make_monitor_binding, "widget-monitor-dialog-format")
{
    return dialog_on<CUMLEntityMonitorPropertyDialog>(sample_widget<CUMLEntityMonitor>(), "SHOWFORMAT");
}
