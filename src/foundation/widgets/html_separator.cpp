/*
 * Draws an etched line through the widget's middle. The line is vertical when the widget is taller
 * than it is wide, and otherwise horizontal, with an optional caption over it. Each setter stores
 * its value and asks for a repaint, and paintEvent reads them all.
 */
#include "foundation/widgets/html_separator.h"

#include <QPainter>

namespace {

// An etched rectangle: top and left edges in the shadow colour, bottom and
// right edges in the highlight colour, the right and bottom ones drawn last.
void draw_etched(QPainter& painter, const QRect& r, const QColor& shadow, const QColor& light)
{
    // Example: for r = (0, 10, 100, 2), the shadow covers row 10 for x 0 to 98 and column 0 for y
    // 10 only. The light covers column 99 for y 10 and 11 and row 11 for x 0 to 99.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), shadow);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), shadow);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), light);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), light);
}

} // namespace

CSeparator::CSeparator(QWidget* parent)
    : QWidget(parent)
{
}

CSeparator::~CSeparator() = default;

void CSeparator::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void CSeparator::SetCaptionAlign(CaptionAlign align)
{
    m_align = align;
    update();
}

void CSeparator::SetNoPrefix(bool no_prefix)
{
    m_noPrefix = no_prefix;
    update();
}

void CSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    if (height() > width()) {
        // A two-pixel line: a width of 9 puts it at x 4 and 5.
        draw_etched(painter, QRect(width() / 2, 0, 2, height()), shadow, light);
        return;
    }
    draw_etched(painter, QRect(0, height() / 2, width(), 2), shadow, light);
    if (m_caption.isEmpty())
        return;

    QString text;
    // Without the no-prefix setting, "&File" shows an underlined F; with it, the ampersand is
    // drawn as it stands.
    int flags = Qt::TextSingleLine | Qt::AlignTop | (m_noPrefix ? 0 : Qt::TextShowMnemonic);
    switch (m_align) {
    case CaptionAlign::Center:
        // The two spaces on each side leave a gap between the line and the text.
        text = QStringLiteral("  ") + m_caption + QStringLiteral("  ");
        flags |= Qt::AlignHCenter;
        break;
    case CaptionAlign::Right:
        text = QStringLiteral("  ") + m_caption;
        flags |= Qt::AlignRight;
        break;
    case CaptionAlign::Left:
        text = m_caption + QStringLiteral("  ");
        flags |= Qt::AlignLeft;
        break;
    }
    painter.setFont(font());
    // Filling the text's bounds with the window colour erases the line under the caption and its
    // spaces; the intersection keeps the fill inside the widget.
    const QRect used = painter.boundingRect(rect(), flags, text);
    painter.fillRect(used.intersected(rect()), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    // AlignTop sets the text at the top while the line runs at half the height.
    painter.drawText(rect(), flags, text);
}
