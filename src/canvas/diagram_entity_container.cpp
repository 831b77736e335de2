/*
 * Holds the page's objects in an owned list, along with the page size, grid settings, a stack of
 * undo snapshots and a list of observers; Front moves an object to the end of the list and Bottom
 * to its start. Paths that take objects out (RemoveAt, RemoveAllSelected, Clear, SetAt, Undo, Cut)
 * first ask the observers through MayEntitiesLeave, then tell them each object is going and
 * finally that the list changed. DeleteAt and RemoveAllAsked skip the asking and leave it to their
 * callers. An undo step is a full copy of the list, made by Clone with each group restored;
 * BeginEditStep and EndEditStep keep a step's copy only when a text image of the page differs
 * afterwards. Cut, copy and paste go to a clipboard handler, which is the embedded one when none
 * was given.
 */
#include "canvas/diagram_entity_container.h"

#include "canvas/diagram_entity.h"
#include "canvas/group_id.h"
#include "canvas/record_split.h"
#include "foundation/debug_assert.h"
#include "foundation/field_splitter.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace {

// Duplicate shifts the copy by this many page units both right and down.
constexpr double kDuplicateOffset = 10.0;

} // namespace

CDiagramEntityContainer::CDiagramEntityContainer(CDiagramClipboardHandler* clipboardHandler)
    : m_clipboardHandler(clipboardHandler)
{
    // An undo limit of 0 means no limit, because PushUndoItem drops old steps only when the limit
    // is above 0.
    m_undoLimit = 0;
    m_virtualSize = {800, 600};
    m_snap = true;
    m_gridVisible = true;
    m_gridSize = {8, 8};
}

CDiagramEntityContainer::~CDiagramEntityContainer()
{
    // A document that goes asks nobody: its window has asked before closing.
    RemoveAllAsked();
    ClearUndo();
}

CProjectSymbols* CDiagramEntityContainer::GetSymbolSet() const
{
    QV_ASSERT(false && "a bare canvas document has no symbol set");
    return nullptr;
}

std::string CDiagramEntityContainer::GetString() const
{
    // With the default size this writes "paper:800,600;", which is the form FromString reads back.
    return "paper:" + std::to_string(m_virtualSize.cx) + "," + std::to_string(m_virtualSize.cy) + ";";
}

bool CDiagramEntityContainer::FromString(const std::string& text)
{
    std::string key;
    std::string value;
    // The key must be exactly "paper"; any other text returns false and leaves the page size as it
    // was.
    if (!qv::split_trimmed_pair(text, ":", key, value) || key != "paper")
        return false;
    // Removes the last character, whatever it is. For "paper:1024,768;" the value becomes
    // "1024,768", which splits into two fields and sets the size to 1024 x 768.
    if (!value.empty())
        value.pop_back(); // the closing ";"
    CFieldSplitter size(value, ",");
    if (size.GetSize() != 2)
        return false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    size.GetField(0, width);
    size.GetField(1, height);
    m_virtualSize = {width, height};
    return true;
}

bool CDiagramEntityContainer::Export(std::vector<std::string>& out, unsigned format)
{
    for (int i = 0; i < GetSize(); ++i) {
        CDiagramEntity* obj = GetAt(i);
        if (obj == nullptr)
            continue;
        const CExportData record = obj->Export(format);
        // Stops at the first record worse than a warning; records from earlier objects stay in
        // out.
        if (record.kind > CExportData::Warning)
            return false;
        out.push_back(record.text);
    }
    return true;
}

void CDiagramEntityContainer::SetClipboardHandler(CDiagramClipboardHandler* handler)
{
    m_clipboardHandler = handler;
}

CDiagramClipboardHandler* CDiagramEntityContainer::GetClipboardHandler() const
{
    return m_clipboardHandler;
}

CDiagramClipboardHandler& CDiagramEntityContainer::ActiveClipboardHandler()
{
    // Once the embedded handler has been chosen it stays the handler, so GetPasteData returns null
    // only until this is first called or a handler is set.
    if (m_clipboardHandler == nullptr)
        m_clipboardHandler = &m_embeddedHandler;
    return *m_clipboardHandler;
}

CDiagramEntity* CDiagramEntityContainer::GetAt(int index) const
{
    // Past the end this returns null. The loops of the form "for (i = 0; obj = GetAt(i); ++i)"
    // rely on that to stop.
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_objects[static_cast<std::size_t>(index)].get();
}

void CDiagramEntityContainer::Add(std::unique_ptr<CDiagramEntity> entity)
{
    if (!QV_ASSERT(entity != nullptr))
        return;
    // Add neither asks the observers nor checks for duplicates. The object goes to the end of the
    // list, which is the same place Front moves objects to.
    entity->SetParent(this);
    m_objects.push_back(std::move(entity));
    OnEntityAdded(m_objects.back().get());
    TellEntityListChanged();
    SetModified(true);
}

void CDiagramEntityContainer::RenameEntity(CDiagramEntity& entity, const std::string& name)
{
    // Only the object's name changes; the document is not marked as modified.
    entity.SetName(name);
}

void CDiagramEntityContainer::OnEntityAdded(CDiagramEntity* /*entity*/)
{
}

void CDiagramEntityContainer::OnRemovingEntity(CDiagramEntity* entity)
{
    // A copy: an observer may unregister itself while being told.
    const std::vector<qv::EntityRemovalObserver*> observers = m_removalObservers;
    for (qv::EntityRemovalObserver* observer : observers)
        observer->EntityRemoving(entity);
}

void CDiagramEntityContainer::TellEntityListChanged()
{
    const std::vector<qv::EntityRemovalObserver*> observers = m_removalObservers;
    for (qv::EntityRemovalObserver* observer : observers)
        observer->EntityListChanged();
}

void CDiagramEntityContainer::DeleteAt(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    // Observers hear about the removal while the object is still in the list. The object itself
    // lives in gone until the function returns, so it is still valid when EntityListChanged is
    // sent.
    OnRemovingEntity(m_objects[static_cast<std::size_t>(index)].get());
    std::unique_ptr<CDiagramEntity> gone = std::move(m_objects[static_cast<std::size_t>(index)]);
    m_objects.erase(m_objects.begin() + index);
    TellEntityListChanged();
}

void CDiagramEntityContainer::RemoveAt(int index)
{
    CDiagramEntity* obj = GetAt(index);
    // The observers are asked about this single object. A null or unknown index, or a refusal,
    // leaves the list and the modified flag unchanged.
    if (obj == nullptr || !MayEntityLeave(obj))
        return;
    DeleteAt(index);
    SetModified(true);
}

void CDiagramEntityContainer::RemoveAllAsked()
{
    // Nobody is asked here. Each object is announced as going; the list is swapped out so that
    // observers see it empty when they hear it changed, and only then are the objects destroyed.
    if (m_objects.empty())
        return;
    for (const std::unique_ptr<CDiagramEntity>& obj : m_objects)
        OnRemovingEntity(obj.get());
    EntityList gone;
    gone.swap(m_objects);
    TellEntityListChanged();
    gone.clear();
    SetModified(true);
}

void CDiagramEntityContainer::RemoveAllSelected()
{
    // The whole selection is asked about at once. Each RemoveAt below asks again about its own
    // object, so an observer can still keep one back.
    if (!MayEntitiesLeave(LeavingWithSelection(), qv::EntityLeaving::Removal))
        return;
    // Runs backwards so that removing an object does not shift the indices still to be visited.
    for (int index = GetSize() - 1; index >= 0; --index) {
        CDiagramEntity* obj = GetAt(index);
        if (obj != nullptr && obj->IsSelected())
            RemoveAt(index);
    }
}

void CDiagramEntityContainer::Remove(CDiagramEntity* entity)
{
    const int index = Find(entity);
    if (index != -1)
        RemoveAt(index);
}

void CDiagramEntityContainer::SelectAll()
{
    for (int i = 0; i < GetSize(); ++i) {
        // For an object in a group, Select(true) also selects the rest of its group, as
        // CDiagramEntity::Select describes.
        if (CDiagramEntity* obj = GetAt(i))
            obj->Select(true);
    }
}

void CDiagramEntityContainer::UnselectAll()
{
    for (int i = 0; i < GetSize(); ++i) {
        if (CDiagramEntity* obj = GetAt(i))
            obj->Select(false);
    }
}

void CDiagramEntityContainer::DropOldestUndo()
{
    // The oldest step sits at the front of the list and the newest at the back, which is the one
    // Undo takes.
    if (!m_undo.empty())
        m_undo.erase(m_undo.begin());
}

void CDiagramEntityContainer::CloneObjectsInto(CUndoItem& item) const
{
    item.objects.reserve(m_objects.size());
    for (int i = 0; i < GetSize(); ++i) {
        const CDiagramEntity* obj = GetAt(i);
        // Copying stops at the first empty slot.
        if (obj == nullptr)
            break;
        std::unique_ptr<CDiagramEntity> clone = obj->Clone();
        // Cloning leaves the group out; a snapshot must keep it.
        clone->SetGroup(obj->GetGroup());
        item.objects.push_back(std::move(clone));
    }
}

void CDiagramEntityContainer::PushUndoItem(std::unique_ptr<CUndoItem> item)
{
    if (item == nullptr)
        return;
    // With a limit of 3 and 3 steps stored, one step is dropped and the new one makes 3 again. A
    // null item, meaning no snapshot could be made, is ignored.
    while (m_undoLimit > 0 && static_cast<int>(m_undo.size()) >= m_undoLimit)
        DropOldestUndo();
    m_undo.push_back(std::move(item));
}

std::unique_ptr<CUndoItem> CDiagramEntityContainer::MakeUndoItem() const
{
    auto item = std::make_unique<CUndoItem>();
    // The page size is recorded so that Undo can restore it along with the objects.
    item->page_size = m_virtualSize;
    CloneObjectsInto(*item);
    return item;
}

std::unique_ptr<CUndoItem> CDiagramEntityContainer::MakeUndoItemMakingRoom()
{
    for (;;) {
        try {
            // Each attempt builds the whole item afresh; a partial item from a failed attempt is
            // freed while the exception unwinds.
            return MakeUndoItem();
        } catch (const std::bad_alloc&) {
            // Returns null only when running out of memory and no old step is left to give up.
            if (m_undo.empty())
                return nullptr;
            DropOldestUndo();
        }
    }
}

void CDiagramEntityContainer::Snapshot()
{
    // Inside an edit step, the copy that BeginEditStep took at its start stands for this snapshot.
    if (IsInEditStep())
        return;
    PushUndoItem(MakeUndoItemMakingRoom());
}

std::string CDiagramEntityContainer::EditStateText() const
{
    // Records the page size, then one line per object in list order with its record and, after a
    // tab, its group number. Any change of order, data or group therefore makes the text differ.
    std::string text = GetString();
    for (const std::unique_ptr<CDiagramEntity>& obj : m_objects) {
        text += '\n';
        text += obj->GetString();
        text += '\t';
        text += std::to_string(obj->GetGroup());
    }
    return text;
}

void CDiagramEntityContainer::BeginEditStep()
{
    // Only the outermost Begin takes the snapshot: the first call moves the depth from 0 to 1 and
    // continues, while later calls only count up.
    if (m_editStepDepth++ > 0)
        return;
    // The copy is taken before the edit, so undoing the step returns to this state.
    m_editStepItem = MakeUndoItemMakingRoom();
    try {
        m_editStepState = EditStateText();
    } catch (const std::bad_alloc&) {
        // Not known: the step counts as a change.
        m_editStepState.reset();
    }
}

bool CDiagramEntityContainer::EndEditStep()
{
    if (!QV_ASSERT(m_editStepDepth > 0))
        return false;
    // With two nested Begins, the first End returns false and only the second End records the
    // step.
    if (--m_editStepDepth > 0)
        return false;
    return EndOutermostEditStep();
}

bool CDiagramEntityContainer::EndOutermostEditStep()
{
    // Moved out so that the snapshot is discarded whenever the step changed nothing.
    std::unique_ptr<CUndoItem> item = std::move(m_editStepItem);
    bool changed = true;
    try {
        changed = !m_editStepState || EditStateText() != *m_editStepState;
    } catch (const std::bad_alloc&) {
        // Not known: kept as a change, which the page file compares away.
    }
    m_editStepState.reset();
    if (!changed)
        return false;
    // The item may be null if no snapshot could be made. PushUndoItem ignores it, but the step is
    // still reported and the document marked as modified.
    PushUndoItem(std::move(item));
    SetModified(true);
    return true;
}

void CDiagramEntityContainer::Undo()
{
    // Every current object must be allowed to leave, for the reason Undo. With an empty page
    // nobody is asked.
    if (m_undo.empty() || !MayEntitiesLeave(AllObjects(), qv::EntityLeaving::Undo))
        return;
    RemoveAllAsked();
    std::unique_ptr<CUndoItem> item = std::move(m_undo.back());
    m_undo.pop_back();
    for (const std::unique_ptr<CDiagramEntity>& saved : item->objects) {
        // Cloned again, with the group restored, because the popped item is destroyed when Undo
        // returns. Each Add tells the observers and marks the document as modified.
        std::unique_ptr<CDiagramEntity> clone = saved->Clone();
        clone->SetGroup(saved->GetGroup());
        Add(std::move(clone));
    }
    m_virtualSize = item->page_size;
}

void CDiagramEntityContainer::ClearUndo()
{
    while (!m_undo.empty())
        m_undo.pop_back();
}

void CDiagramEntityContainer::Group()
{
    // GetNewGroupId supplies the id. The document is marked modified only when some selected
    // object actually changes group.
    const int id = GetNewGroupId();
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj->IsSelected() && obj->GetGroup() != id) {
            obj->SetGroup(id);
            SetModified(true);
        }
    }
}

void CDiagramEntityContainer::Ungroup()
{
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj->IsSelected() && obj->GetGroup() != 0) {
            // Group 0 means no group.
            obj->SetGroup(0);
            SetModified(true);
        }
    }
}

void CDiagramEntityContainer::Duplicate(CDiagramEntity* entity)
{
    if (entity == nullptr || Find(entity) == -1)
        return;
    // The clone takes the rectangle, and Clone leaves the group out, so the duplicate stands
    // alone. SetRect applies its size limits: 20,30,120,80 becomes 30,40,130,90.
    std::unique_ptr<CDiagramEntity> clone = entity->Clone();
    clone->SetRect(entity->GetLeft() + kDuplicateOffset, entity->GetTop() + kDuplicateOffset,
                   entity->GetRight() + kDuplicateOffset, entity->GetBottom() + kDuplicateOffset);
    Add(std::move(clone));
}

void CDiagramEntityContainer::Cut(CDiagramEntity* entity)
{
    // Asked before the copy: a refused cut leaves the paste list as it was.
    if (entity != nullptr && Find(entity) != -1 && !MayEntityLeave(entity))
        return;
    // An object that is not in this document is still copied, and Remove then leaves the list
    // alone. A null object only trips the assertion in Copy.
    Copy(entity);
    Remove(entity);
}

void CDiagramEntityContainer::Copy(CDiagramEntity* entity)
{
    if (!QV_ASSERT(entity != nullptr))
        return;
    ActiveClipboardHandler().Copy(entity);
}

void CDiagramEntityContainer::Up(CDiagramEntity* entity)
{
    const int index = Find(entity);
    // Moves the object one place toward the end of the list. For the last object, Swap rejects the
    // index and nothing changes.
    if (index != -1)
        Swap(index, index + 1);
}

void CDiagramEntityContainer::Down(CDiagramEntity* entity)
{
    const int index = Find(entity);
    // Moves the object one place toward the start of the list; for the first object nothing
    // changes.
    if (index != -1)
        Swap(index, index - 1);
}

void CDiagramEntityContainer::Front(CDiagramEntity* entity)
{
    // Taken out and appended: the document counts as changed even when the
    // object was on top already.
    const int index = Find(entity);
    if (index == -1)
        return;
    auto first = m_objects.begin() + index;
    // Moves one object to the end and keeps the others in order: with A B C D, Front(B) gives A C
    // D B.
    std::rotate(first, first + 1, m_objects.end());
    TellEntityListChanged();
    SetModified(true);
}

void CDiagramEntityContainer::Bottom(CDiagramEntity* entity)
{
    // Taken out and put first, likewise.
    const int index = Find(entity);
    if (index == -1)
        return;
    auto last = m_objects.begin() + index;
    // With A B C D, Bottom(C) gives C A B D.
    std::rotate(m_objects.begin(), last, last + 1);
    TellEntityListChanged();
    SetModified(true);
}

void CDiagramEntityContainer::Paste()
{
    ActiveClipboardHandler().Paste(this);
}

void CDiagramEntityContainer::CopyAllSelected()
{
    ActiveClipboardHandler().CopyAllSelected(this);
}

int CDiagramEntityContainer::ObjectsInPaste()
{
    return ActiveClipboardHandler().ObjectsInPaste();
}

void CDiagramEntityContainer::ClearPaste()
{
    ActiveClipboardHandler().ClearPaste();
}

void CDiagramEntityContainer::SendMessageToObjects(unsigned command, bool selectedOnly,
                                                   CDiagramEntity* sender, QWidget* from)
{
    for (int i = 0; i < GetSize(); ++i) {
        CDiagramEntity* obj = GetAt(i);
        if (obj == nullptr || (selectedOnly && !obj->IsSelected()))
            continue;
        // The object may delete itself (cut); it is not touched afterwards.
        const bool handled = obj->DoMessage(command, sender, from);
        // Every object reached marks the document as modified, even one that did not handle the
        // command. Objects later in the list do not get the command once one has handled it.
        SetModified(true);
        if (handled)
            break;
    }
}

bool CDiagramEntityContainer::Clear()
{
    // A refusal returns false and leaves the objects, the undo steps and the modified flag as they
    // were.
    if (!MayEntitiesLeave(AllObjects(), qv::EntityLeaving::Removal))
        return false;
    RemoveAllAsked();
    ClearUndo();
    // RemoveAllAsked has just marked the page as modified; an empty, freshly cleared page counts
    // as unmodified.
    SetModified(false);
    return true;
}

void CDiagramEntityContainer::SetAt(int index, std::unique_ptr<CDiagramEntity> entity)
{
    if (!QV_ASSERT(index >= 0 && index < GetSize() && entity != nullptr))
        return;
    auto& slot = m_objects[static_cast<std::size_t>(index)];
    if (slot.get() == entity.get()) {
        // The object is there already and the list owns it: the second owner
        // handed in must not delete it.
        static_cast<void>(entity.release());
    } else {
        // If the old object may not leave, nothing changes, and the object handed in is destroyed
        // when the function returns.
        if (!MayEntitiesLeave({slot.get()}, qv::EntityLeaving::Removal))
            return;
        OnRemovingEntity(slot.get());
        entity->SetParent(this);
        // The old object is destroyed by this assignment, before OnEntityAdded and
        // EntityListChanged run.
        slot = std::move(entity);
        OnEntityAdded(slot.get());
        TellEntityListChanged();
    }
    SetModified(true);
}

void CDiagramEntityContainer::Swap(int a, int b)
{
    // Equal indices pass this check and still mark the document as modified.
    if (a < 0 || b < 0 || a >= GetSize() || b >= GetSize())
        return;
    std::swap(m_objects[static_cast<std::size_t>(a)], m_objects[static_cast<std::size_t>(b)]);
    TellEntityListChanged();
    SetModified(true);
}

int CDiagramEntityContainer::Find(const CDiagramEntity* entity) const
{
    if (entity == nullptr)
        return -1;
    // Linear search by address; returns -1 for null or for an object this document does not hold.
    for (int i = 0; const CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj == entity)
            return i;
    }
    return -1;
}

int CDiagramEntityContainer::GetSelectCount() const
{
    int count = 0;
    for (int i = 0; i < GetSize(); ++i) {
        const CDiagramEntity* obj = GetAt(i);
        if (obj != nullptr && obj->IsSelected())
            ++count;
    }
    return count;
}

void CDiagramEntityContainer::SetGridSize(int size)
{
    // The grid is always square. Setting the size it already has leaves the modified flag alone.
    const qv::Size grid{size, size};
    if (grid == m_gridSize)
        return;
    m_gridSize = grid;
    SetModified(true);
}

void CDiagramEntityContainer::SetGridVisible(bool visible)
{
    if (visible == m_gridVisible)
        return;
    m_gridVisible = visible;
    SetModified(true);
}

void CDiagramEntityContainer::SetSnapToGrid(bool snap)
{
    if (snap == m_snap)
        return;
    m_snap = snap;
    SetModified(true);
}

qv::Point CDiagramEntityContainer::GetStartPoint() const
{
    if (GetAt(0) == nullptr)
        return {0, 0};
    // Both sides are compared on each axis because SetRect may store a rectangle that is not
    // normalised. An empty page gives 0,0.
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    for (int i = 0; const CDiagramEntity* obj = GetAt(i); ++i) {
        minX = std::min({minX, obj->GetLeft(), obj->GetRight()});
        minY = std::min({minY, obj->GetTop(), obj->GetBottom()});
    }
    return {qv::to_int_rounded(minX), qv::to_int_rounded(minY)};
}

qv::Size CDiagramEntityContainer::GetTotalSize() const
{
    // The maxima start at 0, so on a page whose coordinates are all negative the extent is
    // measured up to 0. With objects spanning x 10..110 and 50..200, the start is 10 and the width
    // is 190.
    double maxX = 0.0;
    double maxY = 0.0;
    for (int i = 0; const CDiagramEntity* obj = GetAt(i); ++i) {
        maxX = std::max({maxX, obj->GetLeft(), obj->GetRight()});
        maxY = std::max({maxY, obj->GetTop(), obj->GetBottom()});
    }
    const qv::Point start = GetStartPoint();
    return {qv::to_int_rounded(maxX - start.x), qv::to_int_rounded(maxY - start.y)};
}

CDiagramClipboardHandler::EntityList* CDiagramEntityContainer::GetPasteData()
{
    // Returns the stored handler without falling back to the embedded one.
    return m_clipboardHandler != nullptr ? m_clipboardHandler->GetData() : nullptr;
}

void CDiagramEntityContainer::AddRemovalObserver(qv::EntityRemovalObserver* observer)
{
    // Each observer is stored once, as a plain pointer; the container never deletes observers.
    if (observer != nullptr &&
        std::find(m_removalObservers.begin(), m_removalObservers.end(), observer) == m_removalObservers.end())
        m_removalObservers.push_back(observer);
}

void CDiagramEntityContainer::RemoveRemovalObserver(qv::EntityRemovalObserver* observer)
{
    std::erase(m_removalObservers, observer);
}

void CDiagramEntityContainer::CollectLeaving(CDiagramEntity* entity,
                                             std::vector<const CDiagramEntity*>& leaving) const
{
    // Null entries are skipped and duplicates are added only once.
    if (entity != nullptr && std::find(leaving.begin(), leaving.end(), entity) == leaving.end())
        leaving.push_back(entity);
}

std::vector<const CDiagramEntity*> CDiagramEntityContainer::LeavingWithSelection() const
{
    std::vector<const CDiagramEntity*> leaving;
    for (int i = 0; i < GetSize(); ++i) {
        CDiagramEntity* obj = GetAt(i);
        if (obj != nullptr && obj->IsSelected())
            CollectLeaving(obj, leaving);
    }
    return leaving;
}

std::vector<const CDiagramEntity*> CDiagramEntityContainer::AllObjects() const
{
    std::vector<const CDiagramEntity*> all;
    all.reserve(m_objects.size());
    for (const std::unique_ptr<CDiagramEntity>& obj : m_objects)
        all.push_back(obj.get());
    return all;
}

bool CDiagramEntityContainer::MayEntitiesLeave(const std::vector<const CDiagramEntity*>& leaving,
                                               qv::EntityLeaving why)
{
    // Nobody is asked when nothing leaves. The first refusal stops the loop, so observers after it
    // are not asked.
    if (leaving.empty())
        return true;
    // A copy: an observer may unregister itself while it asks.
    const std::vector<qv::EntityRemovalObserver*> observers = m_removalObservers;
    for (qv::EntityRemovalObserver* observer : observers) {
        if (!observer->MayEntitiesLeave(leaving, why))
            return false;
    }
    return true;
}

bool CDiagramEntityContainer::MayEntityLeave(CDiagramEntity* entity)
{
    // A null object gives an empty list, which is allowed without asking anyone.
    std::vector<const CDiagramEntity*> leaving;
    CollectLeaving(entity, leaving);
    return MayEntitiesLeave(leaving, qv::EntityLeaving::Removal);
}

bool CDiagramEntityContainer::SnapshotBeforeRemoving(const std::vector<const CDiagramEntity*>& leaving)
{
    // The snapshot is taken only once leaving is allowed, so a refused removal leaves no undo step
    // behind.
    if (!MayEntitiesLeave(leaving, qv::EntityLeaving::Removal))
        return false;
    Snapshot();
    return true;
}
