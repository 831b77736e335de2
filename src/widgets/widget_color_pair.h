#pragma once
// The colour pair of the progress bar and the slider, kept as the second MISC
// text of their record: "<flag>^^<colour text>". The flag (0 or 1) says the
// colour text, a CSS colour, is to be used; a new widget holds "0^^".

#include <string>

class WidgetColorPair {
public:
    static constexpr const char* kNewWidgetText = "0^^";

    unsigned flag = 0;
    std::string color;

    // Splits the text at "^^". When the first field starts with a decimal
    // digit the flag is 1 unless that digit is "0", else 0. The second field,
    // when present, is the colour text; with colorOnlyAfterDigit (the slider)
    // only when the first field starts with a digit.
    static WidgetColorPair Parse(const std::string& text, bool colorOnlyAfterDigit);
    // "%u^^%s" with the flag cut to 0 or 1.
    std::string ToString() const;

    friend bool operator==(const WidgetColorPair&, const WidgetColorPair&) = default;
};
