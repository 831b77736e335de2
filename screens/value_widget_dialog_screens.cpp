// The property dialogs of the value widgets on the widgets of the sample page:
// the input box's text page, the calendar's page, the multi-state image's
// states, the progress bar's and the slider's colour pair on the script page
// (one colour recognised, one kept as text), and the monitor's first tab.

#include "gallery.h"
#include "widget_dialog_screen.h"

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

using qv_screens::first_of_kind;
using qv_screens::widget_dialog_on;

QV_SCREEN(make_input_box_text, "widget-input-box-dialog-text")
{
    return widget_dialog_on<CUMLEntityInputBoxPropertyDialog>(first_of_kind<CUMLEntityInputBox>(),
                                                              "CUMLEntityInputBoxPage");
}

QV_SCREEN(make_calendar_page, "widget-calendar-dialog-page")
{
    return widget_dialog_on<CUMLEntityKalendarPropertyDialog>(first_of_kind<CUMLEntityKalendar>(),
                                                              "CUMLEntityKalendarPage");
}

QV_SCREEN(make_nstate_states, "widget-multi-state-dialog-states")
{
    return widget_dialog_on<CUMLEntityNStatePropertyDialog>(first_of_kind<CUMLEntityNState>(), "STRINGVALUEARRAY");
}

QV_SCREEN(make_nstate_flag, "widget-multi-state-dialog-script")
{
    return widget_dialog_on<CUMLEntityNStatePropertyDialog>(first_of_kind<CUMLEntityNState>(), "idlgCElemSpecials");
}

QV_SCREEN(make_progress_colour, "widget-progress-bar-dialog-colour")
{
    return widget_dialog_on<CUMLEntityProgressBarPropertyDialog>(first_of_kind<CUMLEntityProgressBar>(),
                                                          "idlgCElemSpecials");
}

QV_SCREEN(make_slider_colour_text, "widget-slider-dialog-colour-text")
{
    // The sample's slider keeps its colour as a CSS text that is not one of
    // the recognised forms.
    CUMLEntitySlider* slider = first_of_kind<CUMLEntitySlider>();
    if (slider != nullptr)
        slider->SetColorPair(1, "steelblue");
    return widget_dialog_on<CUMLEntitySliderPropertyDialog>(slider, "idlgCElemSpecials");
}

QV_SCREEN(make_monitor_format, "widget-monitor-dialog-format")
{
    return widget_dialog_on<CUMLEntityMonitorPropertyDialog>(first_of_kind<CUMLEntityMonitor>(), "SHOWFORMAT");
}
