#pragma once
// The one font that page content is drawn and measured in: widget texts,
// class-diagram shapes, link labels and the canvas's own captions. The stored
// face goes through the face table (font_faces.h), so every face draws and
// measures in the family the table names, and the height is taken as the
// drawing rules give it:
//   > 0  the whole character cell, ascent plus descent, in pixels of the
//        device (the font is made as large as fits that cell);
//   < 0  the em height in pixels (a character height);
//   0    the default size.
// The program's own controls use the desktop's fonts, not this one.

#include <QFont>
#include <QString>

#include <string_view>

class QPaintDevice;
class QPainter;

namespace qv {

// Heights beyond this are drawn at it: no screen needs more, and a size read
// from a file must not make the font engine render giant glyphs.
inline constexpr int kMaximumPageFontHeight = 4096;

struct PageFontStyle {
    bool bold = false; // weight 700, else 400
    bool italic = false;
    bool underline = false;
};

// The font of that face, height and style on the painter's device (the
// screen's metrics without a painter or device). No strike-out.
QFont page_font(std::string_view face, int height, PageFontStyle style = {}, const QPainter* dc = nullptr);

// A page font drawn at a zoom, its height given in page units. At zoom 1 it
// is page_font on the painter's device. At any other zoom (a print) the font
// is made at the page's size on the screen, as the canvas makes it, and its
// pixel size is then scaled by the zoom; the widths and heights that the page
// lays its texts out by are those of the page's size on the screen, scaled
// too, so that a print takes the canvas's decisions (how many labels fit,
// which size fills a box) in the canvas's proportions.
class ZoomedPageFont {
public:
    ZoomedPageFont(std::string_view face, int height, PageFontStyle style, const QPainter* dc, double zoom);

    // The font to draw with.
    const QFont& Font() const { return m_font; }
    // The width of a text and the height of a line's cell, in the painter's
    // units at the zoom.
    int TextWidth(const QString& text) const;
    int CellHeight() const;

private:
    QFont m_font;
    QFont m_pageFont;
    const QPaintDevice* m_device = nullptr;
    double m_zoom = 1.0;
    bool m_scaled = false;
};

} // namespace qv
