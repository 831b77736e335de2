#pragma once
// The C library's locale (decimal point, character classes) is one setting
// of the whole process: a case that switches it puts it back through this.

#include "support/scoped_value.h"

#include <clocale>
#include <string>

namespace qv_test {

// The locale of the category as it is now, put back when the scope ends:
// const auto locale = qv_test::keep_c_locale();
inline ScopedSetting<std::string> keep_c_locale(int category = LC_ALL)
{
    return ScopedSetting<std::string>([category] { return std::string(std::setlocale(category, nullptr)); },
                                      [category](const std::string& name) { std::setlocale(category, name.c_str()); });
}

} // namespace qv_test
