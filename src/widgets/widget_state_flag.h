#pragma once
// The state flag of the multi-state image, kept as the second MISC text of
// its record: a leading digit, "1" or "0" when written; a new widget holds "0".

#include <string>

class WidgetStateFlag {
public:
    static constexpr const char* kNewWidgetText = "0";

    // The first field of the text (cut at "^^"): 1 when it starts with a
    // decimal digit other than "0", else 0 ("7" gives 1, a letter 0).
    static int Parse(const std::string& text);
    // "1" for a nonzero flag, "0" otherwise.
    static std::string ToString(int flag);

    // Whether the text starts with a decimal digit.
    static bool StartsWithDigit(const std::string& text);
};
