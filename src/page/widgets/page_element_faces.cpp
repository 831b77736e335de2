#include "page/widgets/page_element_faces.h"

#include "canvas/widgets/element_faces.h"
#include "page/element_kind_texts.h"
#include "page/uml_control_factory.h"
#include "page/uml_entity_dummy.h"

#include <QString>

#include <array>

namespace qv {

namespace {

using Slot = CUMLControlFactory::Slot;

// The kinds without a type caption of their own.
template <Slot slot>
QString kind_text()
{
    return QString::fromStdString(element_kind_text(CUMLControlFactory::GetSlotTypeName(slot)));
}

struct SlotFace {
    Slot slot;
    ElementFace face;
};

// Every slot of the factory, in slot order.
const std::array<SlotFace, CUMLControlFactory::SlotCount> kFaces{{
    {CUMLControlFactory::SlotMonitor, {QAccessible::StaticText, nullptr, false}},
    {CUMLControlFactory::SlotInputBox, {QAccessible::EditableText, nullptr, false}},
    {CUMLControlFactory::SlotLabel, {QAccessible::StaticText, nullptr, false}},
    {CUMLControlFactory::SlotLabelMulty, {QAccessible::StaticText, nullptr, false}},
    {CUMLControlFactory::SlotButton, {QAccessible::Button, nullptr, false}},
    {CUMLControlFactory::SlotButtonURL, {QAccessible::Link, nullptr, false}},
    {CUMLControlFactory::SlotBitArray, {QAccessible::List, nullptr, false}},
    {CUMLControlFactory::SlotSpin, {QAccessible::SpinBox, nullptr, false}},
    {CUMLControlFactory::SlotNState, {QAccessible::Graphic, nullptr, false}},
    {CUMLControlFactory::SlotRadioButton, {QAccessible::RadioButton, nullptr, false}},
    {CUMLControlFactory::SlotProgressBar, {QAccessible::ProgressBar, nullptr, false}},
    {CUMLControlFactory::SlotSlider, {QAccessible::Slider, nullptr, false}},
    {CUMLControlFactory::SlotKalendar, {QAccessible::Table, nullptr, false}},
    {CUMLControlFactory::SlotDString, {QAccessible::StaticText, nullptr, false}},
    {CUMLControlFactory::SlotRTC, {QAccessible::StaticText, nullptr, false}},
    {CUMLControlFactory::SlotClass, {QAccessible::Graphic, kind_text<CUMLControlFactory::SlotClass>, false}},
    {CUMLControlFactory::SlotLineSegment,
     {QAccessible::Separator, kind_text<CUMLControlFactory::SlotLineSegment>, false}},
    {CUMLControlFactory::SlotPackage, {QAccessible::Graphic, kind_text<CUMLControlFactory::SlotPackage>, false}},
    {CUMLControlFactory::SlotInterface, {QAccessible::Graphic, kind_text<CUMLControlFactory::SlotInterface>, false}},
    {CUMLControlFactory::SlotClassTemplate,
     {QAccessible::Graphic, kind_text<CUMLControlFactory::SlotClassTemplate>, false}},
}};

std::string placeholder_type()
{
    return CUMLEntityDummy().GetType();
}

} // namespace

void install_page_element_faces()
{
    for (const SlotFace& entry : kFaces)
        set_element_face(CUMLControlFactory::GetSlotTypeName(entry.slot), entry.face);
    set_element_face(placeholder_type(), {QAccessible::NoRole, nullptr, true});
}

bool page_element_faces_installed()
{
    for (const SlotFace& entry : kFaces)
        if (!has_element_face(CUMLControlFactory::GetSlotTypeName(entry.slot)))
            return false;
    return has_element_face(placeholder_type());
}

} // namespace qv
