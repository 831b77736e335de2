#pragma once
// Captions of the canvas window's own dialogs and of its demo object, from
// the [canvas window] section of the language bundle ("???" when the bundle lacks one).

#include <QString>

namespace qv {

QString canvas_text(const char* key);

} // namespace qv
