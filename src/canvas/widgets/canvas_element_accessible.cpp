/*
 * Presents one canvas object to assistive technology through Qt's accessible, action and value
 * interfaces. Every query first calls ShownEntity, which yields the object only while the canvas
 * exists and still shows it, so an interface left over after its object is gone answers empty or
 * invalid. Names, descriptions, key bindings and menu actions come from the canvas helpers. The
 * press and set-focus actions, like menu commands, run later from the event loop and check once
 * more that the object is shown. The value interface is offered only while the object shows a
 * scale value.
 */
#include "canvas/widgets/canvas_element_accessible.h"

#include "canvas/diagram_entity.h"
#include "canvas/widgets/canvas_accessibility.h"
#include "canvas/widgets/canvas_menu_actions.h"
#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/element_faces.h"

#include <QKeySequence>
#include <QMetaObject>
#include <QWidget>

namespace qv {

// The canvas is held in a QPointer, so its deletion reads as null later. The object pointer is
// kept raw and is read only after canvas_shows confirms it.
CanvasElementAccessible::CanvasElementAccessible(CDiagramEditor& canvas, CDiagramEntity* obj)
    : m_canvas(&canvas), m_obj(obj)
{
}

CDiagramEntity* CanvasElementAccessible::ShownEntity() const
{
    if (m_canvas == nullptr)
        return nullptr;
    // m_obj is never dereferenced before this check. A removed object is no longer shown, so it
    // yields null.
    return canvas_shows(*m_canvas, m_obj) ? m_obj : nullptr;
}

bool CanvasElementAccessible::isValid() const
{
    return ShownEntity() != nullptr;
}

QObject* CanvasElementAccessible::object() const
{
    return nullptr;
}

QWindow* CanvasElementAccessible::window() const
{
    return m_canvas != nullptr ? m_canvas->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CanvasElementAccessible::parent() const
{
    // The viewport's interface is the parent, which places each element under the canvas in the
    // accessibility tree.
    return m_canvas != nullptr ? QAccessible::queryAccessibleInterface(m_canvas->viewport()) : nullptr;
}

QAccessibleInterface* CanvasElementAccessible::child(int /*index*/) const
{
    return nullptr;
}

int CanvasElementAccessible::childCount() const
{
    // A leaf: child, childAt and indexOfChild answer null or -1 to match a count of 0.
    return 0;
}

int CanvasElementAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const
{
    return -1;
}

QAccessibleInterface* CanvasElementAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

QString CanvasElementAccessible::text(QAccessible::Text t) const
{
    const CDiagramEntity* obj = ShownEntity();
    if (obj == nullptr)
        return {};
    // The name with the role says the kind once (the name ends with the kind
    // wherever the role does not say it); a description never repeats it.
    switch (t) {
    case QAccessible::Name: return canvas_element_name(*m_canvas, *obj);
    case QAccessible::Description: return canvas_element_description(*m_canvas, *obj);
    case QAccessible::Value: {
        const std::optional<CDiagramEntity::ScaleValue> scale = obj->GetShownScaleValue();
        // For example, a scale value of 42.5 reads "42.5". An object without a scale gets an empty
        // value.
        return scale ? QString::number(scale->value) : QString();
    }
    default: return {};
    }
}

// Read only: texts come from the object and the canvas.
void CanvasElementAccessible::setText(QAccessible::Text /*t*/, const QString& /*text*/) {}

QRect CanvasElementAccessible::rect() const
{
    const CDiagramEntity* obj = ShownEntity();
    const CDiagramEditor* canvas = Canvas();
    if (obj == nullptr || canvas == nullptr)
        return {};
    const QRect client = object_client_rect(*canvas, *obj);
    // The client rect is in viewport coordinates. Only its top-left corner is mapped to the
    // screen, and the size is kept.
    return {canvas->viewport()->mapToGlobal(client.topLeft()), client.size()};
}

QAccessible::Role CanvasElementAccessible::role() const
{
    const CDiagramEntity* obj = ShownEntity();
    return obj != nullptr ? element_face(*obj).role : QAccessible::NoRole;
}

QAccessible::State CanvasElementAccessible::state() const
{
    QAccessible::State state;
    const CDiagramEntity* obj = ShownEntity();
    const CDiagramEditor* canvas = Canvas();
    if (obj == nullptr || canvas == nullptr) {
        // Only invalid is set; every other flag stays clear.
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.selected = obj->IsSelected();
    // The object selected last is the one the canvas's keys work on; it has
    // the focus only while the canvas has the keys.
    state.focused = state.selected && canvas->GetSelectedObject() == obj && canvas->hasFocus();
    state.invisible = !canvas->isVisible();
    // Offscreen when scrolled wholly out of the viewport; a partly visible object is not
    // offscreen.
    state.offscreen = !object_client_rect(*canvas, *obj).intersects(canvas->viewport()->rect());
    return state;
}

void* CanvasElementAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    // A plain box without a scale offers no value interface, so no value is announced for it.
    if (type == QAccessible::ValueInterface && ShownScale())
        return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
}

QStringList CanvasElementAccessible::actionNames() const
{
    const CDiagramEntity* obj = ShownEntity();
    if (obj == nullptr)
        return {};
    // Press comes first so that it is the default action, then set focus, then the menu commands
    // in menu order.
    return QStringList{pressAction(), setFocusAction()} + object_menu_action_names(*m_canvas, *obj);
}

void CanvasElementAccessible::doAction(const QString& actionName)
{
    if (ShownEntity() == nullptr)
        return;
    // Any other name goes to the menu helper, which does nothing when the menu has no entry of
    // that name.
    if (actionName != pressAction() && actionName != setFocusAction()) {
        run_object_menu_action(*m_canvas, m_obj, actionName);
        return;
    }
    const bool open = actionName == pressAction();
    // Later, from the event loop: the caller (a screen reader over the bus)
    // gets its answer at once, whatever the canvas asks the user meanwhile.
    QMetaObject::invokeMethod(
        m_canvas.data(),
        [alive = m_canvas, obj = m_obj, open] {
            CDiagramEditor* const canvas = alive.data();
            // The object may be removed between queuing and running, so both the canvas and the
            // object are checked again.
            if (canvas == nullptr || !canvas_shows(*canvas, obj))
                return;
            canvas->SelectObjectInView(obj);
            if (open)
                canvas->ShowProperties();
            else
                canvas->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

QStringList CanvasElementAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return {QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText)};
    const CDiagramEntity* obj = ShownEntity();
    // A name without a key gives an empty list, not a list holding "".
    const QString key = obj != nullptr ? object_menu_action_key(*m_canvas, *obj, actionName) : QString();
    return key.isEmpty() ? QStringList{} : QStringList{key};
}

std::optional<CDiagramEntity::ScaleValue> CanvasElementAccessible::ShownScale() const
{
    const CDiagramEntity* obj = ShownEntity();
    return obj != nullptr ? obj->GetShownScaleValue() : std::nullopt;
}

QVariant CanvasElementAccessible::ShownScalePart(double CDiagramEntity::ScaleValue::*part) const
{
    const std::optional<CDiagramEntity::ScaleValue> scale = ShownScale();
    // The member pointer picks the field; &ScaleValue::maximum, for example, gives the scale's
    // upper end.
    return scale ? QVariant((*scale).*part) : QVariant();
}

QVariant CanvasElementAccessible::currentValue() const
{
    return ShownScalePart(&CDiagramEntity::ScaleValue::value);
}

// Ignored: the value is read only.
void CanvasElementAccessible::setCurrentValue(const QVariant& /*value*/) {}

QVariant CanvasElementAccessible::maximumValue() const
{
    return ShownScalePart(&CDiagramEntity::ScaleValue::maximum);
}

QVariant CanvasElementAccessible::minimumValue() const
{
    return ShownScalePart(&CDiagramEntity::ScaleValue::minimum);
}

QVariant CanvasElementAccessible::minimumStepSize() const
{
    return ShownScalePart(&CDiagramEntity::ScaleValue::step);
}

} // namespace qv
