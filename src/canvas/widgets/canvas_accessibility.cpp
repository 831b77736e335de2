#include "canvas/widgets/canvas_accessibility.h"

#include "canvas/diagram_entity.h"
#include "canvas/widgets/canvas_element_accessible.h"
#include "canvas/widgets/canvas_menu_actions.h"
#include "canvas/widgets/canvas_texts.h"
#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/element_faces.h"
#include "foundation/widgets/assistive_listening.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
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
        for (const auto& [obj, id] : m_children)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return canvas_text("canvas_name");
        return QAccessibleWidget::text(t);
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

    int childCount() const override { return static_cast<int>(Shown().size()); }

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

    // The document's list changed: the children are built again when next asked.
    void ListChanged()
    {
        m_stale = true;
        m_censusStale = true;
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

    // Announces what changed since the last call: objects that came and
    // went, the selection, and the focus on the object selected last. Each
    // step is one pass over the objects shown.
    void Refresh()
    {
        if (m_canvas == nullptr)
            return;
        const std::vector<CDiagramEntity*>& shown = Shown();
        if (m_announcedBuild != m_build) {
            std::vector<CDiagramEntity*> gone;
            for (CDiagramEntity* obj : m_knownOrder)
                if (m_known.contains(obj) && !m_index.contains(obj))
                    gone.push_back(obj);
            for (CDiagramEntity* obj : gone)
                Forget(obj);
            for (CDiagramEntity* obj : shown)
                if (!m_known.contains(obj))
                    announce_canvas_event(ChildOf(obj), QAccessible::ObjectCreated);
            m_knownOrder = shown;
            m_known = std::unordered_set<const CDiagramEntity*>(shown.begin(), shown.end());
            m_announcedBuild = m_build;
        }

        std::vector<CDiagramEntity*> selected;
        for (CDiagramEntity* obj : shown)
            if (obj->IsSelected())
                selected.push_back(obj);
        // The usual paint: nothing selected or unselected since the last.
        if (selected == m_selectedOrder && m_selected.size() == m_selectedOrder.size())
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
        // The selected object the canvas's commands take, when the selection grew.
        if (focus != nullptr) {
            CDiagramEntity* current = m_canvas->GetSelectedObject();
            announce_canvas_event(ChildOf(m_selected.contains(current) ? current : focus), QAccessible::Focus);
        }
    }

    // The object is about to go: its interface goes first.
    void Forget(CDiagramEntity* obj)
    {
        m_known.erase(obj);
        m_selected.erase(obj);
        const auto found = m_children.find(obj);
        if (found == m_children.end())
            return;
        const QAccessible::Id id = found->second;
        m_children.erase(found);
        announce_canvas_event(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
        QAccessible::deleteAccessibleInterface(id);
    }

private:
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
        ++m_build;
        return m_shown;
    }

    // The objects shown now count as announced.
    void TakeAsAnnounced()
    {
        m_knownOrder = m_shown;
        m_known = std::unordered_set<const CDiagramEntity*>(m_shown.begin(), m_shown.end());
        m_announcedBuild = m_build;
        for (CDiagramEntity* obj : m_shown)
            if (obj->IsSelected())
                m_selectedOrder.push_back(obj);
        m_selected = std::unordered_set<const CDiagramEntity*>(m_selectedOrder.begin(), m_selectedOrder.end());
    }

    QAccessibleInterface* ChildOf(CDiagramEntity* obj) const
    {
        if (const auto found = m_children.find(obj); found != m_children.end())
            return QAccessible::accessibleInterface(found->second);
        auto* child = new CanvasElementAccessible(*m_canvas, obj);
        m_children[obj] = QAccessible::registerAccessibleInterface(child);
        return child;
    }

    QPointer<CDiagramEditor> m_canvas;
    const QWidget* m_viewport;
    // The objects shown and each one's index; stale after a change.
    mutable std::vector<CDiagramEntity*> m_shown;
    mutable std::unordered_map<const CDiagramEntity*, int> m_index;
    mutable bool m_stale = true;
    // How many objects shown read alike; stale after a change or a paint.
    mutable ElementNameCensus m_census;
    mutable bool m_censusStale = true;
    // Counts the builds of the list; the one last announced.
    mutable std::uint64_t m_build = 0;
    std::uint64_t m_announcedBuild = 0;
    // The objects and the selection as last announced, in z-order; an
    // object forgotten since stays in the order but not in the set.
    std::vector<CDiagramEntity*> m_knownOrder;
    std::unordered_set<const CDiagramEntity*> m_known;
    std::vector<CDiagramEntity*> m_selectedOrder;
    std::unordered_set<const CDiagramEntity*> m_selected;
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

bool canvas_shows(const CDiagramEditor& canvas, const CDiagramEntity* obj)
{
    if (obj == nullptr)
        return false;
    if (const CanvasAccessible* iface = interface_of(canvas))
        return iface->IndexOf(obj) >= 0;
    const std::vector<CDiagramEntity*> shown = shown_objects(canvas);
    return std::find(shown.begin(), shown.end(), obj) != shown.end();
}

QString canvas_element_name(const CDiagramEditor& canvas, const CDiagramEntity& obj)
{
    if (const CanvasAccessible* iface = interface_of(canvas))
        return iface->NameOf(obj);
    return element_accessible_name(canvas, obj);
}

} // namespace qv
