#pragma once
// The binding dialog as the position and event pages open it: one binding
// alone, under a caption, on the page's copy of the binding.

#include "plc/items/mem_item.h"

class CUMLEntity;
class STRINGVALUEARRAY;
class QWidget;

namespace qv {

// A copy of one of the widget's bindings that carries the page's symbol
// object, so the dialog can resolve and pick channels.
MEMITEM binding_for_editing(const CUMLEntity& widget, const MEMITEM& binding);

// Runs the binding dialog with only the binding page, captioned with the
// language text; true when the user confirmed it (the item then holds the
// edited binding).
bool edit_binding(QWidget* parent, int captionId, MEMITEM& item);
// The same with the binding's value list as a second page (null: none).
bool edit_binding(QWidget* parent, int captionId, MEMITEM& item, STRINGVALUEARRAY* values);

} // namespace qv
