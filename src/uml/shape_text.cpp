/*
 * Wraps Qt's font and text calls for the shape drawing code. Fonts come from page_font with a
 * negated height, and text is drawn between save and restore inside a clip. Widths and wrapped
 * sizes come from QFontMetrics. The name-measuring helpers return nothing unless a GUI application
 * runs, since font metrics need one.
 */
#include "uml/shape_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace qv {

namespace {

// The character height the minimum sizes measure names at.
constexpr int kMeasuringHeight = 12;

QString to_qstring(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect to_qrect(const Rect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

} // namespace

QFont shape_font(const std::string& face, int height, PageFontStyle style, const QPainter* dc)
{
    // A zero or negative height is raised to 1 before negation, so 0 reaches page_font as -1.
    return page_font(face, -std::max(height, 1), style, dc);
}

void draw_shape_text(QPainter* dc, const Rect& rect, const std::string& text, const QFont& font,
                     ShapeTextAlign align, bool keyMarks)
{
    if (dc == nullptr || text.empty() || rect.IsEmpty())
        return;
    int flags = 0;
    switch (align) {
    case ShapeTextAlign::Left:
        flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        break;
    case ShapeTextAlign::Centre:
        flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
        break;
    case ShapeTextAlign::CentreMiddle:
        flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
        break;
    case ShapeTextAlign::CentreWrapped:
        flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        break;
    }
    if (keyMarks)
        flags |= Qt::TextShowMnemonic;
    // Save and restore bracket the clip, font and pen changes, so the caller's painter comes back
    // unchanged.
    dc->save();
    dc->setClipRect(to_qrect(rect), Qt::IntersectClip);
    dc->setFont(font);
    dc->setPen(QColor(Qt::black));
    dc->drawText(to_qrect(rect), flags, to_qstring(text));
    dc->restore();
}

int shape_text_width(const QFont& font, const std::string& text, const QPainter* dc)
{
    // Measuring on the painter's device uses that device's resolution; without a painter or device
    // the screen's metrics are used.
    const QFontMetrics metrics = dc != nullptr && dc->device() != nullptr ? QFontMetrics(font, dc->device())
                                                                           : QFontMetrics(font);
    return metrics.horizontalAdvance(to_qstring(text));
}

Size shape_wrapped_text_size(const QFont& font, const std::string& text, int width)
{
    const QFontMetrics metrics(font);
    // A zero-height box with TextWordWrap lets the height grow with the lines; a word wider than
    // width makes the result wider than the box.
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, to_qstring(text));
    return {needed.width(), needed.height()};
}

bool shape_fonts_available()
{
    // qobject_cast yields null for a core-only application or when no application exists.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont shape_measuring_font(const std::string& face)
{
    return shape_font(face, kMeasuringHeight, {.bold = true});
}

std::optional<int> shape_name_width(const std::string& face, const std::string& name)
{
    if (!shape_fonts_available())
        return std::nullopt;
    return shape_text_width(shape_measuring_font(face), name);
}

} // namespace qv
