#pragma once
// The popup menu of a link segment: its entries (Properties, which opens the
// link dialog, and Reverse link) in the segment's order, with the captions of
// the language bundle's menu 108. The page canvas shows them as the segment's
// menu and carries the chosen command out.

#include "canvas/widgets/canvas_menu_entry.h"

class CUMLLineSegment;

qv::CanvasMenuEntries segment_menu_entries(const CUMLLineSegment& segment);
