#pragma once
// A popup menu shown as a window of its own for the gallery: a copy of its
// entries (texts, separators, greyed state) in a frame with the given title.

#include <QMenu>
#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> menu_frame(QMenu* menu, const char* title);
