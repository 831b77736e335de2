#include "foundation/widgets/message_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Marks a place where a line may break, and takes no room.
constexpr char16_t kBreakHere = 0x200B;

// The text as it is laid out: its line breaks as Unicode's, and a place to
// break after each "/" that a word follows.
QString laid_out(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out += c == QLatin1Char('\n') ? QChar(QChar::LineSeparator) : c;
        if (c == QLatin1Char('/') && i + 1 < text.size() && !text.at(i + 1).isSpace()
            && text.at(i + 1) != QLatin1Char('/'))
            out += QChar(kBreakHere);
    }
    return out;
}

// Lays the text out into layout in lines width wide, wrapped so; the height
// of its lines.
qreal lay_out(QTextLayout& layout, qreal width, QTextOption::WrapMode wrap)
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// The width of the widest line laid out.
int widest_line(const QTextLayout& layout)
{
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    return static_cast<int>(std::ceil(widest));
}

} // namespace

MessageText::MessageText(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    // Its size policy then says that its height follows its width.
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

const MessageText::Measures& MessageText::Measured() const
{
    if (m_measured && m_measures.text == text() && m_measures.font == font())
        return m_measures;
    m_measures = Measures{text(), font(), 0, 0, {}};
    m_measured = true;
    const QString shown = laid_out(text());
    QTextLayout lines(shown, font(), this);
    lay_out(lines, QWIDGETSIZE_MAX, QTextOption::NoWrap);
    m_measures.widestLine = widest_line(lines);
    // Each line one word.
    QTextLayout words(shown, font(), this);
    lay_out(words, 0, QTextOption::WordWrap);
    m_measures.widestWord = widest_line(words);
    return m_measures;
}

int MessageText::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int lineWidth = std::max(1, width - margins.left() - margins.right());
    const Measures& measured = Measured();
    auto found = measured.heights.find(lineWidth);
    if (found == measured.heights.end()) {
        QTextLayout layout(laid_out(text()), font(), this);
        const qreal height = lay_out(layout, lineWidth, QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A window sized to its text asks for a handful of widths.
        if (m_measures.heights.size() > 64)
            m_measures.heights.clear();
        found = m_measures.heights.emplace(lineWidth, static_cast<int>(std::ceil(height))).first;
    }
    return found->second + margins.top() + margins.bottom();
}

QSize MessageText::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = std::min(Measured().widestLine, fontMetrics().averageCharWidth() * 75)
                      + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize MessageText::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = std::min(Measured().widestWord, fontMetrics().averageCharWidth() * 12);
    return QSize(width + margins.left() + margins.right(),
                 fontMetrics().lineSpacing() + margins.top() + margins.bottom());
}

QStringList MessageText::LinesAt(int width) const
{
    const QMargins margins = contentsMargins();
    const QString shown = laid_out(text());
    QTextLayout layout(shown, font(), this);
    lay_out(layout, std::max(1, width - margins.left() - margins.right()), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString words = shown.mid(line.textStart(), line.textLength());
        words.remove(QChar(kBreakHere));
        words.remove(QChar(QChar::LineSeparator));
        lines.push_back(words);
    }
    return lines;
}

void MessageText::paintEvent(QPaintEvent* /*event*/)
{
    const QRect room = contentsRect();
    QTextLayout layout(laid_out(text()), font(), this);
    lay_out(layout, std::max(1, room.width()), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, room.topLeft());
}

} // namespace qv
