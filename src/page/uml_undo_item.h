#pragma once
// The page's undo record: the canvas document's clones and page size, and
// the canvas colour, current package, page colour and background picture,
// which an undo puts back as well.

#include "canvas/undo_item.h"

#include <cstdint>
#include <string>

class CUMLUndoItem : public CUndoItem {
public:
    std::uint32_t canvas_color = 0xFFFFFF;
    std::string package;
    std::uint32_t page_color = 0xFFFFFF;
    std::string background_image;
};
