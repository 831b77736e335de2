/*
 * Defines the snapshot's constructor and destructor where CDiagramEntity is complete, as
 * unique_ptr's deleter requires.
 */
#include "canvas/undo_item.h"

#include "canvas/diagram_entity.h"

CUndoItem::CUndoItem() = default;

CUndoItem::~CUndoItem() = default;
