#include "canvas/stored_coordinate.h"

#include "foundation/c_number_scan.h"
#include "plc/items/item_records.h"

#include <cmath>

namespace qv {

double stored_coordinate(double value)
{
    if (!std::isfinite(value))
        return value;
    // The writer's form and the reader's scan of the canvas record.
    return c_scan_double(format_g(value));
}

double stored_coordinate_at_least(double value)
{
    const double stored = stored_coordinate(value);
    if (!(stored < value))
        return stored;
    // Rounded down: one unit of the sixth significant digit of the stored
    // value higher. A value rounded away from zero to the next power of ten
    // takes a step ten times too large, which is still above it.
    const double step = std::pow(10.0, std::floor(std::log10(std::fabs(stored))) - 5.0);
    return stored_coordinate(stored + step);
}

} // namespace qv
