/*
 * Turns formatted-text font descriptions into Qt fonts and one-line text, and uses them to measure
 * and draw. HtmlQtMeasurer keeps the metrics of the last font selected and rebuilds them only when
 * a different font arrives. HtmlQtPainter sets the font and pen on the painter for each run before
 * drawing it.
 */
#include "foundation/qt/html_qt_device.h"

#include "foundation/qt/qcolor_value.h"

#include <QPainter>
#include <QRect>

#include <climits>
#include <cmath>

QFont html_qfont(const CHTMLFont& font, int pixels_per_inch)
{
    QFont qfont(QString::fromStdString(font.m_face));
    // fabs makes a negative height give the same size as a positive one. For example, 12.9 pixels
    // becomes 12, 0.4 becomes 1, and anything above 32767 becomes 32767.
    const double pixels = std::fabs(font.PixelHeight(pixels_per_inch));
    // NaN and sizes below one pixel give 1.
    qfont.setPixelSize(pixels >= 1.0 ? static_cast<int>(std::min(pixels, double{kHtmlMaxPixelSize})) : 1);
    qfont.setWeight(font.m_bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.m_italic);
    qfont.setUnderline(font.m_underline);
    return qfont;
}

QString html_qtext(std::string_view text)
{
    QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Each character below 0x20, and DEL, becomes a blank one for one, so the length is kept and
    // widths count them as spaces.
    for (QChar& c : qtext)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return qtext;
}

HtmlQtMeasurer::HtmlQtMeasurer(int pixels_per_inch)
    : m_pixelsPerInch(pixels_per_inch), m_metrics(html_qfont(CHTMLFont(), pixels_per_inch))
{
}

void HtmlQtMeasurer::SelectFont(const CHTMLFont& font)
{
    // Selecting the same font again keeps the current metrics instead of building new ones.
    if (m_selected && *m_selected == font)
        return;
    m_selected = font;
    m_metrics = QFontMetrics(html_qfont(font, m_pixelsPerInch));
}

std::int64_t HtmlQtMeasurer::TextWidth(std::string_view text)
{
    return m_metrics.horizontalAdvance(html_qtext(text));
}

std::int64_t HtmlQtMeasurer::Ascent()
{
    return m_metrics.ascent();
}

std::int64_t HtmlQtMeasurer::Descent()
{
    return m_metrics.descent();
}

HtmlQtPainter::HtmlQtPainter(QPainter& painter, int pixels_per_inch)
    : m_painter(painter), m_pixelsPerInch(pixels_per_inch)
{
}

void HtmlQtPainter::DrawRun(const CHTMLFont& font, const HtmlRect& rect, std::string_view text)
{
    // A run outside the range of device coordinates cannot be seen.
    const auto in_range = [](std::int64_t v) { return v >= INT_MIN / 2 && v <= INT_MAX / 2; };
    if (!in_range(rect.left) || !in_range(rect.top) || !in_range(rect.right) || !in_range(rect.bottom))
        return;
    m_painter.setFont(html_qfont(font, m_pixelsPerInch));
    m_painter.setPen(qv::to_qcolor(font.m_colour));
    // QRect's corner points are inclusive, hence the minus one. For example, left 10 and right 50
    // give a width of 40.
    const QRect target(QPoint(static_cast<int>(rect.left), static_cast<int>(rect.top)),
                       QPoint(static_cast<int>(rect.right) - 1, static_cast<int>(rect.bottom) - 1));
    m_painter.drawText(target, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop, html_qtext(text));
}
