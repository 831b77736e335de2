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

// Places the dialog, of the size given (the one the program gave it, which
// the window system's word may not tell yet): centred over the frame of the
// window it stands over, or with its frame's top-left corner at the place
// given; its frame kept within the free area of that window's screen.
void place(QWidget& dialog, const std::optional<QPoint>& frameAt, const QSize& size)
{
    const QWidget* owner = qv::owner_window(dialog);
    QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const bool overOwner = owner != nullptr && owner->isVisible() && !owner->geometry().isEmpty();
    const QMargins margins = qv::expected_frame(dialog);
    QRect frame(QPoint(), size.grownBy(margins));
    if (frameAt.has_value())
        frame.moveTopLeft(*frameAt);
    else
        frame.moveCenter(overOwner ? owner->geometry().marginsAdded(own_frame(*owner)).center() : room.center());
    // Its frame stays on the screen, the title bar above all.
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
    // Once the window manager has put the frame on, the window is placed
    // inside it: Qt's widget may not know that frame yet, and its move would
    // put the window where the frame should go. So would the move of a
    // window made but not yet framed: a place kept from an earlier frame goes
    // to the window system as the window's own, the frame's guess added. A
    // size the window system told that is not the program's is asked again,
    // and taken by the widget at once: the window system, which has the
    // window at that size already, may not tell it again.
    const QPoint inside = frame.topLeft() + QPoint(margins.left(), margins.top());
    QWindow* handle = dialog.windowHandle();
    if (handle != nullptr && handle->handle() != nullptr && !own_frame(dialog).isNull()) {
        if (dialog.size() != size)
            dialog.setGeometry(QRect(inside, size));
        else if (handle->size() != size)
            handle->setGeometry(QRect(inside, size));
        else
            handle->setPosition(inside);
        dialog.setAttribute(Qt::WA_Moved);
    } else if (frameAt.has_value()) {
        dialog.setGeometry(QRect(inside, size));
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
// manager frames it may name the screen's corner). It places from the size
// the program gave the dialog: the window system's word of the size of a
// window just framed may be of the size the window was made with, and come
// in any order with the right one. A dialog centred over its owner is placed
// again whenever the owner's place or size is told anew while the dialog
// shows: the owner may be framed and placed by the window manager only after
// the dialog (a message shown during the start-up), its report late. Goes
// when the dialog hides.
class PlaceUntilFramed : public QObject {
public:
    static constexpr char kName[] = "qv_place_until_framed";

    PlaceUntilFramed(QWidget& dialog, const std::optional<QPoint>& frameAt)
        : QObject(&dialog), m_dialog(&dialog), m_frameAt(frameAt), m_size(dialog.size())
    {
        setObjectName(QLatin1String(kName));
        dialog.installEventFilter(this);
        Follow(qv::owner_window(dialog));
    }

    static PlaceUntilFramed* of(const QWidget& dialog)
    {
        return dialog.findChild<PlaceUntilFramed*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
    }

    // The place the dialog keeps from now on.
    void Aim(const std::optional<QPoint>& frameAt)
    {
        m_frameAt = frameAt;
        Follow(qv::owner_window(*m_dialog));
    }

    // Places the dialog where it is aimed, at the program's size.
    void Place() { place(*m_dialog, m_frameAt, m_size); }

    // Whether the dialog is framed and placed within its frame (or hidden):
    // a dialog shown again needs a new placing.
    bool Done() const { return m_done; }

    // Whether it still places the dialog as it is framed.
    bool Framing() const { return !m_done && !m_retired; }

    // Places no more and is no longer found on its dialog, while it ends.
    void Retire()
    {
        m_retired = true;
        setObjectName(QString());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (m_retired)
            return false;
        if (watched != m_dialog) {
            // The owner's place or size told anew.
            const QWidget* shown = m_dialog.data();
            if ((type == QEvent::Move || type == QEvent::Resize) && shown != nullptr && shown->isVisible()
                && !m_frameAt.has_value() && !m_hidden)
                PlaceLater();
            return false;
        }
        auto& dialog = *m_dialog;
        if (m_hidden)
            return false;
        if (type == QEvent::Hide) {
            m_hidden = true;
            m_done = true;
            deleteLater();
        } else if (type == QEvent::Resize && (!event->spontaneous() || m_settled)) {
            // The program's size; once placed within its frame, the user's too.
            m_size = dialog.size();
            if (!m_done)
                Place();
        } else if (!m_done && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint)
                   && dialog.isVisible() && !own_frame(dialog).isNull()) {
            // Once the event is handled (a move within it would be undone).
            m_done = true;
            PlaceLater();
        }
        return false;
    }

private:
    // Watches the owner's place and size while the dialog stands over it.
    void Follow(QWidget* owner)
    {
        if (owner == m_owner.data())
            return;
        if (m_owner != nullptr)
            m_owner->removeEventFilter(this);
        m_owner = owner;
        if (owner != nullptr && owner != m_dialog)
            owner->installEventFilter(this);
    }

    void PlaceLater()
    {
        if (m_queued)
            return;
        m_queued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_queued = false;
                // Through a plain pointer: no null dereference the optimiser can see.
                if (QWidget* const widget = m_dialog.data();
                    widget != nullptr && widget->isVisible() && !m_retired && !m_hidden) {
                    Place();
                    m_settled = m_done;
                }
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_owner;
    std::optional<QPoint> m_frameAt;
    // The size the program gave the dialog last.
    QSize m_size;
    bool m_done = false;
    bool m_hidden = false;
    bool m_queued = false;
    bool m_settled = false;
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
    if (placer == nullptr)
        placer = new PlaceUntilFramed(dialog, frameAt);
    else
        placer->Aim(frameAt);
    placer->Place();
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
    const PlaceUntilFramed* placer = PlaceUntilFramed::of(dialog);
    return placer != nullptr && placer->Framing();
}

bool qv::placed_by_itself(const QWidget& dialog)
{
    return dialog.testAttribute(Qt::WA_Moved) && !dialog.property(kCentredAt).toBool();
}
