#pragma once
// A static text control that shows a formatted text (foundation/html_drawer.h)
// centred vertically, and opens a link when the user clicks it. While the
// pointer rests on a link, the link is drawn in the hover colour, underlined,
// and the pointer becomes a hand.

#include "foundation/html_drawer.h"
#include "foundation/html_font.h"

#include <QColor>
#include <QCursor>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

// The text as one paragraph centred on every line: "<p align=center>text</p>".
std::string html_centered(const std::string& text);

class CHTMLStatic : public QWidget {
    Q_OBJECT

public:
    // Opens a link target; false when it could not be opened.
    using LinkOpener = std::function<bool(const QUrl&)>;
    // The pointer's position on the screen.
    using PointerSource = std::function<QPoint()>;

    explicit CHTMLStatic(QWidget* parent = nullptr);
    ~CHTMLStatic() override;

    // Shows text (UTF-8, HTML subset) from the next paint on, laid out anew.
    void SetHTMLText(const std::string& text);
    const std::string& HTMLText() const { return m_text; }

    // Canned formats; the text is inserted unchanged, so "<" and "&" in it
    // are read as HTML.
    void SetRedBoldText(const std::string& text);
    void SetCenteredRedBoldText(const std::string& text);
    void SetGreenBoldText(const std::string& text);
    void SetBoldText(const std::string& text);

    // Opens a link target with the link opener: the whole target becomes one
    // URL (an existing relative file is taken from the current folder). Returns
    // kHtmlLinkOpened on success, else a failure code (foundation/html_link_errors.h).
    int OpenLink(const std::string& target);
    // Tells the user that a link could not be opened and which (OK only).
    static void ReportLinkError(int code, const std::string& target);

    // The defaults are QDesktopServices::openUrl and QCursor::pos.
    void SetLinkOpener(LinkOpener opener);
    void SetPointerSource(PointerSource source);

    const CHTMLDrawer& Drawer() const { return m_drawer; }
    bool IsHoverTimerActive() const { return m_hoverTimer.isActive(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Plain settings a caller may change before the first paint.
    QColor m_backColour;                // fills the control; the window colour at construction
    std::uint32_t m_hoverColour = 0x000000FF; // 0x00BBGGRR, pure red
    bool m_hoverUnderline = true;
    CHTMLFont m_baseFont;               // the control's font at construction, black

    static constexpr int kHoverPeriodMs = 100;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void TrackHover();
    // Lays the text out into drawer in a rectangle width wide and height
    // high; the bottom of the laid-out block.
    std::int64_t LayOut(CHTMLDrawer& drawer, int width, int height) const;

    std::string m_text;
    // The widest line of the text and its heights laid out at widths asked
    // for, while the text and the base font stay (a window sized to its
    // text asks many times).
    struct Measures {
        std::string text;
        CHTMLFont font;
        std::int64_t widest = -1;
        std::map<int, int> heights;
    };
    const Measures& Measured() const;
    mutable Measures m_measures;
    bool m_laidOut = false;
    CHTMLDrawer m_drawer;
    bool m_overLink = false;
    std::optional<QCursor> m_savedCursor; // the control's own cursor the hand replaced
    QTimer m_hoverTimer;
    LinkOpener m_opener;
    PointerSource m_pointer;
};
