/*
 * Reads and writes the flag-and-colour text of a widget, whose two fields are split at "^^".
 */
#include "widgets/widget_color_pair.h"

#include "foundation/field_splitter.h"
#include "widgets/widget_state_flag.h"

WidgetColorPair WidgetColorPair::Parse(const std::string& text, bool colorOnlyAfterDigit)
{
    WidgetColorPair pair;
    const CFieldSplitter fields(text, "^^");
    std::string first;
    fields.GetField(0, first);
    // Whether a digit leads the field is taken before parsing, because the slider takes the colour
    // only in that case.
    const bool digit = WidgetStateFlag::StartsWithDigit(first);
    pair.flag = static_cast<unsigned>(WidgetStateFlag::Parse(first));
    // For "x^^red", the slider keeps an empty colour, while the progress bar takes "red".
    if (fields.GetSize() > 1 && (digit || !colorOnlyAfterDigit))
        fields.GetField(1, pair.color);
    return pair;
}

std::string WidgetColorPair::ToString() const
{
    return std::string(flag != 0 ? "1" : "0") + "^^" + color;
}
