// The own pages of the multi-text label, push button, link button, bit array,
// spin, radio button, dynamic string and clock in their property dialogs, and
// those widgets as the page draws them (common states and edge cases).
#include "gallery.h"

#include "widgets/qt/uml_entity_bit_array_property_dialog.h"
#include "widgets/qt/uml_entity_button_page.h"
#include "widgets/qt/uml_entity_button_url_page.h"
#include "widgets/qt/uml_entity_dstring_page.h"
#include "widgets/qt/uml_entity_label_multy_page.h"
#include "widgets/qt/uml_entity_radio_button_page.h"
#include "widgets/qt/uml_entity_rtc_page.h"
#include "widgets/qt/uml_entity_spin_page.h"
#include "widgets/uml_entity_bit_array.h"
#include "widgets/uml_entity_button.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_dstring.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_radio_button.h"
#include "widgets/uml_entity_rtc.h"
#include "widgets/uml_entity_spin.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>

#include <memory>
#include <vector>

namespace {

// The widgets the dialogs show live as long as the program.
template <class W>
W& kept()
{
    // One static instance per widget class, built on the first call; every screen that asks for
    // the same class gets and refills the same object, so the pointer each dialog keeps to it
    // stays valid after the screen function returns.
    static W widget;
    return widget;
}

// The same steps as widget_dialog_on in widget_dialog_screen.h, except that the widget is a
// reference and never null, and the first tab is shown instead of one found by page key.
template <class Dialog>
std::unique_ptr<QWidget> own_page_dialog(CUMLEntity& widget)
{
    auto dialog = std::make_unique<Dialog>();
    dialog->SetEntity(&widget);
    dialog->Create(245, nullptr);
    dialog->SetValues();
    // When no tab control comes back, no tab is chosen and the dialog is only sized.
    if (QTabWidget* tabs = dialog->GetTabControl())
        tabs->setCurrentIndex(0);
    dialog->adjustSize();
    return dialog;
}

// Copies the widget's list, replaces its entries and selection, and writes the copy back through
// the setter, so the list's other fields keep their values.
void fill_list(CUMLEntity& widget, const std::vector<std::pair<const char*, float>>& entries, int selected)
{
    STRINGVALUEARRAY list = *widget.GetStringValueArray0();
    // Cleared first, so a kept widget filled again on a later call does not pile new texts onto
    // the old ones.
    list.entries.clear();
    for (const auto& [text, value] : entries)
        list.Add(text, value);
    list.selected = selected;
    widget.SetStringValueArray0(list);
}

} // namespace

QV_SCREEN(make_multi_label_page, "widget-multi-label-dialog-texts")
{
    auto& label = kept<CUMLEntityLabelMulty>();
    // Selection 1 is the second entry, "Running", the same text that is set on the label next.
    fill_list(label, {{"Stopped", 0.0f}, {"Running", 1.0f}, {"Fault", 2.0f}, {"Maintenance due", 3.0f}}, 1);
    label.SetText("Running");
    return own_page_dialog<CUMLEntityLabelMultyPropertyDialog>(label);
}

QV_SCREEN(make_button_page, "widget-button-dialog-button")
{
    auto& button = kept<CUMLEntityButton>();
    button.SetOnState("Pump on", 1.0f);
    button.SetOffState("Pump off", 0.0f);
    return own_page_dialog<CUMLEntityButtonPropertyDialog>(button);
}

QV_SCREEN(make_button_url_page, "widget-link-button-dialog-button")
{
    auto& link = kept<CUMLEntityButtonURL>();
    link.SetCaption("Boiler room");
    link.SetTargetPage("boiler.html");
    return own_page_dialog<CUMLEntityButtonURLPropertyDialog>(link);
}

QV_SCREEN(make_bit_array_page, "widget-bit-array-dialog-texts")
{
    auto& bits = kept<CUMLEntityBitArray>();
    // The bit array's texts are filled with -1 as the selection.
    fill_list(bits, {{"Pump 1", 0.0f}, {"Pump 2", 1.0f}, {"Burner", 2.0f}, {"Alarm", 3.0f}}, -1);
    return own_page_dialog<CUMLEntityBitArrayPropertyDialog>(bits);
}

QV_SCREEN(make_spin_page, "widget-spin-dialog-steps")
{
    auto& spin = kept<CUMLEntitySpin>();
    // Step slots 0 and 1 get opposite increments, +0.5 and -0.5, each with its own caption.
    spin.SetStep(0, "+0.5", 0.5f);
    spin.SetStep(1, "-0.5", -0.5f);
    return own_page_dialog<CUMLEntitySpinPropertyDialog>(spin);
}

QV_SCREEN(make_radio_page, "widget-radio-button-dialog-options")
{
    auto& radio = kept<CUMLEntityRadioButton>();
    // The third text carries a "#href=" part, the link-part case that make_drawn_widgets also
    // draws.
    fill_list(radio, {{"Off", 0.0f}, {"Auto", 1.0f}, {"Manual#href=manual.html", 2.0f}}, 1);
    return own_page_dialog<CUMLEntityRadioButtonPropertyDialog>(radio);
}

QV_SCREEN(make_dstring_page, "widget-dynamic-string-dialog-length")
{
    auto& text = kept<CUMLEntityDString>();
    text.SetMaxLength(24);
    return own_page_dialog<CUMLEntityDStringPropertyDialog>(text);
}

QV_SCREEN(make_rtc_page, "widget-clock-dialog-clock")
{
    auto& clock = kept<CUMLEntityRTC>();
    clock.SetMode(1);
    clock.SetFirstUnit(1);
    clock.SetLastUnit(3);
    return own_page_dialog<CUMLEntityRTCPropertyDialog>(clock);
}

// The widgets on a white page: each kind in a usual state, then the edge
// cases (turned layouts, a reversed scale, a link part, an empty list, tiny
// sizes, long texts).
QV_SCREEN(make_drawn_widgets, "widgets-drawn-texts-buttons-cells")
{
    // Owns every drawn widget until painting is done; only the pixmap outlives the function, so
    // the widgets are freed when it returns.
    std::vector<std::unique_ptr<CUMLEntity>> widgets;
    // Sets the rectangle before the widget is stored and returns the stored raw pointer, so the
    // caller can still reach the widget after ownership has moved into the vector.
    const auto place = [&](std::unique_ptr<CUMLEntity> w, qv::Rect r) {
        w->SetRect(r);
        widgets.push_back(std::move(w));
        return widgets.back().get();
    };
    auto label = std::make_unique<CUMLEntityLabel>();
    label->SetText("Boiler");
    label->SetShowDate(true);
    label->SetShowTime(true);
    place(std::move(label), {10, 10, 230, 34});
    auto multi = std::make_unique<CUMLEntityLabelMulty>();
    multi->SetText("Running");
    place(std::move(multi), {240, 10, 330, 34});
    // Widgets placed straight from make_unique are drawn in their default state.
    place(std::make_unique<CUMLEntityButton>(), {340, 10, 430, 34});
    place(std::make_unique<CUMLEntityButtonURL>(), {440, 10, 530, 34});
    place(std::make_unique<CUMLEntityBitArray>(), {10, 50, 210, 70});
    auto reversed = std::make_unique<CUMLEntityBitArray>();
    // The look setting is changed on this instance only; the bit array placed before it keeps the
    // default, so the two sit side by side in one row.
    reversed->GetLookItem().fourth_option = 1;
    place(std::move(reversed), {220, 50, 420, 70});
    place(std::make_unique<CUMLEntityRadioButton>(), {10, 80, 160, 100});
    auto radio = std::make_unique<CUMLEntityRadioButton>();
    fill_list(*radio, {{"Auto", 1.0f}, {"Manual#href=manual.html", 2.0f}}, 0);
    place(std::move(radio), {170, 80, 420, 120});
    auto turned = std::make_unique<CUMLEntityRadioButton>();
    turned->GetLookItem().orientation = 1;
    place(std::move(turned), {430, 50, 450, 110});
    auto empty = std::make_unique<CUMLEntityRadioButton>();
    // An empty entries vector with selection -1 gives the radio button an empty list.
    fill_list(*empty, {}, -1);
    place(std::move(empty), {460, 50, 530, 70});
    place(std::make_unique<CUMLEntitySpin>(), {10, 130, 90, 146});
    auto spin = std::make_unique<CUMLEntitySpin>();
    spin->GetLookItem().orientation = 1;
    place(std::move(spin), {100, 130, 130, 162});
    place(std::make_unique<CUMLEntityDString>(), {140, 130, 220, 150});
    auto clock = std::make_unique<CUMLEntityRTC>();
    place(std::move(clock), {230, 130, 310, 150});
    auto tiny = std::make_unique<CUMLEntityBitArray>();
    // place sets the first rectangle, which is replaced at once; the widget is drawn with the
    // second, {320, 130, 344, 142}.
    CUMLEntity* t = place(std::move(tiny), {320, 130, 330, 140});
    t->SetRect(qv::Rect{320, 130, 344, 142});
    auto longText = std::make_unique<CUMLEntityLabel>();
    longText->SetText("A label text far longer than the label is wide");
    place(std::move(longText), {350, 130, 530, 150});

    // 540 by 175 pixels, larger than the largest coordinates used in the rectangles above, 530 and
    // 162.
    QPixmap picture(540, 175);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Drawn in the order placed, each with its own rectangle, so a later widget paints over an
    // earlier one where they overlap.
    for (const auto& w : widgets)
        w->Draw(&painter, w->GetRect());
    // Painting is ended before setPixmap takes the picture.
    painter.end();
    auto shown = std::make_unique<QLabel>();
    shown->setPixmap(picture);
    shown->adjustSize();
    return shown;
}
