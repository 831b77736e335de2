#include "widgets/widget_state_flag.h"

int WidgetStateFlag::Parse(const std::string& text)
{
    // The first field ends at the first "^^", so only the leading character counts.
    return StartsWithDigit(text) && text.front() != '0' ? 1 : 0;
}

std::string WidgetStateFlag::ToString(int flag)
{
    return flag != 0 ? "1" : "0";
}

bool WidgetStateFlag::StartsWithDigit(const std::string& text)
{
    // "^^" begins with no digit, so a text that starts with it has an empty first field.
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}
