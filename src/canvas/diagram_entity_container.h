#pragma once
// The document behind a canvas: the objects in z-order (index 0 drawn first,
// the last on top), the virtual page size, grid and snap, the undo snapshots,
// the modified flag and the copy-and-paste handler it uses. It owns its
// objects and snapshots. The page derives from it and replaces several of the
// virtual operations.

#include "canvas/diagram_clipboard_handler.h"
#include "canvas/entity_removal_observer.h"
#include "canvas/geometry.h"
#include "canvas/undo_item.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDiagramEntity;
class CProjectSymbols;
class QWidget;

class CDiagramEntityContainer {
public:
    using EntityList = std::vector<std::unique_ptr<CDiagramEntity>>;
    using UndoList = std::vector<std::unique_ptr<CUndoItem>>;

    // With null the embedded handler is used for copy and paste. A handler
    // given here is never deleted by the document.
    explicit CDiagramEntityContainer(CDiagramClipboardHandler* clipboardHandler = nullptr);
    virtual ~CDiagramEntityContainer();

    CDiagramEntityContainer(const CDiagramEntityContainer&) = delete;
    CDiagramEntityContainer& operator=(const CDiagramEntityContainer&) = delete;

    // The symbol object the objects' bindings use; the base has none (a debug
    // assertion fires) and the page returns its own.
    virtual CProjectSymbols* GetSymbolSet() const;

    // The canvas header record "paper:<width>,<height>;" and its reader, which
    // refuses any other form and then leaves the page size unchanged.
    virtual std::string GetString() const;
    virtual bool FromString(const std::string& text);

    // Appends each object's export text; false as soon as one record is an
    // error (kind above 1).
    virtual bool Export(std::vector<std::string>& out, unsigned format);

    virtual void SetClipboardHandler(CDiagramClipboardHandler* handler);
    // The handler set (possibly null; then the embedded one is used).
    virtual CDiagramClipboardHandler* GetClipboardHandler() const;

    // Object i in z-order; null outside the list.
    virtual CDiagramEntity* GetAt(int index) const;
    // Takes the object, sets its parent to this document and puts it on top.
    virtual void Add(std::unique_ptr<CDiagramEntity> entity);
    // Every operation that removes objects (these three, SetAt, Undo, Cut,
    // Clear) first asks the removal observers whether the objects may leave
    // (MayEntitiesLeave); when one refuses, the operation changes nothing.
    virtual void RemoveAt(int index);
    virtual void RemoveAllSelected();
    virtual void Remove(CDiagramEntity* entity);
    // The one way to rename an object: a document that keeps an index of
    // its objects' names (the page) keeps it right. The base just sets it.
    virtual void RenameEntity(CDiagramEntity& entity, const std::string& name);
    virtual void SelectAll();
    virtual void UnselectAll();

    // Undo: Snapshot before a change keeps clones of every object and the page
    // size (the oldest snapshot goes when the limit is reached); Undo puts the
    // newest snapshot back and drops it. There is no redo. Undo marks the
    // document modified through the objects it removes and adds only, so
    // putting back an empty snapshot on an empty document leaves the flag.
    virtual void Undo();
    // Takes nothing while an edit step is open: the step's snapshot, taken
    // at its start, covers the whole edit.
    void Snapshot();
    virtual void ClearUndo();

    // ---- edit steps
    // What changes the document between BeginEditStep and the matching
    // EndEditStep (an edit applied from a property dialog) is one undo step:
    // the snapshot is taken at the start and kept at the end only when the
    // document is no longer as it was (EditStateText). Such a step marks the
    // document modified once, at its end; a step that changed nothing keeps
    // no snapshot and leaves the modified flag as it was, whatever was marked
    // on the way. Steps nest: an inner one is part of the outermost.
    // qv::EditStep (canvas/edit_step.h) opens and ends one by its scope.
    void BeginEditStep();
    // True when the outermost step ends having changed the document.
    bool EndEditStep();
    bool IsInEditStep() const { return m_editStepDepth > 0; }
    // What the document is to the user, as text: what an undo puts back and
    // what the page file holds. Two equal texts are one document.
    virtual std::string EditStateText() const;

    // Gives the selected objects one new group id / group 0.
    virtual void Group();
    virtual void Ungroup();

    // A clone shifted by 10 page units on every side, added on top.
    virtual void Duplicate(CDiagramEntity* entity);
    virtual void Cut(CDiagramEntity* entity);
    virtual void Copy(CDiagramEntity* entity);
    // Z-order: one step up or down, to the top or to the bottom. An object that
    // is not in the document stays where it is and nothing changes; one step up
    // or down at the end of the list changes nothing either, while to the top or
    // to the bottom always marks the document modified.
    virtual void Up(CDiagramEntity* entity);
    virtual void Down(CDiagramEntity* entity);
    virtual void Front(CDiagramEntity* entity);
    virtual void Bottom(CDiagramEntity* entity);
    virtual void Paste();
    virtual void CopyAllSelected();
    virtual int ObjectsInPaste();
    virtual void ClearPaste();

    // Hands the command to each object (only the selected ones when asked)
    // until one handles it; every object asked marks the document modified.
    virtual void SendMessageToObjects(unsigned command, bool selectedOnly, CDiagramEntity* sender,
                                      QWidget* from);

    // Removes every object and snapshot; not modified afterwards. False, and
    // nothing changed, when an observer keeps the objects.
    bool Clear();

    int GetSize() const { return static_cast<int>(m_objects.size()); }
    EntityList& GetData() { return m_objects; }
    const EntityList& GetData() const { return m_objects; }
    UndoList& GetUndo() { return m_undo; }
    const UndoList& GetUndo() const { return m_undo; }
    // Number of snapshots (nonzero: Undo has something to do).
    int IsUndoPossible() const { return static_cast<int>(m_undo.size()); }

    // Puts the object at the index (the object there before is deleted) and
    // marks modified; nothing for an index outside the list.
    void SetAt(int index, std::unique_ptr<CDiagramEntity> entity);
    // Exchanges two objects when both indexes are in the list (marks modified).
    void Swap(int a, int b);
    // Index of the object through GetAt, -1 when absent.
    int Find(const CDiagramEntity* entity) const;
    int GetSelectCount() const;

    void SetVirtualSize(qv::Size size) { m_virtualSize = size; }
    qv::Size GetVirtualSize() const { return m_virtualSize; }

    // Grid and snap. A change marks the document modified (they are saved
    // with the page); setting the value it already has does not.
    void SetGridSize(int size);
    qv::Size GetGridSize() const { return m_gridSize; }
    void SetGridVisible(bool visible);
    bool IsGridVisible() const { return m_gridVisible; }
    void SetSnapToGrid(bool snap);
    bool GetSnapToGrid() const { return m_snap; }

    // Maximum number of snapshots; 0 for no limit.
    void SetUndoStackSize(int size) { m_undoLimit = size; }
    int GetUndoStackSize() const { return m_undoLimit; }

    // Marking the document modified counts as a change and tells the change
    // listener (the program's recovery copies follow it). Inside an edit
    // step the mark waits for the step's end (see BeginEditStep).
    void SetModified(bool modified)
    {
        if (modified && IsInEditStep())
            return;
        m_modified = modified;
        if (modified) {
            ++m_changeCount;
            if (m_changeListener)
                m_changeListener();
        }
    }
    bool IsModified() const { return m_modified; }
    // How often the document was marked modified.
    std::uint64_t GetChangeCount() const { return m_changeCount; }
    // Called after every change that marks the document modified; it must
    // not change the document.
    void SetChangeListener(std::function<void()> listener) { m_changeListener = std::move(listener); }

    // The smallest x over all left and right sides and the smallest y over all
    // top and bottom sides, each rounded (+0.5, truncated); 0,0 without objects.
    qv::Point GetStartPoint() const;
    // The largest x and y over all sides (from 0), minus the start point, rounded.
    qv::Size GetTotalSize() const;

    // The waiting clones of the handler that was set; null when none was set.
    CDiagramClipboardHandler::EntityList* GetPasteData();

    // Registers someone to be told before an object is deleted (not owned;
    // it must unregister before it goes).
    void AddRemovalObserver(qv::EntityRemovalObserver* observer);
    void RemoveRemovalObserver(qv::EntityRemovalObserver* observer);

    // ---- the removal gate
    // Adds to leaving what goes when the object is removed: the object; a
    // document that removes more with it (the page: the link chains attached
    // to an element) adds that too. Nothing is added twice.
    virtual void CollectLeaving(CDiagramEntity* entity, std::vector<const CDiagramEntity*>& leaving) const;
    // What goes when the selected objects (through GetAt) are removed.
    std::vector<const CDiagramEntity*> LeavingWithSelection() const;
    // Every object of the document.
    std::vector<const CDiagramEntity*> AllObjects() const;
    // Asks every removal observer whether the objects may leave and why;
    // false as soon as one refuses. Nothing is asked about no objects.
    bool MayEntitiesLeave(const std::vector<const CDiagramEntity*>& leaving, qv::EntityLeaving why);
    // MayEntitiesLeave for what goes when the object is removed (CollectLeaving).
    bool MayEntityLeave(CDiagramEntity* entity);
    // The undo snapshot of a command that is about to remove the objects,
    // taken once the observers have let them go: an answer that writes into
    // an object (an edit applied) is then part of the snapshot, and the
    // removal that follows finds nothing left to ask. False, and no
    // snapshot, when an observer keeps them.
    bool SnapshotBeforeRemoving(const std::vector<const CDiagramEntity*>& leaving);

protected:
    // Called right before an object is deleted by the document, on every path
    // (RemoveAt, RemoveAllSelected, SetAt, Undo, Clear, the destructor). The base tells
    // the registered observers; a page extends it to drop its records of the object.
    virtual void OnRemovingEntity(CDiagramEntity* entity);
    // Called right after an object entered the document (Add, SetAt).
    virtual void OnEntityAdded(CDiagramEntity* entity);
    // Tells the observers that the list of objects changed; every operation
    // that adds, removes or reorders objects calls it once it is done, and a
    // document that changes which objects GetAt shows calls it too.
    void TellEntityListChanged();

    // Deletes the object at the index (after OnRemovingEntity) and closes the
    // gap; leaves the modified flag alone. Nothing for an index outside the
    // list. The caller has asked the removal gate.
    void DeleteAt(int index);
    // Deletes every object, once the removal gate was asked (or for a
    // document that goes); a document that had any is marked modified.
    void RemoveAllAsked();

    // Appends a snapshot, dropping the oldest ones over the limit first.
    void PushUndoItem(std::unique_ptr<CUndoItem> item);
    // A snapshot of the document as it is now; the page adds its own fields.
    virtual std::unique_ptr<CUndoItem> MakeUndoItem() const;
    // Clones of every object in index order, taken through GetAt.
    void CloneObjectsInto(CUndoItem& item) const;

    // The handler set, or the embedded one (whose address is then stored).
    CDiagramClipboardHandler& ActiveClipboardHandler();

private:
    void DropOldestUndo();
    // MakeUndoItem; short of memory, older snapshots make room, until none
    // is left (null then).
    std::unique_ptr<CUndoItem> MakeUndoItemMakingRoom();
    // EndEditStep once the outermost step ends.
    bool EndOutermostEditStep();

    bool m_snap = true;
    bool m_gridVisible = true;
    qv::Size m_gridSize{8, 8};
    EntityList m_objects;
    UndoList m_undo;
    int m_undoLimit = 0;
    qv::Size m_virtualSize{800, 600};
    CDiagramClipboardHandler* m_clipboardHandler = nullptr;
    CDiagramClipboardHandler m_embeddedHandler;
    bool m_modified = false;
    std::uint64_t m_changeCount = 0;
    std::function<void()> m_changeListener;
    std::vector<qv::EntityRemovalObserver*> m_removalObservers;
    // The open edit step: how deep, its snapshot and the document's text at
    // its start (unknown when it could not be made).
    int m_editStepDepth = 0;
    std::unique_ptr<CUndoItem> m_editStepItem;
    std::optional<std::string> m_editStepState;
};
