/*
 * Reads and writes a widget's list of texts through a copy. Each getter works on its own copy of
 * the list, and each setter changes a copy and writes the whole list back with SetStringArray.
 * Reading an index past the end gives a default, and writing one grows the list. The integer, flag
 * and mode accessors all go through GetText and SetText.
 */
#include "widgets/widget_property_strings.h"

#include "canvas/diagram_entity.h"
#include "foundation/c_number_scan.h"
#include "foundation/debug_assert.h"

#include <algorithm>

int WidgetPropertyStrings::GetCount(const CDiagramEntity& widget)
{
    return widget.GetStringArray().GetSize();
}

bool WidgetPropertyStrings::Has(const CDiagramEntity& widget, int index)
{
    return index >= 0 && index < GetCount(widget);
}

std::string WidgetPropertyStrings::GetText(const CDiagramEntity& widget, int index, const std::string& missing)
{
    const STRINGARRAY strings = widget.GetStringArray();
    if (index < 0 || index >= strings.GetSize())
        return missing;
    return strings.GetAt(index);
}

int WidgetPropertyStrings::GetInt(const CDiagramEntity& widget, int index, int missing)
{
    // Only a short list gives missing. A text that exists but is empty is still scanned.
    if (!Has(widget, index))
        return missing;
    return c_scan_int32(GetText(widget, index));
}

bool WidgetPropertyStrings::GetFlag(const CDiagramEntity& widget, int index)
{
    return GetInt(widget, index, 0) != 0;
}

int WidgetPropertyStrings::GetMode(const CDiagramEntity& widget, int index, int other)
{
    if (!Has(widget, index))
        return other;
    const std::string text = GetText(widget, index);
    // Matching is exact and case-sensitive, so "modea" or "ModeA" yields other.
    for (int mode = 0; mode <= 2; ++mode) {
        if (text == ModeText(mode))
            return mode;
    }
    return other;
}

void WidgetPropertyStrings::EnsureCount(CDiagramEntity& widget, int count)
{
    // The list is never shrunk here, and an already long enough list is not written back at all.
    if (GetCount(widget) >= count)
        return;
    STRINGARRAY strings = widget.GetStringArray();
    strings.SetSize(count);
    widget.SetStringArray(strings);
}

void WidgetPropertyStrings::SetText(CDiagramEntity& widget, int index, const std::string& text, int minimumCount)
{
    // A negative index stops the write, so the list stays as it was.
    if (!QV_ASSERT(index >= 0))
        return;
    STRINGARRAY strings = widget.GetStringArray();
    // Writing index 1 with minimumCount 5 into a list of 2 texts grows it to 5, then sets text 1.
    // The new texts stay empty.
    const int count = std::max(index + 1, minimumCount);
    if (strings.GetSize() < count)
        strings.SetSize(count);
    strings.SetAt(index, text);
    widget.SetStringArray(strings);
}

void WidgetPropertyStrings::SetInt(CDiagramEntity& widget, int index, int value, int minimumCount)
{
    SetText(widget, index, std::to_string(value), minimumCount);
}

void WidgetPropertyStrings::SetFlag(CDiagramEntity& widget, int index, bool value, int minimumCount)
{
    SetText(widget, index, value ? "1" : "0", minimumCount);
}

bool WidgetPropertyStrings::SetMode(CDiagramEntity& widget, int index, int mode, int highestMode, int minimumCount)
{
    const bool known = mode >= 0 && mode <= highestMode;
    // An empty text is what GetMode reads back as `other`. With highestMode 1, mode 2 ("modeAB")
    // is refused that way too.
    SetText(widget, index, known ? ModeText(mode) : "", minimumCount);
    return known;
}

const char* WidgetPropertyStrings::ModeText(int mode)
{
    switch (mode) {
    case 0:
        return kModeA;
    case 1:
        return kModeB;
    case 2:
        return kModeAB;
    default:
        return "";
    }
}
