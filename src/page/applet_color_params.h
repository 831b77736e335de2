#pragma once
// The colour text the applet reads for a colour item: "b:<r>,<g>,<b>;" for
// the background when it is set, followed by "f:<r>,<g>,<b>;" for the
// foreground when it is set (each colour in decimal); empty when neither is.

#include <string>

class COLORITEM;

namespace qv {

std::string applet_color_params(const COLORITEM& color);

} // namespace qv
