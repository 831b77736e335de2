#include "foundation/widgets/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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

// The frame the window system adds: the window's own once it has one, else
// its owner's, drawn alike.
QMargins frame_of(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle())
        return handle->frameMargins();
    const QWidget* owner = owner_of(window);
    if (owner != nullptr && owner->windowHandle() != nullptr)
        return owner->windowHandle()->frameMargins();
    return QMargins();
}

QSize room_for(const QWidget& window, const QScreen& screen)
{
    const QMargins frame = frame_of(window);
    return screen.availableGeometry().size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// On each show, with the window's frame now known: cut to the free area
// again and moved into it. Owned by the window.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show)
            Fit();
        return false;
    }

private:
    void Fit()
    {
        const QScreen* screen = screen_of(m_window);
        if (screen == nullptr)
            return;
        const QRect free = screen->availableGeometry();
        m_window.resize(m_window.size().boundedTo(room_for(m_window, *screen)));
        const QMargins frame = frame_of(m_window);
        const QRect outer = m_window.geometry().marginsAdded(frame);
        const int left = std::max(free.left(), std::min(outer.left(), free.right() + 1 - outer.width()));
        const int top = std::max(free.top(), std::min(outer.top(), free.bottom() + 1 - outer.height()));
        if (left != outer.left() || top != outer.top())
            m_window.move(m_window.pos() + QPoint(left - outer.left(), top - outer.top()));
    }

    QWidget& m_window;
};

} // namespace

void resize_within_screen(QWidget& window, QSize size)
{
    if (const QScreen* screen = screen_of(window))
        size = size.boundedTo(room_for(window, *screen));
    window.resize(size);
    new ScreenFit(window);
}
