#include "foundation/widgets/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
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
// else its owner's, drawn alike.
QMargins frame_of(const QWidget& window)
{
    const QMargins own = own_frame(window);
    const QWidget* owner = owner_of(window);
    return own.isNull() && owner != nullptr ? own_frame(*owner) : own;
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

// Cut to the free area less the frame, and (when move) moved into it where
// the frame lies beyond an edge.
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
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize)
            return false;
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (type == QEvent::Show && !event->spontaneous())
            Shown(*window);
        else if (type == QEvent::Hide)
            Forget(window);
        else if (type == QEvent::Move || type == QEvent::Resize)
            FrameCheck(window);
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

    // The first move or resize after the window manager has framed the
    // window: fitted again with its own frame.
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
