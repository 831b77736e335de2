#include "foundation/widgets/screen_fit.h"

#include "foundation/widgets/dialog_owner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QMargins>
#include <QMessageBox>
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
#include <map>
#include <vector>

namespace {

using qv::own_frame;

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

// Whether the window system places every window itself: a move of the
// program's does nothing there (Wayland).
bool places_windows_itself()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// What a window system that places the windows itself and does not tell the
// work area (its free area is the whole output) is taken to keep for itself:
// the desktop's panels (a bar at the top, a dock at the bottom or at a side),
// and a title bar where the window system draws it (no frame is known then).
constexpr int kPanels = 64;
constexpr int kTitleBar = 32;

QSize kept_by_desktop(const QScreen& screen, const QMargins& frame)
{
    if (!places_windows_itself() || screen.availableGeometry() != screen.geometry())
        return QSize(0, 0);
    return QSize(kPanels, kPanels + (frame.top() > 0 ? 0 : kTitleBar));
}

// The frame the window manager puts on the window (qv::expected_frame).
// Under a scale factor that is not whole (QT_SCALE_FACTOR=1.5), the frame's
// and the window's pixels, each rounded to the window's units, may come to
// one unit more than they say.
QMargins frame_of(const QWidget& window)
{
    const QMargins frame = qv::expected_frame(window);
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
// screen; a control that takes the focus in it is scrolled into view. Told
// from a window's own scroll areas by its name.
constexpr char kContentScroll[] = "screen_fit_scroll";

class ContentScroll : public QScrollArea {
public:
    ContentScroll()
    {
        setObjectName(QLatin1String(kContentScroll));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
            if (now != nullptr && widget() != nullptr && widget()->isAncestorOf(now))
                ensureWidgetVisible(now);
        });
    }
};

// The rows an item of a layout takes, first and last: a grid's or a form's
// rows; the items of another layout one after another.
struct Rows {
    int first = 0;
    int last = 0;
};

Rows rows_of(QLayout& layout, int index)
{
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        int row = 0;
        int column = 0;
        int rows = 1;
        int columns = 1;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        return {row, row + std::max(rows, 1) - 1};
    }
    if (auto* form = qobject_cast<QFormLayout*>(&layout)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        form->getItemPosition(index, &row, &role);
        return {row, row};
    }
    return {index, index};
}

// The number of rows of the layout.
int row_count(QLayout& layout)
{
    int count = 0;
    for (int i = 0; i < layout.count(); ++i)
        count = std::max(count, rows_of(layout, i).last + 1);
    return count;
}

// The first of the layout's trailing rows that hold buttons and spaces alone
// (a window's row of buttons), no item above reaching into them; the number
// of rows when there are none.
int first_button_row(QLayout& layout)
{
    const auto onlyButtonsFrom = [&layout](int from) {
        for (int i = 0; i < layout.count(); ++i) {
            QLayoutItem& item = *layout.itemAt(i);
            const Rows rows = rows_of(layout, i);
            if (rows.last >= from
                && (rows.first < from || (item.spacerItem() == nullptr && !holds_only_buttons(item))))
                return false;
        }
        return true;
    };
    int first = row_count(layout);
    while (first > 0 && onlyButtonsFrom(first - 1))
        --first;
    return first;
}

// Moves the items of the layout (not a box layout) from the given row on into
// a new widget, each in its place: a grid's columns and spans are kept, the
// rows of another layout come one below another.
QWidget* take_rows_into_widget(QLayout& layout, int fromRow)
{
    auto* widget = new QWidget;
    auto* inner = new QGridLayout(widget);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* grid = qobject_cast<QGridLayout*>(&layout);
    for (int i = 0; i < layout.count();) {
        const Rows rows = rows_of(layout, i);
        if (rows.first < fromRow) {
            ++i;
            continue;
        }
        int column = 0;
        int columns = 1;
        if (grid != nullptr) {
            int row = 0;
            int span = 1;
            grid->getItemPosition(i, &row, &column, &span, &columns);
        }
        QLayoutItem* item = layout.takeAt(i);
        const int row = rows.first - fromRow;
        const int span = rows.last - rows.first + 1;
        if (QWidget* control = item->widget()) {
            inner->addWidget(control, row, column, span, columns, item->alignment());
            delete item;
        } else if (QLayout* sub = item->layout()) {
            sub->setParent(nullptr);
            inner->addLayout(sub, row, column, span, columns, item->alignment());
        } else {
            inner->addItem(item, row, column, span, columns, item->alignment());
        }
    }
    return widget;
}

// A window whose layout cannot shrink to the room (the free area less the
// frame): all but its trailing row of buttons goes into a scroll area, the
// buttons stay below it, always in view. A box layout keeps the scroll area
// and the buttons; another (a grid, a form) goes whole into the scroll area,
// and a box layout of the window's own takes its place.
void scroll_content(QWidget& window, const QSize& room)
{
    QLayout* layout = window.layout();
    if (layout == nullptr
        || window.findChild<QScrollArea*>(QLatin1String(kContentScroll), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    const QSize needed = window.minimumSizeHint().expandedTo(window.minimumSize());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return;
    const int buttons = first_button_row(*layout);
    if (buttons == 0)
        return;
    if (layout->sizeConstraint() == QLayout::SetFixedSize) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    auto* scroll = new ContentScroll;
    // Put in the window in Tab order: the content, then the buttons.
    QWidget* buttonRow = nullptr;
    auto* outer = qobject_cast<QBoxLayout*>(layout);
    if (outer != nullptr) {
        const int count = layout->count();
        scroll->setWidget(take_into_widget(*outer, 0, buttons));
        buttonRow = buttons < count ? take_into_widget(*outer, 0, count - buttons) : nullptr;
    } else {
        buttonRow = buttons < row_count(*layout) ? take_rows_into_widget(*layout, buttons) : nullptr;
        // The layout, taken off the window, is the scroll area's content's.
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(0, 0, 0, 0);
        auto* content = new QWidget;
        content->setLayout(layout);
        scroll->setWidget(content);
        outer = new QVBoxLayout(&window);
        outer->setContentsMargins(margins);
    }
    outer->addWidget(scroll, 1);
    if (buttonRow != nullptr)
        outer->addWidget(buttonRow);
    // As wide as the content wants with a scroll bar beside it, where the
    // room allows; no taller than the room.
    const QMargins margins = outer->contentsMargins();
    const int scrollBar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    scroll->setMinimumWidth(std::min(scroll->widget()->minimumSizeHint().width() + scrollBar,
                                     room.width() - margins.left() - margins.right()));
    scroll->show();
    if (buttonRow != nullptr)
        buttonRow->show();
    outer->activate();
    // A minimum size of the window's own (not its layout's) is cut as well.
    if (const QSize least = window.minimumSize().boundedTo(room); least != window.minimumSize())
        window.setMinimumSize(least);
}

// The free area of the window's screen less its frame and what the desktop
// keeps for itself.
QSize room_on(const QScreen& screen, const QMargins& frame)
{
    return screen.availableGeometry().size().shrunkBy(frame) - kept_by_desktop(screen, frame);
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
    const QSize room = room_on(*screen, frame);
    if (!room.isValid())
        return;
    scroll_content(window, room);
    const QSize cut = window.size().boundedTo(room);
    if (cut != window.size())
        window.resize(cut);
    // A dialog placed until it is framed (dialog_owner.h) keeps within the
    // screen by its own placing, which does not trust a place Qt was told
    // while the window manager framed it.
    if (!move || places_windows_itself() || qv::placed_until_framed(window))
        return;
    const QRect outer = window.geometry().marginsAdded(frame);
    const int left = std::max(free.left(), std::min(outer.left(), free.right() + 1 - outer.width()));
    const int top = std::max(free.top(), std::min(outer.top(), free.bottom() + 1 - outer.height()));
    if (left != outer.left() || top != outer.top())
        window.move(window.pos() + QPoint(left - outer.left(), top - outer.top()));
}

// Whether the window is one that stands centred over the window it was
// opened from: a message or question, or a modal dialog with an owner.
bool stands_over_owner(const QWidget& window)
{
    if (qobject_cast<const QMessageBox*>(&window) != nullptr)
        return true;
    return window.windowType() == Qt::Dialog && window.isModal() && qv::owner_window(window) != nullptr;
}

// A dialog opened without an owner (by code with no window at hand) stands
// over the window qv::dialog_owner names, as one opened with it: it is placed
// over that window (by the window system where it places the windows itself)
// and hands the keys back to it when it closes.
void give_owner(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (window.windowType() != Qt::Dialog || window.parentWidget() != nullptr || handle == nullptr
        || handle->transientParent() != nullptr)
        return;
    const QWidget* owner = qv::dialog_owner();
    if (owner != nullptr && owner != &window && owner->isVisible() && owner->windowHandle() != nullptr)
        handle->setTransientParent(owner->windowHandle());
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
        give_owner(window);
        // Cut before the window places itself (a dialog over its owner, which
        // a move now would keep from it).
        fit(window, false);
        // A message, a question or another modal dialog that the program does
        // not place (Qt's own among them) stands over its owner, placed until
        // framed: left to Qt, its place is a guess that a report made while
        // the window manager frames it may undo (the screen's corner).
        if (stands_over_owner(window) && !places_windows_itself() && !qv::placed_by_itself(window))
            qv::centre_on_owner(window);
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

// Until the window manager has put the frame on, the window system may
// measure in its place the difference between the window's size and a size
// it asked for (no frame at the top), or a frame still being built, smaller
// than the window.
QMargins qv::own_frame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr || !handle->isVisible())
        return QMargins();
    const QMargins frame = handle->frameMargins();
    const bool putOn = frame.top() > 0 && frame.left() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    return putOn ? frame : QMargins();
}

namespace {

bool maximised(const QWidget& window)
{
    return (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

// The frame the window manager put on the last window of each kind it
// framed while shown normal.
QMargins& last_frame(Qt::WindowType type)
{
    static std::map<Qt::WindowType, QMargins> frames;
    return frames[type];
}

} // namespace

QMargins qv::expected_frame(const QWidget& window)
{
    if (const QMargins own = own_frame(window); !own.isNull()) {
        if (!maximised(window))
            last_frame(window.windowType()) = own;
        return own;
    }
    if (const QMargins last = last_frame(window.windowType()); !last.isNull())
        return last;
    const QWidget* owner = owner_of(window);
    if (owner == nullptr)
        owner = qv::owner_window(window);
    return owner != nullptr && !maximised(*owner) ? own_frame(*owner) : QMargins();
}

QSize qv::window_room(const QWidget& window)
{
    const QScreen* screen = screen_of(window);
    if (screen == nullptr)
        return QSize();
    // A window that sizes itself before its frame is known (one without an
    // owner) leaves room for a title bar and thin edges: cut by the rule
    // once the frame is on, it would lose lines its size was chosen for.
    QMargins frame = frame_of(window);
    if (frame.top() <= 0)
        frame = QMargins(kTitleBar / 8, kTitleBar, kTitleBar / 8, kTitleBar / 8);
    return room_on(*screen, frame);
}

qv::WindowsWithinScreen::WindowsWithinScreen() : m_watch(std::make_unique<WindowWatch>()) {}

qv::WindowsWithinScreen::~WindowsWithinScreen() = default;
