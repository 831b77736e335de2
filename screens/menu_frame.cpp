/*
 * Turns a popup menu into an ordinary gallery window: a new menu receives only the source's entry
 * texts, separators and enabled states, and sits in a vertical layout of a titled frame.
 */
#include "menu_frame.h"

#include <QAction>
#include <QVBoxLayout>

std::unique_ptr<QWidget> menu_frame(QMenu* menu, const char* title)
{
    auto frame = std::make_unique<QWidget>();
    frame->setWindowTitle(QString::fromLatin1(title));
    auto* layout = new QVBoxLayout(frame.get());
    auto* copy = new QMenu(frame.get());
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            copy->addSeparator();
            continue;
        }
        QAction* entry = copy->addAction(action->text());
        entry->setEnabled(action->isEnabled());
    }
    // Without Qt::Widget the copy stays a popup and would not draw inside the frame.
    copy->setWindowFlags(Qt::Widget);
    layout->addWidget(copy);
    return frame;
}
