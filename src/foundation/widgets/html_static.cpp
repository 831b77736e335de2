/*
 * Implements the formatted-text control. The setters store the HTML text and mark the layout
 * stale. paintEvent lays the text out into the member drawer at most once per text or size, then
 * draws it. Painting starts a timer when links exist, and that timer polls the pointer to move the
 * hover highlight and the hand cursor. Size queries lay the text out into throwaway drawers and
 * keep the results in Measures. A left-button release hit-tests the painted layout, opens the link
 * through the replaceable opener and reports failures.
 */
#include "foundation/widgets/html_static.h"

#include "foundation/html_link_errors.h"
#include "foundation/qt/html_qt_device.h"
#include "foundation/user_messages.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocumentFragment>

#include <algorithm>
#include <climits>

namespace {

// The part of a laid-out rectangle that device coordinates can hold.
QRect device_rect(const HtmlRect& rect)
{
    const auto clamp = [](std::int64_t v) {
        // Half the int range leaves room for the minus one below and for the width and height
        // QRect derives from its corners.
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2));
    };
    // HtmlRect's right and bottom are exclusive, as LayOut's {0, 0, width, height} shows, while
    // this QRect constructor takes inclusive corners: {0, 0, 10, 5} becomes a 10 by 5 rectangle.
    return QRect(QPoint(clamp(rect.left), clamp(rect.top)), QPoint(clamp(rect.right) - 1, clamp(rect.bottom) - 1));
}

std::string wrapped(const char* before, const std::string& text, const char* after)
{
    return before + text + after;
}

// Widest laid-out line, from its first run's left to its last run's right.
std::int64_t widest_line(const std::vector<CHTMLAtom>& atoms)
{
    std::int64_t widest = 0;
    // Adjacent atoms with equal m_line form one line, so a line counts as one only where its atoms
    // are consecutive in the vector.
    for (std::size_t first = 0; first < atoms.size();) {
        std::size_t end = first + 1;
        std::int64_t left = atoms[first].m_rect.left;
        std::int64_t right = atoms[first].m_rect.right;
        for (; end < atoms.size() && atoms[end].m_line == atoms[first].m_line; ++end) {
            left = std::min(left, atoms[end].m_rect.left);
            right = std::max(right, atoms[end].m_rect.right);
        }
        // Runs of one line spanning 10 to 50 and 55 to 120 give a width of 110.
        widest = std::max(widest, right - left);
        first = end;
    }
    return widest;
}

} // namespace

std::string html_centered(const std::string& text)
{
    return wrapped("<p align=center>", text, "</p>");
}

namespace {

// A screen reader reads the formatted text as a label with its plain words,
// as it reads a message box's label with the window; made only when a reader
// asks.
class HtmlStaticAccessible : public QAccessibleWidget {
public:
    explicit HtmlStaticAccessible(CHTMLStatic* text) : QAccessibleWidget(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // Only an empty accessible Name is replaced; a name set on the widget, and every other
        // text kind, come from the base class.
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        const auto* shown = static_cast<const CHTMLStatic*>(widget());
        // Qt's HTML parser drops the markup, so "<b>Saved</b>" is read as "Saved".
        return QTextDocumentFragment::fromHtml(QString::fromStdString(shown->HTMLText())).toPlainText();
    }
};

QAccessibleInterface* html_static_factory(const QString& className, QObject* object)
{
    auto* text = qobject_cast<CHTMLStatic*>(object);
    // Returning null for other objects lets Qt try its other factories; the class-name check keeps
    // subclasses out.
    if (text == nullptr || className != QLatin1String(CHTMLStatic::staticMetaObject.className()))
        return nullptr;
    return new HtmlStaticAccessible(text);
}

} // namespace

CHTMLStatic::CHTMLStatic(QWidget* parent)
    : QWidget(parent),
      m_backColour(palette().color(QPalette::Window)),
      m_opener([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      m_pointer([] { return QCursor::pos(); })
{
    // A function-local static initialises once, so only the first control constructed installs the
    // factory.
    static const bool readAsText = [] {
        QAccessible::installFactory(html_static_factory);
        return true;
    }();
    (void)readAsText;
    // The dialog font stands for the base font's face and size.
    const QFont own = font();
    m_baseFont.m_face = own.family().toStdString();
    // A pixel-sized font is converted to points with the vertical DPI: 16 px at 96 dpi gives 12
    // pt. With neither size positive, the font keeps its default size.
    if (own.pointSizeF() > 0)
        m_baseFont.m_pointSize = own.pointSizeF();
    else if (own.pixelSize() > 0)
        m_baseFont.m_pointSize = own.pixelSize() * 72.0 / logicalDpiY();
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    m_hoverTimer.setInterval(kHoverPeriodMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CHTMLStatic::TrackHover);
}

CHTMLStatic::~CHTMLStatic() = default;

void CHTMLStatic::SetHTMLText(const std::string& text)
{
    m_text = text;
    // The next paint lays the text out again; updateGeometry lets layouts ask for the new size
    // hints, and Measured drops its cache because the text differs.
    m_laidOut = false;
    updateGeometry();
    update();
}

void CHTMLStatic::SetRedBoldText(const std::string& text)
{
    SetHTMLText(wrapped("<b><font color=red>", text, "</font></b>"));
}

void CHTMLStatic::SetCenteredRedBoldText(const std::string& text)
{
    SetHTMLText(wrapped("<p align=center><b><font color=red>", text, "</font></b></p>"));
}

void CHTMLStatic::SetGreenBoldText(const std::string& text)
{
    SetHTMLText(wrapped("<b><font color=green>", text, "</font></b>"));
}

void CHTMLStatic::SetBoldText(const std::string& text)
{
    SetHTMLText(wrapped("<b>", text, "</b>"));
}

void CHTMLStatic::SetLinkOpener(LinkOpener opener)
{
    m_opener = std::move(opener);
}

void CHTMLStatic::SetPointerSource(PointerSource source)
{
    m_pointer = std::move(source);
}

int CHTMLStatic::OpenLink(const std::string& target)
{
    const QString text = QString::fromStdString(target).trimmed();
    const QUrl url = QUrl::fromUserInput(text, QDir::currentPath());
    // Empty or unparsable targets are both reported as file not found.
    if (text.isEmpty() || !url.isValid())
        return kHtmlLinkFileNotFound;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return kHtmlLinkFileNotFound;
    // A null opener counts the same as one that failed: no association.
    return m_opener && m_opener(url) ? kHtmlLinkOpened : kHtmlLinkNoAssociation;
}

void CHTMLStatic::ReportLinkError(int code, const std::string& target)
{
    qv::message_box(html_link_error_message(code) + "\n\n" + target, qv::MessageButtons::Ok,
                    qv::MessageIcon::Error);
}

std::int64_t CHTMLStatic::LayOut(CHTMLDrawer& drawer, int width, int height) const
{
    HtmlQtMeasurer measurer(logicalDpiY());
    return drawer.Layout(measurer, m_text, m_baseFont, HtmlRect{0, 0, width, height}, kHtmlAlignLeft);
}

const CHTMLStatic::Measures& CHTMLStatic::Measured() const
{
    // The cache restarts when the text or base font changed, or after more than 64 widths were
    // measured, which bounds its growth.
    if (m_measures.text != m_text || !(m_measures.font == m_baseFont) || m_measures.heights.size() > 64)
        m_measures = Measures{m_text, m_baseFont, -1, {}};
    return m_measures;
}

int CHTMLStatic::heightForWidth(int width) const
{
    const Measures& measured = Measured();
    if (const auto found = measured.heights.find(width); found != measured.heights.end())
        return found->second;
    CHTMLDrawer drawer;
    // A height of 0 lets the returned bottom give the block's natural height at that width.
    const std::int64_t bottom = LayOut(drawer, width, 0);
    // Clamped to QWIDGETSIZE_MAX so the narrowing to int cannot overflow.
    const int height = static_cast<int>(std::min<std::int64_t>(bottom, QWIDGETSIZE_MAX));
    m_measures.heights.emplace(width, height);
    return height;
}

QSize CHTMLStatic::sizeHint() const
{
    // The text's own width, up to about sixty characters of the dialog font.
    const int widest = fontMetrics().averageCharWidth() * 60;
    if (Measured().widest < 0) {
        CHTMLDrawer drawer;
        // A near-unbounded width keeps lines from wrapping, so the widest line is the text's
        // natural width.
        LayOut(drawer, QWIDGETSIZE_MAX / 2, 0);
        m_measures.widest = widest_line(drawer.Atoms());
    }
    // With an average character width of 7 the cap is 420; a widest line of 300 gives 301.
    const int width = static_cast<int>(std::min<std::int64_t>(m_measures.widest + 1, widest));
    return QSize(width, heightForWidth(width));
}

QSize CHTMLStatic::minimumSizeHint() const
{
    // A message is not squeezed: its lines keep the width they were written for.
    return sizeHint();
}

void CHTMLStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.fillRect(rect(), m_backColour);
    // The layout waits for the first paint after a text or size change, using the control's
    // current width and height.
    if (!m_laidOut) {
        LayOut(m_drawer, width(), height());
        m_laidOut = true;
    }
    HtmlQtPainter html_painter(painter, logicalDpiY());
    m_drawer.Draw(html_painter, m_hoverColour, m_hoverUnderline);
    // The hover timer is only needed once links are shown.
    if (m_drawer.GetLinkCount() > 0 && !m_hoverTimer.isActive())
        m_hoverTimer.start();
}

void CHTMLStatic::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_laidOut = false;
    update();
}

void CHTMLStatic::TrackHover()
{
    // The pointer is polled through m_pointer rather than taken from mouse-move events.
    const QPoint at = mapFromGlobal(m_pointer());
    const CHTMLAtom* link = m_drawer.HitTest(HtmlPoint{at.x(), at.y()});
    HtmlRect changed;
    // Only the area whose hover state changed is repainted.
    if (m_drawer.SetHoverLink(link, changed))
        update(device_rect(changed));
    // The cursor is saved only on entering a link. WA_SetCursor tells whether the control had its
    // own cursor, so leaving restores it or unsets the cursor to inherit the parent's.
    if (link != nullptr && !m_overLink) {
        if (testAttribute(Qt::WA_SetCursor))
            m_savedCursor = cursor();
        else
            m_savedCursor.reset();
        setCursor(Qt::PointingHandCursor);
    } else if (link == nullptr && m_overLink) {
        if (m_savedCursor)
            setCursor(*m_savedCursor);
        else
            unsetCursor();
    }
    m_overLink = link != nullptr;
}

void CHTMLStatic::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const CHTMLAtom* link = m_drawer.HitTest(HtmlPoint{at.x(), at.y()});
    if (link == nullptr)
        return;
    const int result = OpenLink(link->m_link);
    // Only codes not above kHtmlLinkLibraryNotFound are reported, so the ordering of codes in
    // html_link_errors.h decides which results count as errors.
    if (result <= kHtmlLinkLibraryNotFound)
        ReportLinkError(result, link->m_link);
}
