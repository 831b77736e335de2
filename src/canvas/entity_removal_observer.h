#pragma once
// Told whenever a document is about to delete one of its objects (removed, cut,
// removed with all the others, replaced by an undo, cleared), so that whoever
// keeps pointers to objects (a canvas window, a message list) can forget it.

class CDiagramEntity;

namespace qv {

class EntityRemovalObserver {
public:
    virtual ~EntityRemovalObserver() = default;
    virtual void EntityRemoving(CDiagramEntity* entity) = 0;
};

} // namespace qv
