#include "canvas/widgets/canvas_accessibility.h"

#include "canvas/diagram_entity.h"
#include "canvas/geometry.h"
#include "canvas/widgets/canvas_element_accessible.h"
#include "canvas/widgets/canvas_menu_actions.h"
#include "canvas/widgets/canvas_texts.h"
#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/element_faces.h"
#include "canvas/widgets/element_note.h"
#include "foundation/lang_strings.h"
#include "foundation/widgets/assistive_listening.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qv {

namespace {

class CanvasAccessible;

// The interface of each canvas's viewport that exists, by viewport.
std::map<const QWidget*, CanvasAccessible*>& canvas_interfaces()
{
    static std::map<const QWidget*, CanvasAccessible*> interfaces;
    return interfaces;
}

void announce_canvas_event(QAccessibleInterface* iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void announce_canvas_focus(QAccessibleInterface* focus)
{
    announce_canvas_event(focus, QAccessible::Focus);
    // Words told of the object before its focus was (it was just placed, or a
    // menu armed a tool): a reader says an object's description with its
    // focus, but not a static text's (a label's), whose description it speaks
    // only as a change, and that only of its focus.
    const auto* element = dynamic_cast<const CanvasElementAccessible*>(focus);
    if (element != nullptr && element->role() == QAccessible::StaticText && element->Canvas() != nullptr &&
        element->Entity() != nullptr && !element_note(*element->Canvas(), *element->Entity()).isEmpty())
        announce_canvas_event(focus, QAccessible::DescriptionChanged);
}

namespace {

// Of places in a list, which ones form a longest run that rises (each later
// one after the earlier): the objects that kept their order among
// themselves. O(n log n).
std::vector<bool> longest_rising_run(const std::vector<int>& places)
{
    // ends[k]: the index of the place that ends the best run of length k + 1.
    std::vector<std::size_t> ends;
    std::vector<std::size_t> before(places.size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto slot = std::lower_bound(ends.begin(), ends.end(), places[i],
                                           [&](std::size_t end, int place) { return places[end] < place; });
        if (slot != ends.begin())
            before[i] = *(slot - 1);
        if (slot == ends.end())
            ends.push_back(i);
        else
            *slot = i;
    }
    std::vector<bool> in(places.size(), false);
    for (std::size_t i = ends.empty() ? places.size() : ends.back(); i < places.size(); i = before[i])
        in[i] = true;
    return in;
}

// The viewport of a canvas window: the objects shown are its children. The
// list of them is kept with an index by object and built again only once
// after the document told of a change, so that a screen reader's walk of the
// children costs the same for each child whatever the size of the page. The
// children's interfaces are made on first use, kept by object and deleted
// when their object leaves the canvas or this interface goes.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(CDiagramEditor& canvas)
        : QAccessibleWidget(canvas.viewport(), QAccessible::Canvas), m_canvas(&canvas),
          m_viewport(canvas.viewport())
    {
        // What a screen reader finds now is what later changes are told against.
        Shown();
        TakeAsAnnounced();
        canvas_interfaces()[m_viewport] = this;
    }

    ~CanvasAccessible() override
    {
        canvas_interfaces().erase(m_viewport);
        DropChildren();
    }

    // The canvas's name, with the part of the document it shows when not the whole.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        const QString name = canvas_text("canvas_name");
        const CDiagramEditor* canvas = m_canvas.data();
        const std::string part = canvas != nullptr ? canvas->GetShownPartCaption() : std::string();
        if (part.empty())
            return name;
        return QString::fromStdString(format_text(canvas_text("canvas_part").toStdString(), {name.toStdString(), part}));
    }

    // The canvas's own menu's commands, besides the widget's actions.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (m_canvas != nullptr)
            names += page_menu_action_names(*m_canvas);
        return names;
    }

    void doAction(const QString& actionName) override
    {
        if (m_canvas == nullptr || !run_page_menu_action(*m_canvas, actionName))
            QAccessibleWidget::doAction(actionName);
    }

    // While a child's coming is told, the count reads as that child's place:
    // Qt's bridge to the accessibility bus sends a new child's place as its
    // parent's count at that moment.
    int childCount() const override
    {
        return m_comingAt >= 0 ? m_comingAt : static_cast<int>(Shown().size());
    }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<CDiagramEntity*>& shown = Shown();
        if (index < 0 || static_cast<std::size_t>(index) >= shown.size())
            return nullptr;
        return ChildOf(shown[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* element = dynamic_cast<const CanvasElementAccessible*>(child);
        if (element == nullptr)
            return -1;
        // Only the interface this canvas keeps for the object is its child.
        const auto found = m_children.find(element->Entity());
        if (found == m_children.end() || QAccessible::accessibleInterface(found->second) != child)
            return -1;
        return IndexOf(element->Entity());
    }

    // The object on top at the screen point.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (m_canvas == nullptr)
            return nullptr;
        const QPoint client = m_viewport->mapFromGlobal(QPoint(x, y));
        const std::vector<CDiagramEntity*>& shown = Shown();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (object_client_rect(*m_canvas, **it).contains(client))
                return ChildOf(*it);
        return nullptr;
    }

    // The object selected last: the one the canvas's keys work on.
    QAccessibleInterface* focusChild() const override
    {
        if (m_canvas == nullptr)
            return nullptr;
        CDiagramEntity* current = m_canvas->GetSelectedObject();
        if (current == nullptr || !current->IsSelected() || IndexOf(current) < 0)
            return nullptr;
        return ChildOf(current);
    }

    // The place of the object among the children; -1 when not shown.
    int IndexOf(const CDiagramEntity* obj) const
    {
        Shown();
        const auto found = m_index.find(obj);
        return found != m_index.end() ? found->second : -1;
    }

    // Whether the object's interface answers as a child: it is shown, or its
    // leaving is being told.
    bool Shows(const CDiagramEntity* obj) const { return obj == m_leaving || IndexOf(obj) >= 0; }

    // The document's list changed: the children are built again when next
    // asked, and a listener hears of the change once it is done.
    void ListChanged()
    {
        m_stale = true;
        m_censusStale = true;
        m_childrenUntold = true;
        if (m_tellQueued || m_canvas == nullptr || !assistive_technology_listens())
            return;
        m_tellQueued = true;
        QMetaObject::invokeMethod(
            m_viewport,
            [viewport = m_viewport] {
                const auto found = canvas_interfaces().find(viewport);
                if (found == canvas_interfaces().end())
                    return;
                found->second->m_tellQueued = false;
                if (assistive_technology_listens())
                    found->second->Refresh();
            },
            Qt::QueuedConnection);
    }

    // The canvas was drawn again: what the objects show may have changed.
    void Redrawn() { m_censusStale = true; }

    // The object's name, against the objects shown as counted once after a change.
    QString NameOf(const CDiagramEntity& obj) const
    {
        if (m_censusStale) {
            m_census = element_name_census(Shown());
            m_censusStale = false;
        }
        return element_accessible_name(obj, m_census);
    }

    // The object's name as its interface gives it to a reader, which may
    // keep it: a change of it is told (TellRenamed).
    QString NameRead(const CDiagramEntity& obj) const
    {
        QString name = NameOf(obj);
        if (m_children.contains(&obj))
            m_toldNames[&obj] = name;
        return name;
    }

    // Announces what changed since the last call: the children that went
    // and came, the canvas's name, the selection, and the focus on the
    // object selected last. Each step is one pass over the objects shown.
    void Refresh()
    {
        if (m_canvas == nullptr)
            return;
        if (m_childrenUntold)
            TellChildren();

        const std::vector<CDiagramEntity*>& shown = Shown();
        std::vector<CDiagramEntity*> selected;
        for (CDiagramEntity* obj : shown)
            if (obj->IsSelected())
                selected.push_back(obj);
        // The usual paint: nothing selected or unselected since the last, and
        // the focus where it was told.
        if (selected == m_selectedOrder && m_selected.size() == m_selectedOrder.size() && !m_placeChanged &&
            !m_focusGone)
            return;
        std::unordered_set<const CDiagramEntity*> now(selected.begin(), selected.end());
        for (CDiagramEntity* obj : m_selectedOrder)
            if (m_selected.contains(obj) && !now.contains(obj))
                announce_canvas_event(ChildOf(obj), QAccessible::SelectionRemove);
        CDiagramEntity* focus = nullptr;
        for (CDiagramEntity* obj : selected)
            if (!m_selected.contains(obj)) {
                announce_canvas_event(ChildOf(obj), QAccessible::SelectionAdd);
                focus = obj;
            }
        m_selectedOrder = std::move(selected);
        m_selected = std::move(now);
        TellFocus(focus);
    }

    // Tells where the keys work now, as one focus: the selected object the
    // canvas's commands take, when the selection grew (`grown`: an object
    // selected since); when the object told as the focus left, or another
    // part of the document is shown, the selected object, else the canvas.
    // Only while the keys are on the canvas: an object selected from another
    // window (a row of the element list, a check message) is told selected,
    // and the focus stays with the control that has the keys, which a screen
    // reader goes on reading; the canvas tells its focus when it takes the
    // keys (canvas_focus_told.h). A screen reader keeps only the last of two
    // focus events that come at once, so the part shown is not told by a
    // focus of the canvas before the object's: the object told first in
    // another part says the part as its description (PlaceSaid).
    void TellFocus(CDiagramEntity* grown)
    {
        const bool placeChanged = std::exchange(m_placeChanged, false);
        const bool focusGone = std::exchange(m_focusGone, false);
        if (!m_viewport->hasFocus())
            return;
        CDiagramEntity* next = nullptr;
        if (grown != nullptr) {
            CDiagramEntity* current = m_canvas->GetSelectedObject();
            next = m_selected.contains(current) ? current : grown;
        } else if (placeChanged || focusGone) {
            if (const auto* child = dynamic_cast<const CanvasElementAccessible*>(focusChild()))
                next = child->Entity();
        }
        if (next == nullptr && !placeChanged && !focusGone)
            return;
        m_arrivedAt = placeChanged ? next : nullptr;
        m_moved = nullptr;
        m_focusTold = next;
        announce_canvas_focus(next != nullptr ? ChildOf(next) : this);
    }

    // Words for a listener about the object the keys work on: they become
    // its description until the canvas's next input, told as a change (the
    // same words again too). False when the keys are elsewhere or on no
    // object.
    bool TellOfFocus(const QString& words)
    {
        if (m_canvas == nullptr || !m_viewport->hasFocus())
            return false;
        const auto* child = dynamic_cast<const CanvasElementAccessible*>(focusChild());
        if (child == nullptr)
            return false;
        CDiagramEntity* obj = child->Entity();
        set_element_note(*m_canvas, *obj, QString());
        announce_canvas_event(ChildOf(obj), QAccessible::DescriptionChanged);
        set_element_note(*m_canvas, *obj, words);
        announce_canvas_event(ChildOf(obj), QAccessible::DescriptionChanged);
        return true;
    }

    // The object's description: the part of the document shown, for the
    // object told first as the focus after another part came into view;
    // none otherwise (its name and role say what it is).
    QString PlaceSaid(const CDiagramEntity& obj) const
    {
        if (&obj == m_moved)
            return WhereItStands(obj);
        return &obj == m_arrivedAt ? text(QAccessible::Name) : QString();
    }

    // The keys moved or resized the object: where it stands now (or how
    // large it is) becomes its description until the focus moves on, and a
    // listener hears it as a change of the description, as the eye sees the
    // object move.
    void TellMoved(CDiagramEntity* obj, bool resized)
    {
        if (m_canvas == nullptr || IndexOf(obj) < 0)
            return;
        m_moved = obj;
        m_movedResized = resized;
        m_arrivedAt = nullptr;
        announce_canvas_event(ChildOf(obj), QAccessible::DescriptionChanged);
    }

    // The object is about to go: a listener hears it leave, then its
    // interface goes.
    void Forget(CDiagramEntity* obj)
    {
        if (obj == m_focusTold) {
            m_focusTold = nullptr;
            m_focusGone = true;
        }
        if (obj == m_arrivedAt)
            m_arrivedAt = nullptr;
        if (obj == m_moved)
            m_moved = nullptr;
        m_toldNames.erase(obj);
        TellLeaving(obj);
        m_told.erase(obj);
        m_selected.erase(obj);
        const auto found = m_children.find(obj);
        if (found == m_children.end())
            return;
        const QAccessible::Id id = found->second;
        m_children.erase(found);
        QAccessible::deleteAccessibleInterface(id);
    }

    // Every object shown leaves (the canvas is about to show another document).
    void ForgetAll()
    {
        for (CDiagramEntity* obj : m_toldOrder)
            if (m_told.contains(obj))
                Forget(obj);
        ClearTold();
        m_stale = true;
        m_censusStale = true;
        m_placeChanged = true;
    }

    // The canvas goes: nothing is told any more, and no object is read.
    void Detach()
    {
        ClearTold();
        m_canvas = nullptr;
    }

private:
    // The object's place on the page (left, top), or its size once resized.
    QString WhereItStands(const CDiagramEntity& obj) const
    {
        const auto number = [](double value) { return std::to_string(to_int_rounded(value)); };
        if (m_movedResized)
            return QString::fromStdString(
                format_text(canvas_text("element_sized").toStdString(),
                            {number(obj.GetRight() - obj.GetLeft()), number(obj.GetBottom() - obj.GetTop())}));
        return QString::fromStdString(
            format_text(canvas_text("element_moved").toStdString(), {number(obj.GetLeft()), number(obj.GetTop())}));
    }

    // Nothing is held as told: no child (with its name), no selection.
    void ClearTold()
    {
        DropChildren();
        m_toldOrder.clear();
        m_told.clear();
        m_selectedOrder.clear();
        m_selected.clear();
    }

    // The objects shown, in z-order, built again once after a change.
    const std::vector<CDiagramEntity*>& Shown() const
    {
        // A canvas that went shows nothing, whatever was built before.
        if (m_canvas == nullptr) {
            m_shown.clear();
            m_index.clear();
            return m_shown;
        }
        if (!m_stale)
            return m_shown;
        m_shown = shown_objects(*m_canvas);
        m_index.clear();
        m_index.reserve(m_shown.size());
        for (std::size_t i = 0; i < m_shown.size(); ++i)
            m_index.emplace(m_shown[i], static_cast<int>(i));
        m_stale = false;
        return m_shown;
    }

    // The objects shown now count as told, and so do the canvas's name and
    // the selection.
    void TakeAsAnnounced()
    {
        m_toldOrder = m_shown;
        m_told = std::unordered_set<const CDiagramEntity*>(m_shown.begin(), m_shown.end());
        m_toldName = text(QAccessible::Name);
        for (CDiagramEntity* obj : m_shown)
            if (obj->IsSelected())
                m_selectedOrder.push_back(obj);
        m_selected = std::unordered_set<const CDiagramEntity*>(m_selectedOrder.begin(), m_selectedOrder.end());
    }

    // Tells a listener that the object, told before, leaves the children,
    // while its interface still answers. An object whose interface was never
    // made was never read, so there is nothing to tell.
    void TellLeaving(CDiagramEntity* obj)
    {
        if (!m_told.contains(obj) || !assistive_technology_listens())
            return;
        const auto found = m_children.find(obj);
        if (found == m_children.end())
            return;
        m_leaving = obj;
        announce_canvas_event(QAccessible::accessibleInterface(found->second), QAccessible::ObjectDestroyed);
        m_leaving = nullptr;
    }

    // Tells the children's change since they were last told, so that a copy
    // kept by the events becomes the children in order: the objects that
    // left, and those that moved out of the order the others kept, are told
    // leaving; then those that came and those that moved are told coming,
    // each at its own place, from the first place on (every place before it
    // is then taken as it is now). Then the canvas's name, when it changed.
    void TellChildren()
    {
        m_childrenUntold = false;
        const std::vector<CDiagramEntity*>& shown = Shown();
        std::vector<CDiagramEntity*> kept;
        std::vector<int> places;
        kept.reserve(m_toldOrder.size());
        places.reserve(m_toldOrder.size());
        for (CDiagramEntity* obj : m_toldOrder) {
            if (!m_told.contains(obj))
                continue; // deleted since, and told then
            if (const int at = IndexOf(obj); at >= 0) {
                kept.push_back(obj);
                places.push_back(at);
            } else {
                Forget(obj);
            }
        }
        const std::vector<bool> stays = longest_rising_run(places);
        std::unordered_set<const CDiagramEntity*> staying;
        staying.reserve(kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (stays[i])
                staying.insert(kept[i]);
            else
                TellLeaving(kept[i]);
        }
        if (staying.size() != shown.size()) {
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (staying.contains(shown[i]))
                    continue;
                QAccessibleInterface* child = ChildOf(shown[i]);
                m_comingAt = static_cast<int>(i);
                announce_canvas_event(child, QAccessible::ObjectCreated);
                m_comingAt = -1;
            }
        }
        m_toldOrder = shown;
        m_told = std::unordered_set<const CDiagramEntity*>(shown.begin(), shown.end());
        TellRenamed(staying);

        // Another part of the document shown: the canvas's new name, and the
        // focus told anew (TellFocus).
        const QString name = text(QAccessible::Name);
        if (name == m_toldName)
            return;
        m_toldName = name;
        m_placeChanged = true;
        announce_canvas_event(this, QAccessible::NameChanged);
    }

    // An object that stayed may read otherwise now that others came or
    // went (a namesake came, and both read with their places; it went, and
    // the place is left out): each one whose name a reader has is told by
    // its new name. Only objects whose interface was made were read.
    void TellRenamed(const std::unordered_set<const CDiagramEntity*>& staying)
    {
        std::vector<QAccessible::Id> renamed;
        for (auto& [obj, told] : m_toldNames) {
            if (!staying.contains(obj))
                continue;
            QString name = NameOf(*obj);
            if (name == told)
                continue;
            told = std::move(name);
            if (const auto found = m_children.find(obj); found != m_children.end())
                renamed.push_back(found->second);
        }
        // Told once the names are all taken: a reader asks the new name as it
        // hears of it.
        for (const QAccessible::Id id : renamed)
            announce_canvas_event(QAccessible::accessibleInterface(id), QAccessible::NameChanged);
    }

    QAccessibleInterface* ChildOf(CDiagramEntity* obj) const
    {
        if (const auto found = m_children.find(obj); found != m_children.end())
            return QAccessible::accessibleInterface(found->second);
        auto* child = new CanvasElementAccessible(*m_canvas, obj);
        m_children[obj] = QAccessible::registerAccessibleInterface(child);
        return child;
    }

    // Deletes every child's interface.
    void DropChildren()
    {
        const auto children = std::move(m_children);
        m_children.clear();
        m_toldNames.clear();
        m_focusTold = nullptr;
        m_arrivedAt = nullptr;
        m_moved = nullptr;
        for (const auto& [obj, id] : children)
            QAccessible::deleteAccessibleInterface(id);
    }

    QPointer<CDiagramEditor> m_canvas;
    QWidget* m_viewport;
    // The objects shown and each one's index; stale after a change.
    mutable std::vector<CDiagramEntity*> m_shown;
    mutable std::unordered_map<const CDiagramEntity*, int> m_index;
    mutable bool m_stale = true;
    // How many objects shown read alike; stale after a change or a paint.
    mutable ElementNameCensus m_census;
    mutable bool m_censusStale = true;
    // The children as a listener was last told them, in z-order, and the
    // canvas's name; an object deleted since stays in the order but not in
    // the set (its removal was told as it went).
    std::vector<CDiagramEntity*> m_toldOrder;
    std::unordered_set<const CDiagramEntity*> m_told;
    QString m_toldName;
    // The list changed since the children were told; a telling is queued.
    bool m_childrenUntold = false;
    bool m_tellQueued = false;
    // While a child's leaving or coming is told: the object, and the place.
    const CDiagramEntity* m_leaving = nullptr;
    int m_comingAt = -1;
    // The selection as last announced, in z-order, likewise.
    std::vector<CDiagramEntity*> m_selectedOrder;
    std::unordered_set<const CDiagramEntity*> m_selected;
    // The object last told as the focus (none: the canvas, or not known);
    // it left since, or another part of the document is shown since. The
    // object told first after another part came into view.
    const CDiagramEntity* m_focusTold = nullptr;
    const CDiagramEntity* m_arrivedAt = nullptr;
    // The object the keys moved last, and whether they resized it.
    const CDiagramEntity* m_moved = nullptr;
    bool m_movedResized = false;
    bool m_focusGone = false;
    bool m_placeChanged = false;
    // The name of each object whose interface was made, as a reader has it.
    mutable std::unordered_map<const CDiagramEntity*, QString> m_toldNames;
    mutable std::unordered_map<const CDiagramEntity*, QAccessible::Id> m_children;
};

CanvasAccessible* interface_of(const CDiagramEditor& canvas)
{
    const auto found = canvas_interfaces().find(canvas.viewport());
    return found != canvas_interfaces().end() ? found->second : nullptr;
}

QAccessibleInterface* canvas_factory(const QString& /*className*/, QObject* object)
{
    auto* viewport = qobject_cast<QWidget*>(object);
    auto* canvas = viewport != nullptr ? qobject_cast<CDiagramEditor*>(viewport->parentWidget()) : nullptr;
    if (canvas == nullptr || canvas->viewport() != viewport)
        return nullptr;
    return new CanvasAccessible(*canvas);
}

bool g_canvasFactoryInstalled = false;

} // namespace

void install_canvas_accessibility()
{
    if (g_canvasFactoryInstalled)
        return;
    QAccessible::installFactory(canvas_factory);
    g_canvasFactoryInstalled = true;
}

bool canvas_accessibility_installed()
{
    return g_canvasFactoryInstalled;
}

void canvas_painted(CDiagramEditor& canvas)
{
    CanvasAccessible* iface = interface_of(canvas);
    if (iface != nullptr)
        iface->Redrawn();
    // Nobody listens: nothing to tell, and a paint costs nothing more.
    if (!assistive_technology_listens())
        return;
    if (iface != nullptr) {
        iface->Refresh();
        return;
    }
    // A screen reader is listening, yet the viewport has a plain interface:
    // one made while the canvas window was still being built, before it
    // could be told from any other widget. The canvas's own replaces it.
    if (!g_canvasFactoryInstalled)
        return;
    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(canvas.viewport());
    if (plain != nullptr && interface_of(canvas) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(plain));
        QAccessible::queryAccessibleInterface(canvas.viewport());
    }
}

void canvas_object_moved(CDiagramEditor& canvas, CDiagramEntity* obj, bool resized)
{
    if (!assistive_technology_listens())
        return;
    if (CanvasAccessible* iface = interface_of(canvas))
        iface->TellMoved(obj, resized);
}

bool canvas_tell_of_focus(CDiagramEditor& canvas, const QString& words)
{
    if (!assistive_technology_listens())
        return false;
    CanvasAccessible* iface = interface_of(canvas);
    return iface != nullptr && iface->TellOfFocus(words);
}

void canvas_object_leaving(CDiagramEditor& canvas, CDiagramEntity* obj)
{
    if (CanvasAccessible* iface = interface_of(canvas))
        iface->Forget(obj);
}

void canvas_objects_changed(CDiagramEditor& canvas)
{
    if (CanvasAccessible* iface = interface_of(canvas))
        iface->ListChanged();
}

void canvas_document_leaving(CDiagramEditor& canvas)
{
    if (CanvasAccessible* iface = interface_of(canvas))
        iface->ForgetAll();
}

void canvas_going(CDiagramEditor& canvas)
{
    if (CanvasAccessible* iface = interface_of(canvas))
        iface->Detach();
}

bool canvas_shows(const CDiagramEditor& canvas, const CDiagramEntity* obj)
{
    if (obj == nullptr)
        return false;
    if (const CanvasAccessible* iface = interface_of(canvas))
        return iface->Shows(obj);
    const std::vector<CDiagramEntity*> shown = shown_objects(canvas);
    return std::find(shown.begin(), shown.end(), obj) != shown.end();
}

QString canvas_element_description(const CDiagramEditor& canvas, const CDiagramEntity& obj)
{
    if (QString note = element_note(canvas, obj); !note.isEmpty())
        return note;
    const CanvasAccessible* iface = interface_of(canvas);
    return iface != nullptr ? iface->PlaceSaid(obj) : QString();
}

QString canvas_element_name(const CDiagramEditor& canvas, const CDiagramEntity& obj)
{
    if (const CanvasAccessible* iface = interface_of(canvas))
        return iface->NameRead(obj);
    return element_accessible_name(canvas, obj);
}

} // namespace qv
