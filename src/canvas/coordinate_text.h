#pragma once
// The text of a coordinate in an object's canvas record: the C "%g" form,
// with six significant digits where those give the value back (every whole
// coordinate below a million, twelve and a half as "12.5", one and a half
// million as "1.5e+06"), else with as many more as it takes. So a page read
// again has every side exactly where the page written had it, and nothing
// that reading derives from the sides (a shape grown to its minimum size,
// links following it) changes the page a second time.

#include <string>

namespace qv {

std::string coordinate_text(double value);

} // namespace qv
