#pragma once
// The face the push button and the link button draw: the background with a
// black border, a raised bottom-right edge, the title in the widget's font,
// then the problem marker.

#include "canvas/geometry.h"

class CUMLEntity;
class QPainter;

namespace qv {

void draw_button_face(CUMLEntity& button, QPainter* dc, const Rect& rect);

} // namespace qv
