#include "foundation/widgets/message_area.h"

#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/screen_fit.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace qv {

MessageArea::MessageArea(QWidget* text, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("message_area"));
    setAccessibleName(dialog_text("accessible names", "message"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The text wraps to the area's width: it never scrolls sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    // The text is as tall as its lines at the area's width (or as the area,
    // when taller), as the area measures it. The area would keep it no lower
    // than its minimum size hint, which is the height at another width (a
    // formatted message's is at its narrowest width, a line or more taller):
    // the text then lies centred in a taller box, its last line below the
    // area, with no scroll bar.
    QSizePolicy policy = text->sizePolicy();
    policy.setHeightForWidth(true);
    policy.setVerticalPolicy(QSizePolicy::Ignored);
    text->setSizePolicy(policy);
    setWidget(text);
    // It looks like the window's own text.
    viewport()->setAutoFillBackground(false);
    text->setAutoFillBackground(false);
    QSizePolicy own(QSizePolicy::Expanding, QSizePolicy::Expanding);
    own.setHeightForWidth(true);
    setSizePolicy(own);
    // A text that scrolls takes the keys by Tab, for the keys that scroll it.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int least, int most) {
        setFocusPolicy(most > least ? Qt::StrongFocus : Qt::NoFocus);
    });
}

int MessageArea::heightForWidth(int width) const
{
    const int frame = 2 * frameWidth();
    return widget()->heightForWidth(width - frame) + frame;
}

namespace {

// The least width of the text: its own, or its hint's.
int least_width(const QWidget& text)
{
    return std::max(text.minimumWidth(), text.minimumSizeHint().width());
}

} // namespace

QSize MessageArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    const int width = std::max(widget()->sizeHint().width(), least_width(*widget()));
    return QSize(width, widget()->heightForWidth(width)) + QSize(frame, frame);
}

QSize MessageArea::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int lines = std::min(sizeHint().height() - frame, 3 * fontMetrics().lineSpacing());
    return QSize(least_width(*widget()) + scrollBar + frame, lines + frame);
}

bool MessageArea::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        ShowScrollBarAsNeeded();
    return QScrollArea::event(event);
}

void MessageArea::resizeEvent(QResizeEvent* event)
{
    ShowScrollBarAsNeeded();
    QScrollArea::resizeEvent(event);
}

void MessageArea::ShowScrollBarAsNeeded()
{
    // The area's room without any scroll bar.
    const int frame = 2 * frameWidth();
    const QSize whole = size() - QSize(frame, frame);
    const bool fits = widget()->heightForWidth(whole.width()) <= whole.height();
    const Qt::ScrollBarPolicy policy = fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}

void fit_message_window(QWidget& window)
{
    QLayout* layout = window.layout();
    const QSize room = window_room(window);
    if (layout == nullptr || !room.isValid())
        return;
    layout->activate();
    const QSize least = layout->totalMinimumSize().boundedTo(room);
    const auto heightAt = [layout](int width) {
        return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    };
    int width = std::clamp(layout->totalSizeHint().width(), least.width(), room.width());
    if (heightAt(width) > room.height()) {
        // Wider, for fewer lines: the narrowest width at which the text
        // fits, else the room's; it scrolls then.
        int narrow = width;
        int wide = room.width();
        if (heightAt(wide) <= room.height()) {
            while (narrow < wide) {
                const int middle = narrow + (wide - narrow) / 2;
                if (heightAt(middle) <= room.height())
                    wide = middle;
                else
                    narrow = middle + 1;
            }
        }
        width = wide;
    }
    window.setMinimumSize(least);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(width, std::min(heightAt(width), room.height()));
}

} // namespace qv
