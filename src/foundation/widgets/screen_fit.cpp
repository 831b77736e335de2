#include "foundation/widgets/screen_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QWidget* owner_of(const QWidget& window)
{
    return window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
}

QScreen* screen_of(const QWidget& window)
{
    const QWidget* owner = owner_of(window);
    QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The window's own frame once the window manager has put it on; else none.
// Until then the window system may measure in its place the difference
// between the window's size and a size it asked for (no frame at the top),
// or a frame still being built, smaller than the window.
QMargins own_frame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr || !handle->isVisible())
        return QMargins();
    const QMargins frame = handle->frameMargins();
    const bool putOn = frame.top() > 0 && frame.left() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    return putOn ? frame : QMargins();
}

// The frame the window manager puts on the window: its own once it has one,
// else its owner's, drawn alike. Under a scale factor that is not whole
// (QT_SCALE_FACTOR=1.5), the frame's and the window's pixels, each rounded
// to the window's units, may come to one unit more than they say.
QMargins frame_of(const QWidget& window)
{
    const QMargins own = own_frame(window);
    const QWidget* owner = owner_of(window);
    const QMargins frame = own.isNull() && owner != nullptr ? own_frame(*owner) : own;
    const qreal scale = window.devicePixelRatioF();
    const int rounding = scale == std::floor(scale) ? 0 : 1;
    return frame + QMargins(0, 0, rounding, rounding);
}

// Windows that the rule fits: menus, drop-down lists and tool tips place
// themselves within the screen.
bool is_fitted(const QWidget& window)
{
    switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
    case Qt::ForeignWindow:
        return false;
    default:
        return (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) == 0;
    }
}

// Whether a layout item holds buttons and nothing else but spaces: a
// window's row of buttons.
bool holds_only_buttons(QLayoutItem& item)
{
    if (const QWidget* widget = item.widget())
        return qobject_cast<const QDialogButtonBox*>(widget) != nullptr
               || qobject_cast<const QAbstractButton*>(widget) != nullptr;
    QLayout* layout = item.layout();
    if (layout == nullptr)
        return false;
    bool buttons = false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem& inner = *layout->itemAt(i);
        if (inner.spacerItem() != nullptr)
            continue;
        if (!holds_only_buttons(inner))
            return false;
        buttons = true;
    }
    return buttons;
}

// Moves the items [from, to) of the layout, in order, into a new widget with
// a layout of the same kind: the widget comes last in its window's Tab
// order once it is put into the window.
QWidget* take_into_widget(QBoxLayout& layout, int from, int to)
{
    auto* widget = new QWidget;
    auto* inner = new QBoxLayout(layout.direction(), widget);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(layout.spacing());
    for (int i = from; i < to; ++i) {
        const int stretch = layout.stretch(from);
        QLayoutItem* item = layout.takeAt(from);
        if (QWidget* control = item->widget()) {
            inner->addWidget(control, stretch, item->alignment());
            delete item;
        } else if (QLayout* sub = item->layout()) {
            sub->setParent(nullptr);
            inner->addLayout(sub, stretch);
        } else {
            inner->addItem(item);
            inner->setStretch(inner->count() - 1, stretch);
        }
    }
    return widget;
}

// The scroll area that holds the content of a window too large for its
// screen; a control that takes the focus in it is scrolled into view.
class ContentScroll : public QScrollArea {
public:
    ContentScroll()
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
            if (now != nullptr && widget() != nullptr && widget()->isAncestorOf(now))
                ensureWidgetVisible(now);
        });
    }
};

// A window whose layout cannot shrink to the room (the free area less the
// frame): all but its trailing row of buttons goes into a scroll area, the
// buttons stay below it, always in view. Only a window laid out in a box
// layout is scrolled so; another keeps its layout.
void scroll_content(QWidget& window, const QSize& room)
{
    auto* layout = qobject_cast<QBoxLayout*>(window.layout());
    if (layout == nullptr || window.findChild<ContentScroll*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    const QSize needed = window.minimumSizeHint().expandedTo(window.minimumSize());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return;
    int buttons = layout->count();
    while (buttons > 0
           && (layout->itemAt(buttons - 1)->spacerItem() != nullptr || holds_only_buttons(*layout->itemAt(buttons - 1))))
        --buttons;
    if (buttons == 0)
        return;
    const int count = layout->count();
    auto* scroll = new ContentScroll;
    scroll->setWidget(take_into_widget(*layout, 0, buttons));
    // Put in the window in Tab order: the content, then the buttons.
    QWidget* buttonRow = buttons < count ? take_into_widget(*layout, 0, count - buttons) : nullptr;
    layout->addWidget(scroll, 1);
    if (buttonRow != nullptr)
        layout->addWidget(buttonRow);
    // As wide as the content wants with a scroll bar beside it, where the
    // room allows; no taller than the room.
    const QMargins margins = layout->contentsMargins();
    const int scrollBar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    scroll->setMinimumWidth(std::min(scroll->widget()->minimumSizeHint().width() + scrollBar,
                                     room.width() - margins.left() - margins.right()));
    if (layout->sizeConstraint() == QLayout::SetFixedSize) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    scroll->show();
    if (buttonRow != nullptr)
        buttonRow->show();
    layout->activate();
    // A minimum size of the window's own (not its layout's) is cut as well.
    if (const QSize least = window.minimumSize().boundedTo(room); least != window.minimumSize())
        window.setMinimumSize(least);
}

// Cut to the free area less the frame (a window whose layout cannot shrink so
// far scrolled first), and (when move) moved into it where the frame lies
// beyond an edge.
void fit(QWidget& window, bool move = true)
{
    if (!window.isVisible() || !is_fitted(window))
        return;
    const QScreen* screen = screen_of(window);
    if (screen == nullptr)
        return;
    const QRect free = screen->availableGeometry();
    const QMargins frame = frame_of(window);
    const QSize room = free.size().shrunkBy(frame);
    if (!room.isValid())
        return;
    scroll_content(window, room);
    const QSize cut = window.size().boundedTo(room);
    if (cut != window.size())
        window.resize(cut);
    if (!move)
        return;
    const QRect outer = window.geometry().marginsAdded(frame);
    const int left = std::max(free.left(), std::min(outer.left(), free.right() + 1 - outer.width()));
    const int top = std::max(free.top(), std::min(outer.top(), free.bottom() + 1 - outer.height()));
    if (left != outer.left() || top != outer.top())
        window.move(window.pos() + QPoint(left - outer.left(), top - outer.top()));
}

// The application's filter: it sees the show, hide, move and resize of every
// top-level window before the window does.
class WindowWatch : public QObject {
public:
    WindowWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize
            && type != QEvent::Paint)
            return false;
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (type == QEvent::Show && !event->spontaneous())
            Shown(*window);
        else if (type == QEvent::Hide)
            Forget(window);
        else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint)
            FrameCheck(window);
        // A window that the program (not the user) makes larger is fitted again.
        if (type == QEvent::Resize && !event->spontaneous() && window->isVisible()) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            if (resize->size().width() > resize->oldSize().width() || resize->size().height() > resize->oldSize().height())
                Later(*window);
        }
        return false;
    }

private:
    void Shown(QWidget& window)
    {
        if (!is_fitted(window))
            return;
        // Cut before the window places itself (a dialog over its owner, which
        // a move now would keep from it).
        fit(window, false);
        // Once the show is done and the window has placed itself (it may also
        // size itself after its show event).
        Later(window);
        Forget(&window);
        if (own_frame(window).isNull())
            m_unframed.emplace_back(&window);
    }

    // The first move, resize or paint after the window manager has framed
    // the window: fitted again with its own frame. (A window that the window
    // manager frames where it stands moves not; it is painted once shown.)
    void FrameCheck(QWidget* window)
    {
        const auto found = std::find(m_unframed.begin(), m_unframed.end(), window);
        if (found == m_unframed.end() || own_frame(*window).isNull())
            return;
        m_unframed.erase(found);
        Later(*window);
    }

    void Later(QWidget& window)
    {
        QMetaObject::invokeMethod(
            this,
            [shown = QPointer<QWidget>(&window)] {
                if (shown != nullptr)
                    fit(*shown);
            },
            Qt::QueuedConnection);
    }

    void Forget(QWidget* window)
    {
        std::erase_if(m_unframed, [window](const QPointer<QWidget>& w) { return w == window || w.isNull(); });
    }

    std::vector<QPointer<QWidget>> m_unframed;
};

} // namespace

qv::WindowsWithinScreen::WindowsWithinScreen() : m_watch(std::make_unique<WindowWatch>()) {}

qv::WindowsWithinScreen::~WindowsWithinScreen() = default;
