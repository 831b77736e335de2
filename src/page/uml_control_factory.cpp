/*
 * Maps a page-file line to the slot its type name selects and runs the creator installed there.
 * The creator table is built on first use with only the line-segment slot filled, and Register
 * fills or empties the other slots. CreateFromString first requires exactly one "$". It then trims
 * the text before it and compares that text with the slot type names in slot order.
 */
#include "page/uml_control_factory.h"

#include "foundation/debug_assert.h"
#include "page/uml_entity.h"
#include "page/uml_line_segment.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// The array is indexed by slot, so its order must match the Slot enum; entry 10, "uml_note",
// belongs to SlotProgressBar.
constexpr std::array<const char*, CUMLControlFactory::SlotCount> kTypeNames{
    "uml_monitor",     "uml_inputbox", "uml_label",  "uml_labelmulty", "uml_button",
    "uml_buttonURL",   "uml_bitarray", "uml_spin",   "uml_nstate",     "uml_radiobutton",
    "uml_note",        "uml_slider",   "uml_kalendar", "uml_dstring",  "uml_rtc",
    "uml_class",       "uml_line",     "uml_package", "uml_interface", "uml_template",
};

using CreatorTable = std::array<CUMLControlFactory::Creator, CUMLControlFactory::SlotCount>;

CreatorTable& creators()
{
    // As a function-local static, the table is built on the first call, so Register and
    // CreateFromString always use the same table.
    static CreatorTable table = [] {
        CreatorTable t;
        t[CUMLControlFactory::SlotLineSegment] = [](const std::string& line) -> std::unique_ptr<CUMLEntity> {
            return CUMLLineSegment::CreateFromString(line);
        };
        return t;
    }();
    return table;
}

bool valid_slot(int slot)
{
    return slot >= 0 && slot < CUMLControlFactory::SlotCount;
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    // For "  uml_spin " first is 2 and last is 9, giving the 8 characters "uml_spin".
    return text.substr(first, last - first + 1);
}

// The slot whose type a line names, or -1. A class accepts only a line with
// exactly one "$" whose trimmed first part is its type name (letter case
// counts), so only that slot's class can accept the line: the others need
// not build and throw away an object each.
int slot_of_line(const std::string& line)
{
    if (std::count(line.begin(), line.end(), '$') != 1)
        return -1;
    const std::string_view type = trimmed(std::string_view(line).substr(0, line.find('$')));
    for (int slot = 0; slot < CUMLControlFactory::SlotCount; ++slot) {
        if (type == kTypeNames[static_cast<std::size_t>(slot)])
            return slot;
    }
    return -1;
}

} // namespace

std::unique_ptr<CUMLEntity> CUMLControlFactory::CreateFromString(const std::string& line)
{
    const int slot = slot_of_line(line);
    if (slot < 0)
        return nullptr;
    const Creator& creator = creators()[static_cast<std::size_t>(slot)];
    // A known type whose slot is still empty yields null, just as an unknown type does.
    if (!creator)
        return nullptr;
    return creator(line);
}

void CUMLControlFactory::Register(Slot slot, Creator creator)
{
    // Only an in-range slot is written.
    if (!QV_ASSERT(valid_slot(slot)))
        return;
    creators()[static_cast<std::size_t>(slot)] = std::move(creator);
}

bool CUMLControlFactory::IsRegistered(Slot slot)
{
    return valid_slot(slot) && static_cast<bool>(creators()[static_cast<std::size_t>(slot)]);
}

const char* CUMLControlFactory::GetSlotTypeName(Slot slot)
{
    return valid_slot(slot) ? kTypeNames[static_cast<std::size_t>(slot)] : "";
}
