#include "canvas/widgets/canvas_accessibility.h"

#include "canvas/diagram_entity.h"
#include "canvas/widgets/canvas_element_accessible.h"
#include "canvas/widgets/canvas_menu_actions.h"
#include "canvas/widgets/canvas_texts.h"
#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/element_faces.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <map>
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
// children's interfaces are made on first use, kept by object and deleted
// when their object leaves the canvas or this interface goes.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(CDiagramEditor& canvas)
        : QAccessibleWidget(canvas.viewport(), QAccessible::Canvas), m_canvas(&canvas),
          m_viewport(canvas.viewport()), m_known(shown_objects(canvas))
    {
        for (CDiagramEntity* obj : m_known)
            if (obj->IsSelected())
                m_selected.push_back(obj);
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

    int childCount() const override { return m_canvas != nullptr ? static_cast<int>(Shown().size()) : 0; }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<CDiagramEntity*> shown = Shown();
        if (index < 0 || static_cast<std::size_t>(index) >= shown.size())
            return nullptr;
        return ChildOf(shown[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (const auto& [obj, id] : m_children) {
            if (QAccessible::accessibleInterface(id) != child)
                continue;
            const std::vector<CDiagramEntity*> shown = Shown();
            const auto found = std::find(shown.begin(), shown.end(), obj);
            return found != shown.end() ? static_cast<int>(found - shown.begin()) : -1;
        }
        return -1;
    }

    // The object on top at the screen point.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (m_canvas == nullptr)
            return nullptr;
        const QPoint client = m_viewport->mapFromGlobal(QPoint(x, y));
        const std::vector<CDiagramEntity*> shown = Shown();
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
        if (current == nullptr || !current->IsSelected() || !Contains(Shown(), current))
            return nullptr;
        return ChildOf(current);
    }

    // Announces what changed since the last call: objects that came and
    // went, the selection, and the focus on the object selected last.
    void Refresh()
    {
        if (m_canvas == nullptr)
            return;
        const std::vector<CDiagramEntity*> shown = Shown();
        for (CDiagramEntity* obj : std::vector<CDiagramEntity*>(m_known))
            if (!Contains(shown, obj))
                Forget(obj);
        for (CDiagramEntity* obj : shown)
            if (!Contains(m_known, obj))
                announce_canvas_event(ChildOf(obj), QAccessible::ObjectCreated);
        m_known = shown;

        std::vector<CDiagramEntity*> selected;
        for (CDiagramEntity* obj : shown)
            if (obj->IsSelected())
                selected.push_back(obj);
        CDiagramEntity* focus = nullptr;
        for (CDiagramEntity* obj : m_selected)
            if (!Contains(selected, obj))
                announce_canvas_event(ChildOf(obj), QAccessible::SelectionRemove);
        for (CDiagramEntity* obj : selected)
            if (!Contains(m_selected, obj)) {
                announce_canvas_event(ChildOf(obj), QAccessible::SelectionAdd);
                focus = obj;
            }
        m_selected = selected;
        // The selected object the canvas's commands take, when the selection grew.
        if (focus != nullptr) {
            CDiagramEntity* current = m_canvas->GetSelectedObject();
            announce_canvas_event(ChildOf(Contains(selected, current) ? current : focus), QAccessible::Focus);
        }
    }

    // The object is about to go: its interface goes first.
    void Forget(CDiagramEntity* obj)
    {
        m_known.erase(std::remove(m_known.begin(), m_known.end(), obj), m_known.end());
        m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), obj), m_selected.end());
        const auto found = m_children.find(obj);
        if (found == m_children.end())
            return;
        const QAccessible::Id id = found->second;
        m_children.erase(found);
        announce_canvas_event(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
        QAccessible::deleteAccessibleInterface(id);
    }

private:
    static bool Contains(const std::vector<CDiagramEntity*>& list, const CDiagramEntity* obj)
    {
        return std::find(list.begin(), list.end(), obj) != list.end();
    }

    std::vector<CDiagramEntity*> Shown() const
    {
        return m_canvas != nullptr ? shown_objects(*m_canvas) : std::vector<CDiagramEntity*>{};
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
    // The objects and the selection as last announced.
    std::vector<CDiagramEntity*> m_known;
    std::vector<CDiagramEntity*> m_selected;
    mutable std::map<CDiagramEntity*, QAccessible::Id> m_children;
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
    if (CanvasAccessible* iface = interface_of(canvas)) {
        iface->Refresh();
        return;
    }
    // A screen reader is listening, yet the viewport has a plain interface:
    // one made while the canvas window was still being built, before it
    // could be told from any other widget. The canvas's own replaces it.
    if (!g_canvasFactoryInstalled || !QAccessible::isActive())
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

} // namespace qv
