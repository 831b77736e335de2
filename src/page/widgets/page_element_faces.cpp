#include "page/widgets/page_element_faces.h"

#include "canvas/widgets/element_faces.h"
#include "foundation/lang_strings.h"
#include "page/element_kind_texts.h"
#include "page/uml_control_factory.h"
#include "page/uml_entity_container.h"
#include "page/uml_entity_dummy.h"
#include "page/uml_line_segment.h"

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

// The link line's ends, as the eye sees what it joins: the elements at the
// two ends of its chain, each by its own words, else its kind. "" where the
// chain does not reach an element at both ends (a link being drawn).
QString link_line_ends(const CDiagramEntity& obj)
{
    const auto* page = dynamic_cast<const CUMLEntityContainer*>(obj.GetParent());
    // The chain walk reads the segments only.
    auto* segment = dynamic_cast<CUMLLineSegment*>(const_cast<CDiagramEntity*>(&obj));
    if (page == nullptr || segment == nullptr)
        return {};
    const CUMLEntity* start = page->GetStartEntity(segment);
    const CUMLEntity* end = page->GetEndEntity(segment);
    if (start == nullptr || end == nullptr)
        return {};
    const auto words = [](const CUMLEntity& element) {
        const QString own = element_own_words(element);
        return (own.isEmpty() ? element_kind_name(element) : own).toStdString();
    };
    std::string text;
    if (!lang_section_text("page editor", "link_ends", text))
        return QStringLiteral("???");
    return QString::fromStdString(format_text(text, {words(*start), words(*end)}));
}

struct SlotFace {
    Slot slot;
    ElementFace face;
};

// A kind shown as the control it stands for, whose role says what it is.
constexpr ElementFace control(QAccessible::Role role)
{
    return {role, nullptr, false, true, nullptr};
}
// A kind whose role does not say it: the name carries its kind.
constexpr ElementFace named(QAccessible::Role role, QString (*kindName)() = nullptr)
{
    return {role, kindName, false, false, nullptr};
}

// Every slot of the factory, in slot order. A role says the kinds that are
// what a screen reader calls it: a label (a text, a multi-text label), a
// text field, a push button, a link, a spin button, an image (the
// multi-state image), radio buttons, a progress bar, a slider. The monitor,
// the dynamic text and the clock, which show a value as a label does, the
// bit array as a list and the calendar as a table keep their kinds, as do
// the class-diagram shapes, drawn as images, and the link line.
const std::array<SlotFace, CUMLControlFactory::SlotCount> kFaces{{
    {CUMLControlFactory::SlotMonitor, named(QAccessible::StaticText)},
    {CUMLControlFactory::SlotInputBox, control(QAccessible::EditableText)},
    {CUMLControlFactory::SlotLabel, control(QAccessible::StaticText)},
    {CUMLControlFactory::SlotLabelMulty, control(QAccessible::StaticText)},
    {CUMLControlFactory::SlotButton, control(QAccessible::Button)},
    {CUMLControlFactory::SlotButtonURL, control(QAccessible::Link)},
    {CUMLControlFactory::SlotBitArray, named(QAccessible::List)},
    {CUMLControlFactory::SlotSpin, control(QAccessible::SpinBox)},
    {CUMLControlFactory::SlotNState, control(QAccessible::Graphic)},
    {CUMLControlFactory::SlotRadioButton, control(QAccessible::RadioButton)},
    {CUMLControlFactory::SlotProgressBar, control(QAccessible::ProgressBar)},
    {CUMLControlFactory::SlotSlider, control(QAccessible::Slider)},
    {CUMLControlFactory::SlotKalendar, named(QAccessible::Table)},
    {CUMLControlFactory::SlotDString, named(QAccessible::StaticText)},
    {CUMLControlFactory::SlotRTC, named(QAccessible::StaticText)},
    {CUMLControlFactory::SlotClass, named(QAccessible::Graphic, kind_text<CUMLControlFactory::SlotClass>)},
    {CUMLControlFactory::SlotLineSegment, {QAccessible::Separator, kind_text<CUMLControlFactory::SlotLineSegment>, false, false, link_line_ends}},
    {CUMLControlFactory::SlotPackage, named(QAccessible::Graphic, kind_text<CUMLControlFactory::SlotPackage>)},
    {CUMLControlFactory::SlotInterface, named(QAccessible::Graphic, kind_text<CUMLControlFactory::SlotInterface>)},
    {CUMLControlFactory::SlotClassTemplate, named(QAccessible::Graphic, kind_text<CUMLControlFactory::SlotClassTemplate>)},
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
    set_element_face(placeholder_type(), {QAccessible::NoRole, nullptr, true, false, nullptr});
}

bool page_element_faces_installed()
{
    for (const SlotFace& entry : kFaces)
        if (!has_element_face(CUMLControlFactory::GetSlotTypeName(entry.slot)))
            return false;
    return has_element_face(placeholder_type());
}

} // namespace qv
