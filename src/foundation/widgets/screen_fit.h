#pragma once
// A window that opens at a size of its own choosing (from its font, or fixed)
// keeps within the free area of the screen it opens on, its frame included:
// on a small screen no part of it lies beyond an edge.

#include <QSize>

class QWidget;

// Resizes the top-level window to size, cut to the free area of its screen
// (its owner's, else its own) less the frame the window system adds. Each
// time it is shown, once its frame is known, it is cut again and moved into
// that area should its frame lie beyond it. The layout's minimum size holds.
void resize_within_screen(QWidget& window, QSize size);
