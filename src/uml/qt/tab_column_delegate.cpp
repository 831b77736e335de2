/*
 * Lays out TAB-separated item text in tab-stop columns for a list view. PieceOffsets computes
 * where each piece starts, and paint and sizeHint both use it with the stop distance read from the
 * m_tabStop callback on each call, so a changed stop applies at the next paint. paint lets the
 * style draw background, selection and focus with the text removed, then draws each piece itself.
 */
#include "uml/qt/tab_column_delegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kExtraWidth = 16;

int text_margin(const QStyleOptionViewItem& option)
{
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    // The style's horizontal focus-frame margin plus one pixel is the left inset of the first
    // piece in paint.
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

} // namespace

CTabColumnDelegate::CTabColumnDelegate(std::function<int()> tabStop, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_tabStop(std::move(tabStop))
{
}

QList<int> CTabColumnDelegate::PieceOffsets(const QStringList& pieces, const QFontMetrics& metrics, int tabStop)
{
    // A stop below 1 is taken as 1, so the division below never divides by zero.
    const int stop = std::max(1, tabStop);
    QList<int> offsets;
    int x = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            x = (x / stop + 1) * stop;
        offsets.append(x);
        x += metrics.horizontalAdvance(pieces[i]);
    }
    return offsets;
}

void CTabColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStringList pieces = opt.text.split(QLatin1Char('\t'));
    // Cleared so the style draws only the background, selection and focus, not the raw text with
    // its TABs.
    opt.text.clear();
    const QStyle* style = opt.widget != nullptr ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active)  ? QPalette::Active
                                                                             : QPalette::Inactive;
    const QColor colour = (opt.state & QStyle::State_Selected) ? opt.palette.color(group, QPalette::HighlightedText)
                                                               : opt.palette.color(group, QPalette::Text);
    const QRect area = opt.rect.adjusted(text_margin(opt), 0, 0, 0);
    const QFontMetrics metrics(opt.font);
    const QList<int> offsets = PieceOffsets(pieces, metrics, m_tabStop());
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(colour);
    // Pieces that pass a stop beyond the item's right edge are cut off there.
    painter->setClipRect(opt.rect);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QRect piece(area.left() + offsets[i], area.top(), metrics.horizontalAdvance(pieces[i]) + 1,
                          area.height());
        painter->drawText(piece, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pieces[i]);
    }
    painter->restore();
}

QSize CTabColumnDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStringList pieces = opt.text.split(QLatin1Char('\t'));
    // The joined text gives the style's height; the width is replaced below.
    opt.text = pieces.join(QString());
    QSize size = QStyledItemDelegate::sizeHint(opt, index);
    const QFontMetrics metrics(opt.font);
    const QList<int> offsets = PieceOffsets(pieces, metrics, m_tabStop());
    // split always yields at least one piece, so last() exists even for empty text.
    const int width = offsets.last() + metrics.horizontalAdvance(pieces.last());
    size.setWidth(width + kExtraWidth);
    return size;
}
