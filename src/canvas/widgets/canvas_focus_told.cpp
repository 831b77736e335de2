#include "canvas/widgets/canvas_focus_told.h"

#include "canvas/widgets/canvas_accessibility.h"
#include "canvas/widgets/diagram_editor.h"
#include "foundation/widgets/assistive_listening.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMetaObject>
#include <QPointer>

namespace qv {

void tell_canvas_focus(CDiagramEditor& canvas)
{
    if (!assistive_technology_listens())
        return;
    // After Qt's own telling of the focus, which follows the focus event.
    QMetaObject::invokeMethod(
        &canvas,
        [canvas = QPointer<CDiagramEditor>(&canvas)] {
            // A menu still open has the keys (the menu bar's gives the canvas
            // the focus back while its menu shows): its close tells again.
            if (canvas == nullptr || !canvas->hasFocus() || QApplication::activePopupWidget() != nullptr ||
                !assistive_technology_listens())
                return;
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(canvas->viewport());
            if (shown == nullptr)
                return;
            QAccessibleInterface* focus = shown->focusChild();
            announce_canvas_focus(focus != nullptr ? focus : shown);
        },
        Qt::QueuedConnection);
}

} // namespace qv
