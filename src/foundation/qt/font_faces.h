#pragma once
// The one table from the font faces that records hold to the families the
// program draws them in. Records name "Dialog" (a new font item), "Arial",
// "ArialCE" (a new element), "Times New Roman" and "Courier New"; each is
// drawn in a metric-compatible family that scripts/install-deps.sh installs
// on every machine (Liberation Sans, Serif and Mono), so a text measures the
// same everywhere, and "Dialog" and "ArialCE" draw exactly as "Arial" (an
// untouched font page that writes "Dialog" back as "Arial" leaves a caption
// as it was). Any other face draws as "Arial", as the font page shows it.

#include <QFont>
#include <QString>

#include <string_view>

namespace qv {

// The installed family of a stored face (compared without regard to case).
QString face_family(std::string_view face);

// A font of that face: its family, a second metric-compatible family and the
// generic kind (sans, serif, mono) to fall back on where neither is there.
// Size and style are the QFont defaults.
QFont face_font(std::string_view face);

} // namespace qv
