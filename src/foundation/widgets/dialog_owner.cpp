#include "foundation/widgets/dialog_owner.h"

#include "foundation/widgets/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWindow>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

bool can_own_dialogs(const QWidget* window)
{
    if (window == nullptr || !window->isVisible() || window->testAttribute(Qt::WA_DeleteOnClose))
        return false;
    switch (window->windowType()) {
    case Qt::SplashScreen:
    case Qt::Popup:
    case Qt::ToolTip:
        return false;
    default:
        return true;
    }
}

QPointer<QWidget> g_named_owner;

} // namespace

qv::ScopedDialogOwner::ScopedDialogOwner(QWidget* owner) : m_previous(g_named_owner)
{
    g_named_owner = owner != nullptr ? owner->window() : nullptr;
}

qv::ScopedDialogOwner::~ScopedDialogOwner()
{
    g_named_owner = m_previous;
}

QWidget* qv::dialog_owner()
{
    if (can_own_dialogs(g_named_owner))
        return g_named_owner;
    QWidget* active = QApplication::activeWindow();
    if (can_own_dialogs(active))
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) != nullptr)
            return window;
    }
    return nullptr;
}

QWidget* qv::owner_window(const QWidget& dialog)
{
    if (dialog.parentWidget() != nullptr)
        return dialog.parentWidget()->window();
    const QWindow* handle = dialog.windowHandle();
    const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr;
    if (owner == nullptr)
        return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowHandle() == owner)
            return window;
    return nullptr;
}

namespace {

using qv::own_frame;

// Set on a dialog the rule placed, to tell its place from one the dialog's
// code chose.
constexpr char kCentredAt[] = "qv_centred_over_owner";

// Places the dialog: centred over the frame of the window it stands over, or
// with its frame's top-left corner at the place given; its frame kept within
// the free area of that window's screen.
void place(QWidget& dialog, const std::optional<QPoint>& frameAt)
{
    const QWidget* owner = qv::owner_window(dialog);
    QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const bool overOwner = owner != nullptr && owner->isVisible() && !owner->geometry().isEmpty();
    // The dialog's frame: its own once the window manager has put it on,
    // else its owner's, drawn alike.
    QMargins margins = own_frame(dialog);
    if (margins.isNull() && overOwner)
        margins = own_frame(*owner);
    QRect frame(QPoint(), dialog.size().grownBy(margins));
    if (frameAt.has_value())
        frame.moveTopLeft(*frameAt);
    else
        frame.moveCenter(overOwner ? owner->frameGeometry().center() : room.center());
    // Its frame stays on the screen, the title bar above all.
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
    // Once the window manager has put the frame on, the window is placed
    // inside it: Qt's widget may not know that frame yet, and its move would
    // put the window where the frame should go. So would the move of a
    // window made but not yet framed: a place kept from an earlier frame goes
    // to the window system as the window's own, the frame's guess added.
    const QPoint inside = frame.topLeft() + QPoint(margins.left(), margins.top());
    QWindow* handle = dialog.windowHandle();
    if (handle != nullptr && handle->handle() != nullptr && !own_frame(dialog).isNull()) {
        handle->setPosition(inside);
        dialog.setAttribute(Qt::WA_Moved);
    } else if (frameAt.has_value()) {
        dialog.setGeometry(QRect(inside, dialog.size()));
    } else {
        dialog.move(frame.topLeft());
    }
    dialog.setProperty(kCentredAt, !frameAt.has_value());
}

// Places the dialog again as it takes its size while it is being shown (a
// message box sizes itself then, the rule of the screen cuts it, a property
// dialog's pages grow it), and once more when the window manager has put its
// frame on: the frame the place was reckoned with was a guess until then, and
// so may be the place Qt has for the window (a report made while the window
// manager frames it may name the screen's corner). Goes then, or when the
// dialog hides first.
class PlaceUntilFramed : public QObject {
public:
    static constexpr char kName[] = "qv_place_until_framed";

    PlaceUntilFramed(QWidget& dialog, const std::optional<QPoint>& frameAt)
        : QObject(&dialog), m_frameAt(frameAt), m_size(dialog.size())
    {
        setObjectName(QLatin1String(kName));
        dialog.installEventFilter(this);
    }

    static PlaceUntilFramed* of(const QWidget& dialog)
    {
        return dialog.findChild<PlaceUntilFramed*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
    }

    // The place the dialog keeps from now on.
    void Aim(const std::optional<QPoint>& frameAt) { m_frameAt = frameAt; }

    // Whether it has placed the dialog for the last time (framed or hidden):
    // a dialog shown again needs a new one.
    bool Done() const { return m_done; }

    // Places no more and is no longer found on its dialog, while it ends.
    void Retire()
    {
        m_retired = true;
        setObjectName(QString());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto& dialog = *static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        if (m_done)
            return false;
        if (type == QEvent::Hide) {
            m_done = true;
            deleteLater();
        } else if (type == QEvent::Resize && !event->spontaneous()) {
            m_size = dialog.size();
            place(dialog, m_frameAt);
        } else if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint) && dialog.isVisible()
                   && !own_frame(dialog).isNull()) {
            // The window system's first word of the framed window's size may
            // still be of the size the window was made with: its next one
            // is taken.
            if (dialog.size() != m_size && !m_sizeDoubted) {
                m_sizeDoubted = true;
                return false;
            }
            // Once the event is handled (a move within it would be undone).
            m_done = true;
            QMetaObject::invokeMethod(
                this,
                [this, shown = QPointer<QWidget>(&dialog)] {
                    // Through a plain pointer: no null dereference the optimiser can see.
                    if (QWidget* const widget = shown.data(); widget != nullptr && widget->isVisible() && !m_retired)
                        place(*widget, m_frameAt);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::optional<QPoint> m_frameAt;
    // The size the program gave the dialog last.
    QSize m_size;
    bool m_sizeDoubted = false;
    bool m_done = false;
    bool m_retired = false;
};

// Places the dialog now, and until it is framed.
void keep_placed(QWidget& dialog, const std::optional<QPoint>& frameAt)
{
    if (!dialog.isVisible() && !dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    PlaceUntilFramed* placer = PlaceUntilFramed::of(dialog);
    if (placer != nullptr && placer->Done()) {
        placer->Retire();
        placer = nullptr;
    }
    if (placer != nullptr)
        placer->Aim(frameAt);
    place(dialog, frameAt);
    if (placer == nullptr)
        new PlaceUntilFramed(dialog, frameAt);
}

} // namespace

void qv::centre_on_owner(QWidget& dialog)
{
    keep_placed(dialog, std::nullopt);
}

void qv::place_frame_at(QWidget& dialog, const QPoint& frameTopLeft)
{
    keep_placed(dialog, frameTopLeft);
}

bool qv::placed_until_framed(const QWidget& dialog)
{
    return PlaceUntilFramed::of(dialog) != nullptr;
}

bool qv::placed_by_itself(const QWidget& dialog)
{
    return dialog.testAttribute(Qt::WA_Moved) && !dialog.property(kCentredAt).toBool();
}
