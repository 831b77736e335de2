#include "foundation/widgets/message_box.h"

#include "foundation/widgets/message_area.h"
#include "foundation/widgets/message_text.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace qv {

MessageBox::MessageBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
                       QWidget* parent)
    : QMessageBox(icon, caption, text, buttons, parent), m_text(new MessageText(text)),
      m_area(new MessageArea(m_text, this))
{
    m_text->setObjectName(QStringLiteral("message_text"));
    // Without Qt's label to stand in for, Qt's box shows its own.
    if (!TakeLabelsPlace())
        m_area->hide();
}

void MessageBox::SetTextName(const QString& name)
{
    m_area->setAccessibleName(name);
}

bool MessageBox::TakeLabelsPlace()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
    const int index = grid != nullptr && label != nullptr ? grid->indexOf(label) : -1;
    if (index < 0)
        return false;
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    delete grid->takeAt(index);
    // It keeps the text that Qt's box reports and copies (Ctrl+C).
    label->hide();
    grid->addWidget(m_area, row, column, rows, columns);
    m_area->show();
    // Tab goes as the box reads: the text, then its buttons (whose order
    // their box keeps). Qt orders only controls that take the focus.
    if (auto* box = findChild<QDialogButtonBox*>(); box != nullptr && box->previousInFocusChain() != m_area) {
        QWidget* before = box->previousInFocusChain();
        const Qt::FocusPolicy beforePolicy = before->focusPolicy();
        const Qt::FocusPolicy areaPolicy = m_area->focusPolicy();
        before->setFocusPolicy(Qt::StrongFocus);
        m_area->setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(before, m_area);
        before->setFocusPolicy(beforePolicy);
        m_area->setFocusPolicy(areaPolicy);
    }
    return true;
}

bool MessageBox::event(QEvent* event)
{
    // Qt's box fixes its size anew at each request of its layout; this one
    // keeps the size it was given, and the size the user gives it.
    if (event->type() == QEvent::LayoutRequest)
        return QDialog::event(event);
    return QMessageBox::event(event);
}

void MessageBox::showEvent(QShowEvent* event)
{
    // Shown again by the window system (no longer minimised): as it was.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    // Qt's box picks its Escape button, alerts a screen reader and places
    // itself; then it takes the size of the rule, and a box that placed
    // itself does so again at that size.
    const bool placed = testAttribute(Qt::WA_Moved);
    QMessageBox::showEvent(event);
    fit_message_window(*this);
    if (!placed) {
        adjustPosition(parentWidget());
        setAttribute(Qt::WA_Moved, false);
    }
    // The keys start on a button (the default one), not on a text that scrolls.
    if (focusWidget() == nullptr || focusWidget() == m_area) {
        QAbstractButton* start = defaultButton();
        if (start == nullptr && !buttons().isEmpty())
            start = buttons().front();
        if (start != nullptr)
            start->setFocus();
    }
}

void MessageBox::changeEvent(QEvent* event)
{
    QMessageBox::changeEvent(event);
    // Qt lays its box out anew on a change of style, with its label.
    if (TakeLabelsPlace() && isVisible())
        fit_message_window(*this);
}

} // namespace qv
