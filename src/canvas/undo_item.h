#pragma once
// One undo snapshot of a canvas document: clones of its objects in z-order and
// its page size. The page derives its own record from it.

#include "canvas/geometry.h"

#include <memory>
#include <vector>

class CDiagramEntity;

class CUndoItem {
public:
    CUndoItem();
    virtual ~CUndoItem();

    CUndoItem(const CUndoItem&) = delete;
    CUndoItem& operator=(const CUndoItem&) = delete;

    // The clones, owned by the snapshot.
    std::vector<std::unique_ptr<CDiagramEntity>> objects;
    qv::Size page_size{0, 0};
};
