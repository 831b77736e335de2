#pragma once
// Coordinates as an object's canvas record keeps them. Each side of the
// rectangle is written with six significant digits, so a side beyond a
// million comes back rounded (to tens beyond a million, to hundreds beyond
// ten million). A size that must still hold when the page is read again is
// built from these values.

namespace qv {

// The value a coordinate has once written to its record and read back.
double stored_coordinate(double value);

// A stored value at or above `value`: the value as stored when writing keeps
// it or rounds it up, else one step of the sixth significant digit above that.
double stored_coordinate_at_least(double value);

} // namespace qv
