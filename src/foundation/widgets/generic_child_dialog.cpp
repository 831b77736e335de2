/*
 * Puts a child dialog inside a parent window. Create records the id and parent and builds the
 * controls. CreateInPlaceholder or CreateAt then places and shows the child. Over a placeholder,
 * an event filter copies the placeholder's rectangle, mapped into the parent, after each move or
 * resize, and the child's tab stops follow the placeholder. NotifyParent reaches the parent only
 * when it is a CChildDialogHost.
 */
#include "foundation/widgets/generic_child_dialog.h"

#include "foundation/debug_assert.h"

#include <QEvent>

CGenericChildDialog::CGenericChildDialog()
    : QWidget(nullptr)
{
}

CGenericChildDialog::~CGenericChildDialog()
{
    // The guarded pointer is null once the placeholder is gone, so the filter is removed only from
    // a live one.
    if (m_placeholder != nullptr)
        m_placeholder->removeEventFilter(this);
}

void CGenericChildDialog::Create(QWidget* parent, int own_id)
{
    m_ownId = own_id;
    m_parentWindow = parent;
    QV_ASSERT(parent != nullptr);
    setParent(parent);
    // A second Create only sets the id and parent again; BuildControls runs once.
    if (!m_built) {
        m_built = true;
        BuildControls();
    }
}

void CGenericChildDialog::CreateInPlaceholder(QWidget* parent, QWidget* placeholder, int own_id)
{
    Create(parent, own_id);
    // When the check fails, the child is shown where Create left it, with nothing to follow.
    if (!QV_ASSERT(placeholder != nullptr && parent != nullptr && parent->isAncestorOf(placeholder))) {
        show();
        return;
    }
    m_placeholder = placeholder;
    // The filter goes on before the first placement, so every later move or resize is followed.
    placeholder->installEventFilter(this);
    FollowPlaceholder();
    show();
    PlaceAfterInTabOrder(placeholder);
}

void CGenericChildDialog::PlaceAfterInTabOrder(QWidget* predecessor)
{
    // Qt orders only widgets that take focus: the child's own tab stops follow
    // the predecessor, in the order they have among themselves.
    QWidget* previous = predecessor;
    // The child's descendants come after it in the focus chain; the walk stops at the first widget
    // outside it. Example: the predecessor P, then a field A, a label that takes no Tab, and a
    // button B gives P, A, B.
    QWidget* widget = nextInFocusChain();
    while (widget != this && isAncestorOf(widget)) {
        // The next widget is read before setTabOrder reorders the chain.
        QWidget* following = widget->nextInFocusChain();
        if (widget->focusPolicy() & Qt::TabFocus) {
            QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
        widget = following;
    }
    // With no tab stop inside, the child itself follows the predecessor if it takes Tab.
    if (previous == predecessor && (focusPolicy() & Qt::TabFocus))
        QWidget::setTabOrder(predecessor, this);
}

void CGenericChildDialog::CreateAt(QWidget* parent, QPoint point, int own_id, const QRect* offset)
{
    Create(parent, own_id);
    // Example: point (10, 20) and an offset at (5, 5) place the child at (15, 25).
    const QPoint shift = offset != nullptr ? offset->topLeft() : QPoint();
    // An invalid size hint, as with no layout, keeps the current size.
    resize(sizeHint().isValid() ? sizeHint() : size());
    move(point + shift);
    show();
}

void CGenericChildDialog::FollowPlaceholder()
{
    // One look at each guard: a guarded widget may be gone at the next look.
    QWidget* placeholder = m_placeholder.data();
    QWidget* parentWindow = m_parentWindow.data();
    if (placeholder == nullptr || parentWindow == nullptr)
        return;
    // The child is a direct child of the parent, so the placeholder's origin in the parent's
    // coordinates is the child's position.
    setGeometry(QRect(placeholder->mapTo(parentWindow, QPoint(0, 0)), placeholder->size()));
}

bool CGenericChildDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_placeholder && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        FollowPlaceholder();
    return QWidget::eventFilter(watched, event);
}

std::intptr_t CGenericChildDialog::NotifyParent(int message, std::intptr_t value)
{
    // The answer is 0 when the parent is gone or does not derive from CChildDialogHost.
    auto* host = dynamic_cast<CChildDialogHost*>(m_parentWindow.data());
    if (host == nullptr)
        return 0;
    return host->OnChildNotify(m_ownId, message, value);
}
