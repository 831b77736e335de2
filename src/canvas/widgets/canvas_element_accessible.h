#pragma once
// One object of a canvas window as assistive technology sees it (see
// canvas_accessibility.h). It keeps the object's pointer but reads the object
// only while the canvas still shows it, so an interface that outlives its
// object answers as invalid and never touches freed memory. An object that
// shows a value on a scale (a slider) offers it as its value, read only: the
// canvas edits the page, not the values.

#include "canvas/diagram_entity.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QPointer>

#include <optional>

class CDiagramEditor;

namespace qv {

class CanvasElementAccessible : public QAccessibleInterface,
                                public QAccessibleActionInterface,
                                public QAccessibleValueInterface {
public:
    CanvasElementAccessible(CDiagramEditor& canvas, CDiagramEntity* obj);

    CDiagramEntity* Entity() const { return m_obj; }
    CDiagramEditor* Canvas() const { return m_canvas.data(); }
    // The object, or null when the canvas no longer shows it.
    CDiagramEntity* ShownEntity() const;

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The default action (press) opens the object's property dialog, set
    // focus selects it alone, and each command of the object's popup menu is
    // an action of its own (canvas_menu_actions.h); each brings the object
    // into view. All run once the caller has its answer (a dialog may ask a
    // question first).
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // The value the object shows on its scale; null without one.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    // The shown object's scale value, if it shows one.
    std::optional<CDiagramEntity::ScaleValue> ShownScale() const;
    // One part of it (its value, an end, its step); null without one.
    QVariant ShownScalePart(double CDiagramEntity::ScaleValue::*part) const;

    QPointer<CDiagramEditor> m_canvas;
    CDiagramEntity* m_obj;
};

} // namespace qv
