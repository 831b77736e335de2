/*
 * Implements the calendar widget. The constructor enables two variable bindings, gives them their
 * element layout and writes the property strings. The getters and setters map each named setting
 * to a fixed property-string index through WidgetPropertyStrings. Draw applies the mode's size
 * limits before painting, so a mode change takes effect at the next redraw. After a page read,
 * AfterRead reapplies the value-list flags and copies the first binding's address into the second,
 * so MEMITEM 0 must already hold its read values.
 */
#include "widgets/uml_entity_kalendar.h"

#include "canvas/legacy_painter.h"
#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "widgets/widget_property_strings.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityKalendar::kTypeName, "kalendar", {300, 150}, {250, 75}, 0xB79777,
                                   {.langId = 22169}, {.literal = ""}};

// Positions in the property-string list; each getter and setter below uses exactly one, so
// renumbering changes which stored entry a setting reads.
enum Index : int {
    UseBinding = 0,
    UseValueList1 = 1,
    UseValueList2 = 2,
    Flag3 = 3,
    Mode = 4,
    Flag5 = 5,
    Flag6 = 6,
    Text = 7,
};

// GetMode passes kModeAB as the fallback, so a missing or unknown mode text reads as 2.
constexpr int kModeA = 0;
constexpr int kModeB = 1;
constexpr int kModeAB = 2;

// Shown in place of an empty text.
constexpr int kEmptyTextId = 22170;

// Only mode B gets the larger minimum; the constructor starts with kMinimumOther, matching its
// initial mode A.
constexpr qv::Size kMinimumModeB{550, 320};
constexpr qv::Size kMinimumOther{250, 75};

// Words of the calendar data block and of the second variable.
constexpr int kElementSize = 2;
// The calendar block is 174 elements of kElementSize each, so it spans 174 × 2 = 348 in
// element_size's unit.
constexpr int kDataBlockCount = 174;

// Any nonzero use gives valid 1; mode is reset to 0 in both cases, and the list's entries are left
// untouched.
void set_list_use(STRINGVALUEARRAY& list, int use)
{
    list.valid = use != 0 ? 1 : 0;
    list.mode = 0;
}

} // namespace

CUMLEntityKalendar::CUMLEntityKalendar()
    : WidgetKind(qv::WidgetTraits{.fontRule = std::nullopt, .titleUpdatesMinimum = false})
{
    // The second binding is marked as a user-activated binding here; AfterRead sets it again after
    // every read.
    EnableMemItem0(1);
    MEMITEM* second = GetMemItem1();
    second->Enable(2);
    second->active_user = 1;
    GetShowFormat1()->Enable(0);
    GetMinMax1()->Enable(0);
    ApplyDefaults(kDefaults);

    // Written in index order; Flag6 is not written here.
    SetUseBinding(1);
    SetUseValueList1(0);
    SetUseValueList2(0);
    SetFlag3(0);
    SetMode(kModeA);
    SetFlag5(1);
    SetText(lang_text(22169));
    // BindSecondVariable later copies element_size but not element_count, so the second variable
    // keeps the single element set here while the block keeps 174.
    MEMITEM* block = GetMemItem0();
    block->element_size = kElementSize;
    block->element_count = kDataBlockCount;
    second->element_size = kElementSize;
    second->element_count = 1;
    SetConstraints(kMinimumOther, {-1, -1});
}

int CUMLEntityKalendar::GetUseBinding() const
{
    return WidgetPropertyStrings::GetInt(*this, UseBinding);
}

int CUMLEntityKalendar::GetUseValueList1() const
{
    return WidgetPropertyStrings::GetInt(*this, UseValueList1);
}

int CUMLEntityKalendar::GetUseValueList2() const
{
    return WidgetPropertyStrings::GetInt(*this, UseValueList2);
}

int CUMLEntityKalendar::GetFlag3() const
{
    return WidgetPropertyStrings::GetInt(*this, Flag3);
}

int CUMLEntityKalendar::GetFlag5() const
{
    return WidgetPropertyStrings::GetInt(*this, Flag5);
}

int CUMLEntityKalendar::GetFlag6() const
{
    return WidgetPropertyStrings::GetInt(*this, Flag6);
}

void CUMLEntityKalendar::SetUseBinding(int value)
{
    // Any nonzero value, for example 5, is stored as "1", so reading it back gives 1, not 5.
    WidgetPropertyStrings::SetFlag(*this, UseBinding, value != 0);
}

void CUMLEntityKalendar::SetFlag3(int value)
{
    WidgetPropertyStrings::SetFlag(*this, Flag3, value != 0);
}

void CUMLEntityKalendar::SetFlag5(int value)
{
    WidgetPropertyStrings::SetFlag(*this, Flag5, value != 0);
}

void CUMLEntityKalendar::SetFlag6(int value)
{
    WidgetPropertyStrings::SetFlag(*this, Flag6, value != 0);
}

// Both the stored flag and the list's own valid field are written, so the two agree after every
// call.
void CUMLEntityKalendar::SetUseValueList1(int value)
{
    WidgetPropertyStrings::SetFlag(*this, UseValueList1, value != 0);
    set_list_use(*GetStringValueArray1(), value);
}

void CUMLEntityKalendar::SetUseValueList2(int value)
{
    WidgetPropertyStrings::SetFlag(*this, UseValueList2, value != 0);
    set_list_use(*GetStringValueArray2(), value);
}

int CUMLEntityKalendar::GetMode() const
{
    return WidgetPropertyStrings::GetMode(*this, Mode, kModeAB);
}

void CUMLEntityKalendar::SetMode(int mode)
{
    // An unknown mode stops a debug build at the assertion; a release build goes on after the
    // failed write.
    const bool known = WidgetPropertyStrings::SetMode(*this, Mode, mode, kModeAB);
    QV_ASSERT(known);
}

std::string CUMLEntityKalendar::GetText() const
{
    return WidgetPropertyStrings::GetText(*this, Text);
}

void CUMLEntityKalendar::SetText(const std::string& text)
{
    WidgetPropertyStrings::SetText(*this, Text, text);
}

void CUMLEntityKalendar::ApplyModeSize()
{
    SetConstraints(GetMode() == kModeB ? kMinimumModeB : kMinimumOther, {-1, -1});
    // A zero offset, used only to set the rectangle again under the new constraints.
    MoveRect(0.0, 0.0);
}

void CUMLEntityKalendar::BindSecondVariable()
{
    const MEMITEM& first = *GetMemItem0();
    MEMITEM& second = *GetMemItem1();
    // Both assertions only check in debug builds; a release build copies regardless of the modes.
    QV_ASSERT(first.mode == 0 || first.mode == 1);
    QV_ASSERT(second.mode == 2);
    // Only address fields are copied; the second binding keeps its own mode, enable state and
    // element count.
    second.kind = first.kind;
    second.plc = first.plc;
    second.area = first.area;
    second.address = first.address;
    second.size = first.size;
    second.symbol_name = first.symbol_name;
    second.mem_text = first.mem_text;
    second.byte_order = first.byte_order;
    second.old_channel_plc = first.old_channel_plc;
    second.old_channel_path = first.old_channel_path;
    second.symbols = first.symbols;
    second.channel = first.channel;
    second.element_size = first.element_size;
}

void CUMLEntityKalendar::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    // Run on every draw, so the rectangle can change during painting when the mode changed since
    // the last draw.
    ApplyModeSize();
    std::string text = GetText();
    // The placeholder is used only for painting; GetText and GetVisibleText still return "".
    if (text.empty())
        text = lang_text(kEmptyTextId);
    qv::select_black_pen(*dc);
    DrawBackground(dc, rect);
    DrawTitleText(dc, rect, text, false, false);
    // White brush is left selected before the base class draws its parts.
    qv::select_white_brush(*dc);
    CUMLEntity::Draw(dc, rect);
}

void CUMLEntityKalendar::AfterRead()
{
    // The flags are written again as read, so the lists' use follows them and
    // their property strings become "1" or "0" (a short list grows to three
    // entries).
    SetUseValueList1(GetUseValueList1());
    // The value lists are set first; the binding copy comes last so it reads the first binding's
    // freshly read address.
    SetUseValueList2(GetUseValueList2());
    GetMemItem1()->active_user = 1;
    BindSecondVariable();
}
