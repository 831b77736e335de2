#pragma once
// Told whenever a document is about to delete one of its objects (removed, cut,
// removed with all the others, replaced by an undo, cleared), so that whoever
// keeps pointers to objects (a canvas window, a message list) can forget it,
// and after every change of its list of objects (one added, removed, put in
// another place of the z-order, or another set shown), so that whoever keeps
// the list in its own form (the canvas for a screen reader) knows it is stale.
//
// Before an operation removes anything it asks the observers whether the
// objects may leave: one that holds something of an object not yet in the
// document (an edit typed into the object's property dialog) may ask the user,
// and a refusal makes the operation change nothing.

#include <vector>

class CDiagramEntity;

namespace qv {

// Why objects are about to leave a document.
enum class EntityLeaving {
    Removal, // deleted, cut, replaced or cleared by a command
    Undo,    // replaced by the clones of an undo snapshot
    Closing, // the document's window closes
};

class EntityRemovalObserver {
public:
    virtual ~EntityRemovalObserver() = default;
    virtual void EntityRemoving(CDiagramEntity* entity) = 0;
    // The list of objects changed (it is already in its new state). Called
    // once per change, so it must be cheap: a flag, not a walk of the list.
    virtual void EntityListChanged() {}
    // Whether the objects may leave the document; false keeps them, and the
    // operation asking then changes nothing. The base lets them go.
    virtual bool MayEntitiesLeave(const std::vector<const CDiagramEntity*>& leaving, EntityLeaving why)
    {
        static_cast<void>(leaving);
        static_cast<void>(why);
        return true;
    }
};

} // namespace qv
