/*
 * Registers, for each widget type name, a factory that makes that kind's property dialog.
 * install_widget_dialogs pairs each kind's kTypeName with maker<Dialog> and stores it through
 * set_widget_dialog_maker. No dialog is built here; each later call of a stored maker constructs a
 * new dialog, returned as a unique_ptr that the caller owns. Fifteen kinds are paired, one call
 * each.
 */
#include "widgets/qt/widget_dialogs.h"

#include "widgets/qt/uml_entity_bit_array_property_dialog.h"
#include "widgets/qt/uml_entity_button_page.h"
#include "widgets/qt/uml_entity_button_url_page.h"
#include "widgets/qt/uml_entity_dstring_page.h"
#include "widgets/qt/uml_entity_input_box_property_dialog.h"
#include "widgets/qt/uml_entity_kalendar_property_dialog.h"
#include "widgets/qt/uml_entity_label_multy_page.h"
#include "widgets/qt/uml_entity_label_property_dialog.h"
#include "widgets/qt/uml_entity_monitor_property_dialog.h"
#include "widgets/qt/uml_entity_nstate_property_dialog.h"
#include "widgets/qt/uml_entity_progress_bar_property_dialog.h"
#include "widgets/qt/uml_entity_radio_button_page.h"
#include "widgets/qt/uml_entity_rtc_page.h"
#include "widgets/qt/uml_entity_slider_property_dialog.h"
#include "widgets/qt/uml_entity_spin_page.h"
#include "widgets/uml_entity_bit_array.h"
#include "widgets/uml_entity_button.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_dstring.h"
#include "widgets/uml_entity_input_box.h"
#include "widgets/uml_entity_kalendar.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_monitor.h"
#include "widgets/uml_entity_nstate.h"
#include "widgets/uml_entity_progress_bar.h"
#include "widgets/uml_entity_radio_button.h"
#include "widgets/uml_entity_rtc.h"
#include "widgets/uml_entity_slider.h"
#include "widgets/uml_entity_spin.h"
#include "widgets/widget_dialog.h"

namespace {

// The lambda captures nothing, so each instantiation is a stateless maker that builds a Dialog
// with its default constructor arguments, which for the dialogs shown means no parent.
template <class Dialog>
qv::WidgetDialogMaker maker()
{
    return [] { return std::make_unique<Dialog>(); };
}

} // namespace

// Each kind is registered under its own kTypeName, so the calls do not depend on one another's
// order. A kind missing from this list gets no maker from this function.
void install_widget_dialogs()
{
    qv::set_widget_dialog_maker(CUMLEntityLabel::kTypeName, maker<CUMLEntityLabelPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityLabelMulty::kTypeName, maker<CUMLEntityLabelMultyPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityButton::kTypeName, maker<CUMLEntityButtonPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityButtonURL::kTypeName, maker<CUMLEntityButtonURLPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityBitArray::kTypeName, maker<CUMLEntityBitArrayPropertyDialog>());
    // The spin and clock dialogs are OwnPagePropertyDialog aliases declared beside their page
    // classes, not separate dialog classes.
    qv::set_widget_dialog_maker(CUMLEntitySpin::kTypeName, maker<CUMLEntitySpinPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityRadioButton::kTypeName, maker<CUMLEntityRadioButtonPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityDString::kTypeName, maker<CUMLEntityDStringPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityRTC::kTypeName, maker<CUMLEntityRTCPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityMonitor::kTypeName, maker<CUMLEntityMonitorPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityInputBox::kTypeName, maker<CUMLEntityInputBoxPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityNState::kTypeName, maker<CUMLEntityNStatePropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityProgressBar::kTypeName, maker<CUMLEntityProgressBarPropertyDialog>());
    // The slider's dialog class only passes its two label texts to the colour-pair dialog.
    qv::set_widget_dialog_maker(CUMLEntitySlider::kTypeName, maker<CUMLEntitySliderPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityKalendar::kTypeName, maker<CUMLEntityKalendarPropertyDialog>());
}
