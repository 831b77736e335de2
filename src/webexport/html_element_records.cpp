/*
 * Turns the page's element list into HTML export element records. Build walks the list: entries
 * that are no widget of the fifteen kinds go to the unexportable list, and every other widget goes
 * through AddElement to AddRecords. AddRecords fills one HTMLELEMITEM from the widget's rectangle,
 * texts, font, look, colours and its kind's block. It takes variable records for the bindings from
 * storage sized at three per list entry, then copies the item into the record pool. Texts and kind
 * blocks are allocated in the arena. A setting the page cannot show raises the unsupported count,
 * which AddElement turns into one named entry per widget.
 */
#include "webexport/html_element_records.h"

#include "page/uml_entity.h"
#include "webexport/element_list_rows.h"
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

#include <string>
#include <utility>

namespace {

// The optional items a widget has (1) and the element used (2); one left at
// 1 is a setting the page cannot show.
enum ItemUse : int {
    UseValueList0,
    UseBinding1,
    UseBinding3,
    UseFormat1,
    UseRange1,
    UseValueList1,
    UseValueList2,
    ItemUseCount,
};

// Each flag is 0 when the widget lacks the item, 1 when it has it, and 2 once the record uses it.
// Have overwrites the flag, so it must be called before Used for the same item.
struct ItemUses {
    int flags[ItemUseCount] = {};
    void Have(ItemUse use, bool present) { flags[use] = present ? 1 : 0; }
    void Used(ItemUse use) { flags[use] = 2; }
    // For example, a monitor with a valid value list 0 never marks that list used, so its flag
    // stays 1 and this returns true.
    bool AnyUnused() const
    {
        for (int flag : flags) {
            if (flag == 1)
                return true;
        }
        return false;
    }
};

template <class Widget>
bool is(const CDiagramEntity* object)
{
    // Also matches classes derived from Widget.
    return dynamic_cast<const Widget*>(object) != nullptr;
}

} // namespace

namespace qv {

// Room for three variable records per list entry; NextVar hands them out in order.
HtmlElementRecords::HtmlElementRecords(std::size_t entries) : m_vars(entries * 3) {}

// Kinds are tested in the enum's order and the first match wins, so a class derived from an
// earlier-tested widget class gets the earlier kind.
int HtmlElementRecords::KindOf(const CDiagramEntity* object)
{
    if (object == nullptr)
        return 0;
    if (is<CUMLEntityLabel>(object)) return kHtmlLabel;
    if (is<CUMLEntityMonitor>(object)) return kHtmlMonitor;
    if (is<CUMLEntityInputBox>(object)) return kHtmlInputBox;
    if (is<CUMLEntityButton>(object)) return kHtmlButton;
    if (is<CUMLEntityButtonURL>(object)) return kHtmlLinkButton;
    if (is<CUMLEntityNState>(object)) return kHtmlMultiState;
    if (is<CUMLEntityLabelMulty>(object)) return kHtmlMultiLabel;
    if (is<CUMLEntityBitArray>(object)) return kHtmlBitArray;
    if (is<CUMLEntityRadioButton>(object)) return kHtmlRadioButton;
    if (is<CUMLEntitySlider>(object)) return kHtmlSlider;
    if (is<CUMLEntityProgressBar>(object)) return kHtmlProgressBar;
    if (is<CUMLEntityDString>(object)) return kHtmlDynamicString;
    if (is<CUMLEntitySpin>(object)) return kHtmlSpin;
    if (is<CUMLEntityRTC>(object)) return kHtmlClock;
    if (is<CUMLEntityKalendar>(object)) return kHtmlCalendar;
    return 0;
}

HTMLVARITEM* HtmlElementRecords::NextVar()
{
    // Once every record is handed out this returns null, and that binding is left without a
    // variable record.
    if (m_nextVar >= m_vars.size())
        return nullptr;
    return &m_vars[m_nextVar++];
}

void HtmlElementRecords::Build(const ExportDataList& list, bool shortAddress, const VariableError& onVariableError)
{
    for (const std::unique_ptr<CExportData>& entry : list) {
        // A null entry, or one without an object, is also counted as unexportable and named
        // through element_list_name(nullptr).
        CDiagramEntity* object = entry != nullptr ? entry->entity : nullptr;
        auto* widget = dynamic_cast<CUMLEntity*>(object);
        if (widget == nullptr || KindOf(widget) == 0) {
            ++m_counts.unexportable;
            m_unexportable.push_back(element_list_name(object));
            continue;
        }
        AddElement(*widget, shortAddress, onVariableError);
    }
}

bool HtmlElementRecords::AddElement(CUMLEntity& widget, bool shortAddress, const VariableError& onVariableError)
{
    // The element is named once among those with settings the page cannot
    // show, however many it has.
    const unsigned unsupported = m_counts.unsupported;
    const bool added = AddRecords(widget, shortAddress, onVariableError);
    // A link button rejected for its letter raises the count before returning false, so it is
    // named here too.
    if (m_counts.unsupported > unsupported)
        m_unsupported.push_back(element_list_name(&widget));
    return added;
}

bool HtmlElementRecords::AddRecords(CUMLEntity& widget, bool shortAddress, const VariableError& onVariableError)
{
    const int kind = KindOf(&widget);
    // Repeats Build's check, so a widget reaching AddElement by another path is still rejected and
    // named when its kind is unknown.
    if (kind == 0) {
        ++m_counts.unexportable;
        m_unexportable.push_back(element_list_name(&widget));
        return false;
    }
    HTMLELEMITEM e;
    e.kind = kind;

    // The getters that hand the page's symbols to the bindings, so channel
    // bindings resolve against the page's project.
    const MEMITEM& binding1 = *widget.GetMemItem1();
    const MEMITEM& binding2 = *widget.GetMemItem2();
    const MEMITEM& binding3 = *widget.GetMemItem3();
    const STRINGVALUEARRAY* list0 = std::as_const(widget).GetStringValueArray0();
    const STRINGVALUEARRAY* list1 = std::as_const(widget).GetStringValueArray1();
    const STRINGVALUEARRAY* list2 = std::as_const(widget).GetStringValueArray2();

    ItemUses uses;
    // Notes which optional items the widget has. The kind switch and the binding steps below mark
    // what the record uses, and anything left unused at the end counts the widget as unsupported
    // once.
    uses.Have(UseValueList0, list0->IsValid());
    uses.Have(UseBinding1, binding1.IsEnabled());
    uses.Have(UseBinding3, binding3.IsEnabled());
    uses.Have(UseFormat1, widget.GetShowFormat1()->IsValid());
    uses.Have(UseRange1, widget.GetMinMax1()->IsValid());
    // Value list 1 only counts as present when it also has entries.
    uses.Have(UseValueList1, list1->IsValid() && list1->GetSize() > 0);
    uses.Have(UseValueList2, list2->IsValid());

    // Rectangle, texts, font, look, colours, the third binding's mode.
    const Rect rect = widget.GetRect();
    e.left = rect.left;
    e.top = rect.top;
    // Edges become a size; for example, left 10 and right 110 give width 100.
    e.width = rect.right - rect.left;
    e.height = rect.bottom - rect.top;
    e.name = m_arena.copy_text(widget.GetUserName());
    e.js = m_arena.copy_text(widget.GetMiscText1());
    e.jo = m_arena.copy_text(widget.GetMiscText2());
    const FONTITEM& font = *std::as_const(widget).GetFontItem();
    if (font.IsValid()) {
        // An alignment is only taken when it is enabled and is 0 or 2; anything else keeps the
        // default 1. The second alignment follows the same rule, gated by spare_value.
        if (font.align_enabled != 0 && (font.alignment == 0 || font.alignment == 2))
            e.align = font.alignment;
        if (font.spare_value != 0 && (font.second_value == 0 || font.second_value == 2))
            e.align2 = font.second_value;
        // Any other face keeps family 0; the size is taken as set, and a style only when it is 1
        // to 3.
        if (font.face == "Courier New")
            e.fontFamily = 1;
        else if (font.face == "Times New Roman")
            e.fontFamily = 2;
        e.fontSize = font.size;
        if (font.style >= 1 && font.style <= 3)
            e.fontStyle = font.style;
    }
    const LOOKITEM& look = std::as_const(widget).GetLookItem();
    if (look.IsValid()) {
        // lookFlag needs the value to be both shown and offered. Bits 1 and 2 need their option
        // set and offered, and bit 4 marks a border that is offered but not shown.
        e.lookFlag = look.value_shown != 0 && look.value_offered != 0 ? 1 : 0;
        if (look.orientation != 0 && look.orientation_offered != 0)
            e.lookBits |= 1;
        if (look.fourth_option != 0 && look.fourth_offered != 0)
            e.lookBits |= 2;
        if (look.border_offered != 0 && look.border_shown == 0)
            e.lookBits |= 4;
    }
    // mode3 is only taken when the second binding is enabled, but an active_user of 4 or more
    // counts as unsupported either way.
    if (binding2.IsEnabled())
        e.mode3 = binding2.active_user;
    if (binding2.active_user >= 4)
        ++m_counts.unsupported;
    const COLORITEM& colours = *std::as_const(widget).GetColorItem();
    const COLORMINMAX& ranges = *std::as_const(widget).GetColorMinMax();
    // Source i fills colors[2i] for background and colors[2i+1] for foreground, each with the
    // matching bit in colorFlags. For example, only the first range's foreground set gives
    // colorFlags 8 and sets colors[3].
    const COLORITEM* sources[3] = {&colours, &ranges.first, &ranges.second};
    for (int i = 0; i < 3; ++i) {
        if (sources[i]->back_set != 0) {
            e.colorFlags |= 1 << (2 * i);
            e.colors[2 * i] = sources[i]->back_color;
        }
        if (sources[i]->fore_set != 0) {
            e.colorFlags |= 1 << (2 * i + 1);
            e.colors[2 * i + 1] = sources[i]->fore_color;
        }
    }
    e.limit1 = ranges.first_limit;
    e.limit2 = ranges.second_limit;

    // The per-kind block and the main binding.
    const MEMITEM* mainBinding = widget.GetMemItem0();
    bool mainFromBinding1 = false;
    bool writable = false;
    HtmlCalendarData* calendar = nullptr;
    switch (kind) {
    case kHtmlLabel: {
        auto* data = m_arena.make<HtmlLabelData>();
        const STRINGARRAY strings = widget.GetStringArray();
        // The label text is the first string, or a single space when there are none. Flag bit 1 is
        // set when string 1 is "1", and bit 2 when string 2 is "1".
        data->text = m_arena.copy_text(strings.GetSize() > 0 ? strings.GetAt(0) : std::string(" "));
        data->flags = (strings.GetAt(1) == "1" ? 1 : 0) | (strings.GetAt(2) == "1" ? 2 : 0);
        e.kindData = data;
        mainBinding = nullptr;
        break;
    }
    case kHtmlInputBox: {
        auto* data = m_arena.make<HtmlInputBoxData>();
        data->text = m_arena.copy_text(static_cast<CUMLEntityInputBox&>(widget).GetText());
        e.kindData = data;
        // The input box is the only kind whose main variable is marked writable.
        writable = true;
        break;
    }
    case kHtmlButton: {
        const auto& button = static_cast<const CUMLEntityButton&>(widget);
        auto* data = m_arena.make<HtmlButtonData>();
        // Mode 1 makes a toggle, and a toggle's off value is forced to 0.
        data->toggle = button.GetMode() == 1 ? 1 : 0;
        data->onText = m_arena.copy_text(button.GetOnText());
        data->offText = m_arena.copy_text(button.GetOffText());
        data->onValue = button.GetOnValue();
        data->offValue = data->toggle != 0 ? 0.0f : button.GetOffValue();
        e.kindData = data;
        uses.Used(UseValueList0);
        break;
    }
    case kHtmlLinkButton: {
        const auto& link = static_cast<const CUMLEntityButtonURL&>(widget);
        const std::string letter = link.GetLinkMode();
        // Only link modes starting with A to D are accepted. An empty or other mode counts as
        // unsupported, and the widget gets no record in the pool.
        if (letter.empty() || letter[0] < 'A' || letter[0] > 'D') {
            ++m_counts.unsupported;
            return false;
        }
        auto* data = m_arena.make<HtmlLinkButtonData>();
        data->letter = letter[0];
        data->caption = m_arena.copy_text(link.GetCaption());
        data->targetPage = m_arena.copy_text(link.GetTargetPage());
        data->extraText = m_arena.copy_text(link.GetExtraText());
        e.kindData = data;
        mainBinding = nullptr;
        // With a non-empty value list 1 and an enabled binding 1, that binding becomes the main
        // variable, with format 1 and range 1, and the list becomes the values. Otherwise the
        // button has no main variable and values stays as the arena gave it.
        if (list1->IsValid() && list1->GetSize() > 0 && binding1.IsEnabled()) {
            mainBinding = &binding1;
            mainFromBinding1 = true;
            data->values = list1;
            uses.Used(UseValueList1);
            uses.Used(UseBinding1);
        }
        break;
    }
    case kHtmlMultiState:
    case kHtmlMultiLabel:
    case kHtmlBitArray:
    case kHtmlRadioButton:
    case kHtmlSpin: {
        auto* data = m_arena.make<HtmlValueListData>();
        data->values = list0;
        e.kindData = data;
        uses.Used(UseValueList0);
        if (kind == kHtmlMultiState) {
            // Multi-state images set both alignments to 0 instead of the font's values.
            e.align = 0;
            e.align2 = 0;
        }
        break;
    }
    case kHtmlClock: {
        const auto& clock = static_cast<const CUMLEntityRTC&>(widget);
        auto* data = m_arena.make<HtmlClockData>();
        data->mode = clock.GetMode();
        // Mode 0 takes the clock format, mode 1 the first and last units; any other mode leaves
        // first and second as the arena gave them.
        if (data->mode == 0) {
            data->first = clock.GetClockFormat();
        } else if (data->mode == 1) {
            data->first = clock.GetFirstUnit();
            data->second = clock.GetLastUnit();
        }
        e.kindData = data;
        break;
    }
    case kHtmlCalendar: {
        const auto& cal = static_cast<const CUMLEntityKalendar&>(widget);
        calendar = m_arena.make<HtmlCalendarData>();
        calendar->useBinding = cal.GetUseBinding();
        calendar->useList1 = cal.GetUseValueList1();
        calendar->useList2 = cal.GetUseValueList2();
        calendar->flag3 = cal.GetFlag3();
        calendar->mode = cal.GetMode();
        calendar->flag5 = cal.GetFlag5();
        calendar->flag6 = cal.GetFlag6();
        calendar->text = m_arena.copy_text(cal.GetText());
        // A list is only attached when its flag is set, but both lists are marked used either way,
        // so they never make a calendar unsupported.
        calendar->list1 = calendar->useList1 != 0 ? list1 : nullptr;
        calendar->list2 = calendar->useList2 != 0 ? list2 : nullptr;
        uses.Used(UseValueList1);
        uses.Used(UseValueList2);
        e.kindData = calendar;
        break;
    }
    default:
        break;
    }

    // The variable records.
    auto build = [&](HTMLVARITEM* var, const MEMITEM& binding, const SHOWFORMAT* format, const MINMAX* range) {
        // A null record is skipped. A failed build reports the widget and binding through
        // onVariableError when one is given; the counts are passed in and may be raised by the
        // build.
        if (var != nullptr && !build_html_var_item(*var, binding, format, range, shortAddress, kind, m_counts) &&
            onVariableError)
            onVariableError(widget, binding);
    };
    if (mainBinding != nullptr) {
        HTMLVARITEM* var = NextVar();
        if (var != nullptr) {
            var->writable = writable ? 1 : 0;
            if (mainFromBinding1) {
                build(var, *mainBinding, widget.GetShowFormat1(), widget.GetMinMax1());
                uses.Used(UseFormat1);
                uses.Used(UseRange1);
            } else {
                build(var, *mainBinding, widget.GetShowFormat0(), widget.GetMinMax0());
            }
            if (kind == kHtmlCalendar)
                var->count = 63;
        }
        e.var[0] = var;
    }
    // The second binding gets a record only when it is valid and its active_user is 1; other modes
    // reach the page only through mode3.
    if (binding2.IsValid() && binding2.active_user == 1) {
        HTMLVARITEM* var = NextVar();
        build(var, binding2, nullptr, nullptr);
        e.var[1] = var;
    }
    if (kind == kHtmlLinkButton && binding3.IsEnabled()) {
        HTMLVARITEM* var = NextVar();
        build(var, binding3, nullptr, nullptr);
        // Link buttons only: the third binding goes to slot 2 without a reset event and to slot 3
        // with one.
        e.var[binding3.reset_event == 0 ? 2 : 3] = var;
        uses.Used(UseBinding3);
    }
    // Binding 1, unless it is already the main variable, is built with format 1 and range 1 and
    // takes the main variable's writable flag. Its items count as used even when no record was
    // left for it.
    if (binding1.IsEnabled() && !mainFromBinding1) {
        HTMLVARITEM* var = NextVar();
        if (var != nullptr) {
            var->writable = e.var[0] != nullptr ? e.var[0]->writable : 0;
            build(var, binding1, widget.GetShowFormat1(), widget.GetMinMax1());
        }
        uses.Used(UseBinding1);
        uses.Used(UseFormat1);
        uses.Used(UseRange1);
        // Other kinds put it in slot 4. A calendar instead attaches it to its block, only when
        // useBinding is set, and copies its range onto the main variable. calendar is non-null
        // here because the kind is the calendar.
        if (kind != kHtmlCalendar) {
            e.var[4] = var;
        } else if (calendar->useBinding != 0) {
            calendar->binding1 = var;
            if (e.var[0] != nullptr && var != nullptr) {
                e.var[0]->rangeValid = var->rangeValid;
                e.var[0]->min = var->min;
                e.var[0]->max = var->max;
            }
        }
    }
    // Counted once per widget, however many items went unused.
    if (uses.AnyUnused())
        ++m_counts.unsupported;
    // The item is copied into the pool bytewise; its pointers point into the arena and the
    // variable records, not into the pool.
    m_pool.add(e);
    return true;
}

} // namespace qv
