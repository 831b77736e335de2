#pragma once
// The popup menu of a link segment: its entries (Properties, which opens the
// link dialog, and Reverse link) in the segment's order, with the captions of
// the language bundle's menu 108. Each entry carries its command id as data;
// the page canvas carries the chosen command out.

#include <memory>

class CUMLLineSegment;
class QMenu;
class QWidget;

std::unique_ptr<QMenu> make_segment_menu(const CUMLLineSegment& segment, QWidget* parent);
