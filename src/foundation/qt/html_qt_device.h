#pragma once
// Measuring and drawing formatted text with Qt's fonts.

#include "foundation/html_device.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <optional>

class QPainter;

// The Qt font of a description on a device with this many pixels per logical
// inch: the pixel size is the point size scaled and truncated toward zero
// (at least 1 pixel, at most kHtmlMaxPixelSize), weight, slant and underline
// as described.
QFont html_qfont(const CHTMLFont& font, int pixels_per_inch);

// The largest pixel size given to a font: far beyond any screen, and small
// enough for the font system's fixed-point arithmetic.
inline constexpr int kHtmlMaxPixelSize = 0x7FFF;

// The text as it is measured and drawn on one line: control characters
// (tabs and line ends among them) stand as blanks.
QString html_qtext(std::string_view text);

class HtmlQtMeasurer : public HtmlMeasurer {
public:
    explicit HtmlQtMeasurer(int pixels_per_inch);

    void SelectFont(const CHTMLFont& font) override;
    std::int64_t TextWidth(std::string_view text) override;
    std::int64_t Ascent() override;
    std::int64_t Descent() override;

private:
    const int m_pixelsPerInch;
    std::optional<CHTMLFont> m_selected;
    QFontMetrics m_metrics;
};

class HtmlQtPainter : public HtmlPainter {
public:
    HtmlQtPainter(QPainter& painter, int pixels_per_inch);

    void DrawRun(const CHTMLFont& font, const HtmlRect& rect, std::string_view text) override;

private:
    QPainter& m_painter;
    const int m_pixelsPerInch;
};
