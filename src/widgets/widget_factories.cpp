/*
 * Registers, at start-up, each widget class's CreateFromString function at its own slot in
 * CUMLControlFactory. Each of the fifteen calls names a distinct slot, so the order of the calls
 * does not matter. Pages read before this runs find no function at these slots.
 */
#include "widgets/widget_factories.h"

#include "page/uml_control_factory.h"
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

// Adding a widget class takes one more slot constant and one more line here. Without that line,
// records of the new type are not built from text.
void register_widget_factories()
{
    using Factory = CUMLControlFactory;
    // Each function pointer must match its slot's class, because the factory stores only what it
    // is handed.
    Factory::Register(Factory::SlotMonitor, &CUMLEntityMonitor::CreateFromString);
    Factory::Register(Factory::SlotInputBox, &CUMLEntityInputBox::CreateFromString);
    Factory::Register(Factory::SlotLabel, &CUMLEntityLabel::CreateFromString);
    Factory::Register(Factory::SlotLabelMulty, &CUMLEntityLabelMulty::CreateFromString);
    Factory::Register(Factory::SlotButton, &CUMLEntityButton::CreateFromString);
    Factory::Register(Factory::SlotButtonURL, &CUMLEntityButtonURL::CreateFromString);
    Factory::Register(Factory::SlotBitArray, &CUMLEntityBitArray::CreateFromString);
    Factory::Register(Factory::SlotSpin, &CUMLEntitySpin::CreateFromString);
    Factory::Register(Factory::SlotNState, &CUMLEntityNState::CreateFromString);
    Factory::Register(Factory::SlotRadioButton, &CUMLEntityRadioButton::CreateFromString);
    Factory::Register(Factory::SlotProgressBar, &CUMLEntityProgressBar::CreateFromString);
    Factory::Register(Factory::SlotSlider, &CUMLEntitySlider::CreateFromString);
    Factory::Register(Factory::SlotKalendar, &CUMLEntityKalendar::CreateFromString);
    Factory::Register(Factory::SlotDString, &CUMLEntityDString::CreateFromString);
    Factory::Register(Factory::SlotRTC, &CUMLEntityRTC::CreateFromString);
}
