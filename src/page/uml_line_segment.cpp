/*
 * Implements one link segment. It covers the segment's saved line (the base record followed by
 * sixteen comma-separated fields), geometry that keeps the segment axis-parallel when it is
 * resized or reversed, and hit and link tests that defer to CDiagramLine. Chain-wide style edits
 * ask the page container for the first, next and last segment. Draw paints the line, title, labels
 * and end decorations; HTML divs for web export do the same job outside Qt. DecorationAtEnd is
 * shared by drawing, GetDecorationPosition and the HTML methods. Because of this, a free end whose
 * opposite end is attached to an element has its decoration placed at the opposite point.
 */
#include "page/uml_line_segment.h"

#include "canvas/diagram_line.h"
#include "canvas/legacy_painter.h"
#include "foundation/field_splitter.h"
#include "foundation/qt/page_font.h"
#include "page/uml_entity_container.h"
#include "plc/items/item_records.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace {

// FromString uses this key to find where the base record stops: the segment's own fields begin
// after the first ";" that follows it.
constexpr const char* kMiscKey = "MISC#";
// Language texts of the popup menu's entries (reverse link has none).
constexpr int kTextReverseLink = 0;
constexpr int kTextProperties = 22115;

std::string decimal(int value)
{
    return std::to_string(value);
}

// Wraps the output-parameter GetField so that each field can be read inside one expression.
std::string field_text(const CFieldSplitter& fields, int index)
{
    std::string text;
    fields.GetField(index, text);
    return text;
}

int field_int(const CFieldSplitter& fields, int index)
{
    // Starts at 0, which is what the caller gets whenever GetField leaves the value unwritten.
    std::int32_t value = 0;
    fields.GetField(index, value);
    return value;
}

QString to_qstring(const std::string& text)
{
    // Passing the byte count converts the whole string, including any bytes after an embedded NUL.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// DrawText of one line in a rectangle (normalised first), clipped to it.
void draw_text_in(QPainter& painter, const qv::Rect& rect, const std::string& text, int flags)
{
    // A reversed segment gives right < left or bottom < top; normalising first keeps the QRect
    // width and height non-negative.
    const qv::Rect r = rect.Normalized();
    painter.drawText(QRect(r.left, r.top, r.Width(), r.Height()), flags | Qt::TextSingleLine, to_qstring(text));
}

QPoint zoomed(double x, double y, double zoom)
{
    // Scales page units by the zoom before rounding to screen integers, so decorations line up
    // with the zoomed line.
    return {qv::to_screen_coordinate(x * zoom), qv::to_screen_coordinate(y * zoom)};
}

} // namespace

CUMLLineSegment::CUMLLineSegment()
{
    SetPropertyDialog(nullptr, kPropertyDialogTemplate);
    m_startLinkType = 0;
    m_endLinkType = 0;
    SetConstraints({-1, -1}, {-1, -1});
    SetType("uml_line");
    SetTitle("");
    m_style = 0;
    m_startLinkOffset = 0;
    m_endLinkOffset = 0;
}

CUMLLineSegment::~CUMLLineSegment() = default;

std::unique_ptr<CDiagramEntity> CUMLLineSegment::Clone() const
{
    auto clone = std::make_unique<CUMLLineSegment>();
    clone->Copy(this);
    return clone;
}

void CUMLLineSegment::Copy(const CDiagramEntity* src)
{
    // A null source or a self-copy returns at once, so fields are never overwritten from
    // themselves.
    if (src == nullptr || src == this)
        return;
    CUMLEntity::Copy(src);
    // The base part is copied first; a source that is not a segment stops after that and keeps
    // this segment's own fields.
    const auto* other = dynamic_cast<const CUMLLineSegment*>(src);
    if (other == nullptr)
        return;
    m_style = other->m_style;
    m_startLabel = other->m_startLabel;
    m_endLabel = other->m_endLabel;
    m_secondStartLabel = other->m_secondStartLabel;
    m_secondEndLabel = other->m_secondEndLabel;
    m_startLinkOffset = other->m_startLinkOffset;
    m_endLinkOffset = other->m_endLinkOffset;
    m_startLink = other->m_startLink;
    m_endLink = other->m_endLink;
    m_startLinkType = other->m_startLinkType;
    m_endLinkType = other->m_endLinkType;
    // The title and the stereotype are part of the segment's line: a copy
    // without them would lose them on undo, duplicate and paste.
    SetTitle(other->CDiagramEntity::GetTitle());
    SetStereotype(other->GetStereotype());
}

std::string CUMLLineSegment::GetString() const
{
    std::string text = GetBaseString();
    // The order of the fields here must match indexes 0 to 15 in FromString. Text fields are
    // escaped and numbers are written as plain decimals.
    text += "," + qv::escaped_text(GetPackage());
    text += "," + qv::escaped_text(GetStereotype());
    // Names and the font face are escaped too: a plain name reads the same as
    // before, and one holding "," or ";" no longer shifts the fields after it.
    text += "," + qv::escaped_text(m_startLink);
    text += "," + qv::escaped_text(m_endLink);
    text += "," + decimal(m_startLinkType);
    text += "," + decimal(m_endLinkType);
    text += "," + decimal(m_style);
    text += "," + qv::escaped_text(GetFontName());
    // The signed 32-bit cast means a colour above 0x7FFFFFFF is written as a negative decimal;
    // FromString reads field 8 straight into an unsigned value.
    text += "," + decimal(static_cast<std::int32_t>(GetFillColor()));
    text += "," + qv::escaped_text(m_startLabel);
    text += "," + qv::escaped_text(m_endLabel);
    text += "," + decimal(m_startLinkOffset);
    text += "," + decimal(m_endLinkOffset);
    text += "," + qv::escaped_text(m_secondStartLabel);
    text += "," + qv::escaped_text(m_secondEndLabel);
    text += "," + qv::escaped_text(CDiagramEntity::GetTitle());
    text += ";";
    return text;
}

bool CUMLLineSegment::FromString(const std::string& text)
{
    std::string rest = text;
    // A base record that fails to parse rejects the whole line, and CreateFromString then returns
    // null.
    if (!LoadFromString(rest))
        return false;

    // The segment's part follows the ";" that closes the MISC section.
    std::string part;
    // Without the key, or without a ";" after it, part stays empty and every field below reads as
    // empty text or 0.
    const std::size_t misc = rest.find(kMiscKey);
    if (misc != std::string::npos) {
        const std::size_t close = rest.find(';', misc);
        if (close != std::string::npos)
            part = rest.substr(close + 1);
    }
    // For a tail ",P,S,...,T;" the leading comma is removed so that field 0 is P rather than an
    // empty field. The final ";" is removed so it does not stick to the title T.
    if (!part.empty() && part.front() == ',')
        part.erase(0, 1);
    if (!part.empty() && part.back() == ';')
        part.pop_back();

    const CFieldSplitter fields(part, ",");
    SetPackage(qv::unescaped_text(field_text(fields, 0)));
    SetStereotype(qv::unescaped_text(field_text(fields, 1)));
    SetLink(LinkStart, qv::unescaped_text(field_text(fields, 2)));
    SetLink(LinkEnd, qv::unescaped_text(field_text(fields, 3)));
    SetLinkType(LinkStart, field_int(fields, 4));
    SetLinkType(LinkEnd, field_int(fields, 5));
    SetStyle(field_int(fields, 6));
    SetFontName(qv::unescaped_text(field_text(fields, 7)));
    std::uint32_t fill = 0;
    // Read directly into an unsigned value rather than through field_int, matching SetFillColor's
    // type.
    fields.GetField(8, fill);
    SetFillColor(fill);
    SetStartLabel(qv::unescaped_text(field_text(fields, 9)));
    SetEndLabel(qv::unescaped_text(field_text(fields, 10)));
    SetLinkOffset(LinkStart, field_int(fields, 11));
    SetLinkOffset(LinkEnd, field_int(fields, 12));
    SetSecondStartLabel(qv::unescaped_text(field_text(fields, 13)));
    SetSecondEndLabel(qv::unescaped_text(field_text(fields, 14)));
    // The title came later; lines without it leave the title empty.
    SetTitle(qv::unescaped_text(field_text(fields, 15)));
    return true;
}

namespace {

// A segment stays a point, a horizontal or a vertical line whatever marker is
// dragged: unless it is a point now (sides *0), a horizontal one keeps one y
// (the new bottom when the top moved, else the new top), any other one x.
template <class T>
void keep_axis_parallel(T left0, T top0, T right0, T bottom0, T& left, T& top, T& right, T& bottom)
{
    // Example: a point segment (5,5)-(5,5) takes whatever sides are passed, so the first drag
    // decides whether it becomes horizontal or vertical.
    if (left0 == right0 && top0 == bottom0)
        return;
    if (top0 == bottom0) {
        // Example: horizontal (0,10)-(50,10). Dragging only the start to y 20 gives top 20 and
        // bottom 10; top changed, so y is 10 and the segment stays put. Moving the whole segment
        // to y 20 changes both, so y is 20.
        const T y = top != top0 ? bottom : top;
        top = y;
        bottom = y;
    } else {
        // Vertical case, same rule on x: when the left (start) x changed, the new right x is kept
        // for both ends, else the new left x.
        const T x = left != left0 ? right : left;
        left = x;
        right = x;
    }
}

} // namespace

void CUMLLineSegment::SetRect(double left, double top, double right, double bottom)
{
    // The current sides are read before any setter runs, since keep_axis_parallel compares the new
    // sides against them.
    keep_axis_parallel(GetLeft(), GetTop(), GetRight(), GetBottom(), left, top, right, bottom);
    SetTop(top);
    SetLeft(left);
    SetRight(right);
    SetBottom(bottom);
}

void CUMLLineSegment::SetRect(const qv::Rect& rect)
{
    // Same rule for the rectangle overload; the incoming rectangle is copied so that the caller's
    // value is not altered.
    const qv::Rect current = GetRect();
    qv::Rect r = rect;
    keep_axis_parallel(current.left, current.top, current.right, current.bottom, r.left, r.top, r.right, r.bottom);
    SetLeft(r.left);
    SetTop(r.top);
    SetRight(r.right);
    SetBottom(r.bottom);
}

bool CUMLLineSegment::BodyInRect(const qv::Rect& rect) const
{
    return CDiagramLine::LineBodyInRect(*this, rect);
}

int CUMLLineSegment::GetHitCode(qv::Point point) const
{
    return CDiagramLine::LineHitCode(*this, point);
}

int CUMLLineSegment::GetHitCode(qv::Point point, const qv::Rect& rect) const
{
    // The drawn rectangle has lost the line's direction: the point is taken
    // back onto the page, where the segment runs from its start to its end.
    const qv::Rect page = GetRect().Normalized();
    const qv::Rect drawn = rect.Normalized();
    return GetHitCode(qv::Point{point.x - drawn.left + page.left, point.y - drawn.top + page.top});
}

bool CUMLLineSegment::DoMessage(unsigned command, CDiagramEntity* sender, QWidget* from)
{
    if (command == kCommandReverseLink) {
        // Without a container nothing is reversed, but the command still returns true and so
        // counts as handled.
        if (CUMLEntityContainer* page = GetUMLContainer())
            page->ReverseSelectedLink();
        return true;
    }
    return CDiagramEntity::DoMessage(command, sender, from);
}

qv::PopupMenuItems CUMLLineSegment::GetPopupMenuItems() const
{
    return {{kCommandReverseLink, kTextReverseLink}, {0, 0}, {CommandProperties, kTextProperties}};
}

std::optional<Qt::CursorShape> CUMLLineSegment::GetCursor(int hitCode) const
{
    return CDiagramLine::LineCursor(hitCode);
}

void CUMLLineSegment::DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_pen(*dc);
    CDiagramLine::DrawLineMarkers(dc, *this, rect);
}

qv::Point CUMLLineSegment::GetLinkPosition(int end) const
{
    const qv::Rect r = GetRect();
    // The corners come from the unnormalised rectangle, so the start stays the (left, top) point
    // even when left > right.
    if (end == LinkStart)
        return r.TopLeft();
    if (end == LinkEnd)
        return r.BottomRight();
    return {-1, -1};
}

int CUMLLineSegment::GetLinkCode(qv::Point point) const
{
    int code = LinkNone;
    if (GetLinkMarkerRect(LinkStart).PtInRect(point))
        code = LinkStart;
    if (GetLinkMarkerRect(LinkEnd).PtInRect(point))
        code = LinkEnd;
    return code;
}

void CUMLLineSegment::SetLink(int end, const std::string& name)
{
    if (end == LinkStart)
        m_startLink = name;
    else if (end == LinkEnd)
        m_endLink = name;
}

void CUMLLineSegment::SetLinkType(int end, int type)
{
    if (end == LinkStart)
        m_startLinkType = type;
    else if (end == LinkEnd)
        m_endLinkType = type;
}

std::string CUMLLineSegment::GetLink(int end) const
{
    if (end == LinkStart)
        return m_startLink;
    if (end == LinkEnd)
        return m_endLink;
    return {};
}

int CUMLLineSegment::GetLinkType(int end) const
{
    if (end == LinkStart)
        return m_startLinkType;
    if (end == LinkEnd)
        return m_endLinkType;
    return 0;
}

int CUMLLineSegment::GetLinkOffset(int end) const
{
    return end == LinkStart ? m_startLinkOffset : m_endLinkOffset;
}

void CUMLLineSegment::SetLinkOffset(int end, int offset)
{
    // Unlike SetLink and SetLinkType, any end other than 16 writes the end offset: for example,
    // end 0 changes m_endLinkOffset.
    if (end == LinkStart)
        m_startLinkOffset = offset;
    else
        m_endLinkOffset = offset;
}

bool CUMLLineSegment::IsHorizontal() const
{
    // A point segment (top equals bottom) also counts as horizontal, so it takes the horizontal
    // branches in drawing and placement.
    return GetTop() == GetBottom();
}

bool CUMLLineSegment::IsSingleSegment() const
{
    // The low four bits are the element-side types 1, 2, 4 and 8. A join to a segment end (16 or
    // 32) masks to 0, so a start of type 2 with an end of type 32 gives false.
    return (m_startLinkType & 0xF) != 0 && (m_endLinkType & 0xF) != 0;
}

// --- chain style --------------------------------------------------------------

CUMLLineSegment* CUMLLineSegment::FirstOfChain() const
{
    // The page lookups take a non-const pointer. Falling back to this object when there is no
    // page, or no first segment is found, means callers can always dereference the result.
    auto* self = const_cast<CUMLLineSegment*>(this);
    CUMLEntityContainer* page = GetUMLContainer();
    if (page == nullptr)
        return self;
    CUMLLineSegment* first = page->GetFirstSegment(self);
    return first != nullptr ? first : self;
}

CUMLLineSegment* CUMLLineSegment::LastOfChain() const
{
    auto* self = const_cast<CUMLLineSegment*>(this);
    CUMLEntityContainer* page = GetUMLContainer();
    if (page == nullptr)
        return self;
    CUMLLineSegment* last = page->GetLastSegment(self);
    return last != nullptr ? last : self;
}

template <class Fn>
void CUMLLineSegment::ForEachOfChain(Fn&& fn)
{
    CUMLEntityContainer* page = GetUMLContainer();
    if (page == nullptr) {
        fn(*this);
        return;
    }
    // A chain read from a damaged file may run in a circle: each segment once.
    std::unordered_set<const CUMLLineSegment*> seen;
    // insert returns false for a segment already visited, which ends a looping chain. A null from
    // GetNextSegment ends a normal chain.
    for (CUMLLineSegment* segment = FirstOfChain(); segment != nullptr && seen.insert(segment).second;
         segment = page->GetNextSegment(segment))
        fn(*segment);
}

void CUMLLineSegment::SetLinkStyle(int style)
{
    // AddLinkStyle only ORs bits into chosen segments. Clearing every segment first stops an old
    // end or start decoration from surviving on a segment the new style no longer touches.
    ForEachOfChain([](CUMLLineSegment& segment) { segment.SetStyle(0); });
    AddLinkStyle(style);
}

void CUMLLineSegment::AddLinkStyle(int style)
{
    if ((style & StyleFilledArrowStart) != 0) {
        CUMLLineSegment* first = FirstOfChain();
        first->SetStyle(first->GetStyle() | style);
    }
    if ((style & (StyleOpenArrowEnd | StyleCircleEnd | StyleDiamondEnd)) != 0) {
        CUMLLineSegment* last = LastOfChain();
        last->SetStyle(last->GetStyle() | style);
    }
    // Example: AddLinkStyle(0x10) takes only this branch and dots every segment of the chain,
    // while the first and last segments are not singled out.
    if ((style & (StyleDotted | StyleHidden)) != 0)
        ForEachOfChain([style](CUMLLineSegment& segment) { segment.SetStyle(segment.GetStyle() | style); });
}

void CUMLLineSegment::RemoveLinkStyle(int style)
{
    if ((style & StyleFilledArrowStart) != 0) {
        CUMLLineSegment* first = FirstOfChain();
        first->SetStyle(first->GetStyle() & ~style);
    }
    if ((style & (StyleOpenArrowEnd | StyleCircleEnd | StyleDiamondEnd)) != 0) {
        CUMLLineSegment* last = LastOfChain();
        last->SetStyle(last->GetStyle() & ~style);
    }
    if ((style & (StyleDotted | StyleHidden)) != 0)
        ForEachOfChain([style](CUMLLineSegment& segment) { segment.SetStyle(segment.GetStyle() & ~style); });
}

int CUMLLineSegment::GetLinkStyle() const
{
    // Example: the first segment has 0x02, the last has 0x11 and a middle one has 0x10. Asking the
    // middle one gives 0x13. For a single segment, first and last are this one, so the result is
    // m_style.
    return m_style | FirstOfChain()->GetStyle() | LastOfChain()->GetStyle();
}

void CUMLLineSegment::Reverse()
{
    std::swap(m_startLink, m_endLink);
    std::swap(m_startLinkType, m_endLinkType);
    std::swap(m_startLinkOffset, m_endLinkOffset);
    const qv::Rect r = GetRect();
    // Swapping the corners leaves the shared y (or x) equal at both ends, so keep_axis_parallel
    // passes the points through unchanged: (0,10)-(50,10) becomes (50,10)-(0,10).
    SetRect(qv::Rect{r.right, r.bottom, r.left, r.top});
}

// --- decorations ----------------------------------------------------------------

bool CUMLLineSegment::DecorationAtEnd(int end) const
{
    // Example: start attached (type 1) and end joined to a segment (16). For LinkEnd, endAttached
    // is false and startAttached is true, so the end's decoration goes to the start point; for
    // LinkStart it stays at the start.
    const bool startAttached = (m_startLinkType & 0xF) != 0;
    const bool endAttached = (m_endLinkType & 0xF) != 0;
    if (end != LinkStart)
        return endAttached || !startAttached;
    return !startAttached && endAttached;
}

CUMLLineSegment::DecorationPoints CUMLLineSegment::DecorationPoint(int end) const
{
    if (DecorationAtEnd(end))
        return {GetRight(), GetBottom(), GetLeft(), GetTop()};
    return {GetLeft(), GetTop(), GetRight(), GetBottom()};
}

qv::Point CUMLLineSegment::GetDecorationPosition(int end, qv::Size size) const
{
    const qv::Rect r = GetRect();
    const bool atEnd = DecorationAtEnd(end);

    // Horizontal case: the box is centred on the line vertically and lies along the segment,
    // inside it, at the chosen point. The vertical case turns the size, using cy across the line
    // and cx along it.
    if (r.top == r.bottom) {
        const int y = r.top - size.cy / 2;
        // Example: a line from left 0 to right 100 at y 20, end size {17,9}. Since right >= left
        // the end box starts at x 83; y is 20 - 4 = 16. For a line running leftward, the box
        // starts at right itself.
        if (atEnd)
            return {r.right < r.left ? r.right : r.right - size.cx, y};
        return {r.right >= r.left ? r.left : r.left - size.cx, y};
    }
    const int x = r.left - size.cy / 2;
    if (atEnd)
        return {x, r.bottom < r.top ? r.bottom : r.bottom - size.cx};
    return {x, r.bottom >= r.top ? r.top : r.top - size.cx};
}

void CUMLLineSegment::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    // The rectangle is in screen coordinates and keeps the segment's direction, so (L,T) is the
    // drawn start and (R,B) the drawn end.
    const double z = GetZoom();
    const int L = rect.left;
    const int T = rect.top;
    const int R = rect.right;
    const int B = rect.bottom;

    // save and restore bracket the render hint, background mode, pens, brushes and font changed
    // below.
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setBackgroundMode(Qt::TransparentMode);

    // The line.
    if ((m_style & StyleHidden) == 0) {
        QPen pen(Qt::black, 0, (m_style & StyleDotted) != 0 ? Qt::DotLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        const QPen previous = dc->pen();
        dc->setPen(pen);
        qv::draw_line(*dc, {L, T}, {R, B});
        dc->setPen(previous);
    }

    qv::select_black_pen(*dc);
    qv::select_black_brush(*dc);
    // Adding 0.5 before truncating rounds halves up for positive values. Example: marker width 7
    // at zoom 1 gives 3.5 + 0.5, so hm is 4. At zoom 0.5, lh is 7.5 truncated to 7.
    const int hm = qv::to_int_truncated(GetMarkerSize().cx * z / 2.0 + 0.5);
    const int lh = qv::to_int_truncated(z * 14.0 + 0.5);

    const bool horizontal = IsHorizontal();
    const std::string title = GetTitle();
    // The font only when there is a text: most segments carry none.
    if (!title.empty() || !m_startLabel.empty() || !m_endLabel.empty() || !m_secondStartLabel.empty() ||
        !m_secondEndLabel.empty()) {
        // The zoomed size is kept at least 1 in magnitude. At zoom 0.01, 0.12 + 0.5 truncates to
        // 0, and max lifts it to 1.
        const QFont font = qv::page_font(GetFontName(), -std::max(1, qv::to_int_truncated(z * 12.0 + 0.5)), {}, dc);
        dc->setFont(font);
        const QFontMetrics metrics(font, dc->device());
        const auto text_width = [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(to_qstring(text));
        };

        if (!title.empty()) {
            if (horizontal) {
                // A horizontal title sits in a one-line band ending hm above the line, centred
                // across the segment's width.
                draw_text_in(*dc, {L, T - (lh + hm), R, B}, title, Qt::AlignHCenter | Qt::AlignTop);
            } else {
                const int w = text_width(title);
                // A vertical title is right-aligned in a box that ends hm to the left of the line
                // and spans the segment's height.
                draw_text_in(*dc, {R - w - 2 * hm, T, R - hm, B}, title, Qt::AlignRight | Qt::AlignVCenter);
            }
        }

        // Labels: above / left of the line the first pair, below / right the second.
        const auto draw_label = [&](const std::string& label, bool atStart, bool second) {
            if (label.empty())
                return;
            if (horizontal) {
                // Example: L 0, R 100, T and B 50, hm 4, lh 14. The first labels use the band 32
                // to 46 above the line, the second labels the band 54 to 68 below it, across x 4
                // to 96.
                const int top = second ? T + hm : T - (lh + hm);
                const int bottom = second ? B + lh + hm : T - hm;
                const int left = L < R ? L + hm : R + hm;
                const int right = L < R ? R - hm : L - hm;
                // The start label is left-aligned when the line runs rightward. On a leftward line
                // it is right-aligned, which keeps it near its start point.
                const bool leftAligned = atStart == (L < R);
                draw_text_in(*dc, {left, top, right, bottom}, label,
                             (leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            } else {
                const int w = text_width(label);
                // First labels end hm left of the line; second labels begin hm right of it. Each
                // box is one text width plus 2*hm wide.
                const int left = second ? L + hm : L - (w + 2 * hm);
                const int right = second ? R + w + 2 * hm : R - hm;
                int top = 0;
                int bottom = 0;
                if (atStart) {
                    // The one-line band is laid inside the segment's span at the start point (or
                    // at the end point below), whichever way the line runs.
                    top = T < B ? T : T - lh;
                    bottom = T < B ? T + lh : T;
                } else {
                    top = T < B ? B - lh : B;
                    bottom = T < B ? B : B + lh;
                }
                draw_text_in(*dc, {left, top, right, bottom}, label, Qt::AlignRight | Qt::AlignVCenter);
            }
        };
        draw_label(m_startLabel, true, false);
        draw_label(m_endLabel, false, false);
        draw_label(m_secondStartLabel, true, true);
        draw_label(m_secondEndLabel, false, true);
    }

    // Decorations, from the page coordinates times the zoom so that they sit
    // where the line is drawn.
    const int hy = GetMarkerSize().cy / 2;
    const auto triangle = [&](double x2, double y2, double x1, double y1) {
        if (horizontal) {
            // The base lies 4*hy back from the tip, toward the other point, and is 2*hy wide.
            // Example: hy 4, tip at x 100, other end at x 0 gives a base at x 84 from y2-4 to
            // y2+4.
            const double baseX = x2 > x1 ? x2 - 4 * hy : x2 + 4 * hy;
            return QPolygon({zoomed(baseX, y2 - hy, z), zoomed(x2, y2, z), zoomed(baseX, y2 + hy, z)});
        }
        const double baseY = y2 > y1 ? y2 - 4 * hy : y2 + 4 * hy;
        return QPolygon({zoomed(x2 - hy, baseY, z), zoomed(x2, y2, z), zoomed(x2 + hy, baseY, z)});
    };
    // End decorations use DecorationPoint(LinkEnd), which may be the start point when only the
    // start is attached to an element.
    const DecorationPoints end = DecorationPoint(LinkEnd);
    const double x2 = end.x;
    const double y2 = end.y;
    const double x1 = end.otherX;
    const double y1 = end.otherY;

    if ((m_style & StyleDiamondEnd) != 0) {
        const auto scaled = [z](double value) { return qv::to_screen_coordinate(value * z); };
        qv::Rect box;
        if (horizontal) {
            box.left = scaled(x2);
            box.top = scaled(y2 - hy);
            box.bottom = box.top + scaled(2.0 * hy);
            // The box is 4*hy long toward the other point and 2*hy across. It is normalised so
            // that the midpoints, and so the diamond's four vertices on the box's sides, come out
            // right for either direction.
            box.right = x1 > x2 ? box.left + scaled(4.0 * hy) : box.left - scaled(4.0 * hy);
        } else {
            box.top = scaled(y2);
            box.left = scaled(x2 - hy);
            box.right = box.left + scaled(2.0 * hy);
            box.bottom = y1 > y2 ? box.top + scaled(4.0 * hy) : box.top - scaled(4.0 * hy);
        }
        box = box.Normalized();
        const int midX = box.left + box.Width() / 2;
        const int midY = box.top + box.Height() / 2;
        qv::select_black_pen(*dc);
        qv::select_black_brush(*dc);
        qv::draw_polygon(*dc, QPolygon({QPoint(midX, box.top), QPoint(box.right, midY), QPoint(midX, box.bottom),
                                        QPoint(box.left, midY)}));
    }
    if ((m_style & StyleCircleEnd) != 0) {
        // The circle is 16 page units wide and placed by GetDecorationPosition, so it lies on the
        // line inside the segment; its cross passes through the centre.
        const qv::Point p = GetDecorationPosition(LinkEnd, {16, 16});
        const QPoint topLeft = zoomed(p.x, p.y, z);
        const QPoint bottomRight = zoomed(p.x + 16.0, p.y + 16.0, z);
        const qv::Rect box{topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
        qv::select_black_pen(*dc);
        qv::select_white_brush(*dc);
        qv::draw_ellipse(*dc, box);
        const int cx = box.left + box.Width() / 2;
        const int cy = box.top + box.Height() / 2;
        qv::draw_line(*dc, {cx, box.top}, {cx, box.bottom});
        qv::draw_line(*dc, {box.left, cy}, {box.right, cy});
    }
    if ((m_style & StyleOpenArrowEnd) != 0) {
        qv::select_black_pen(*dc);
        qv::select_white_brush(*dc);
        qv::draw_polygon(*dc, triangle(x2, y2, x1, y1));
    }
    if ((m_style & StyleFilledArrowStart) != 0) {
        const DecorationPoints start = DecorationPoint(LinkStart);
        qv::select_black_pen(*dc);
        qv::select_black_brush(*dc);
        qv::draw_polygon(*dc, triangle(start.x, start.y, start.otherX, start.otherY));
    }
    dc->restore();
    qv::select_white_brush(*dc);
}

// --- decorations for web pages ----------------------------------------------------

namespace {

std::string decoration_div(qv::Point position, int width, int height, const char* image)
{
    // Position and size are written as bare numbers in page units without zoom, with no unit
    // suffix.
    return "<div style='position:absolute;left:" + std::to_string(position.x) + ";top:" +
           std::to_string(position.y) + ";width:" + std::to_string(width) + ";height:" +
           std::to_string(height) + ";background-image:url(\"" + image +
           "\");background-repeat:no-repeat;'>&nbsp;</div>";
}

} // namespace

std::string CUMLLineSegment::GetEndArrowHtml() const
{
    const DecorationPoints d = DecorationPoint(LinkEnd);
    const qv::Point position = GetDecorationPosition(LinkEnd, {17, 9});
    if (IsHorizontal())
        return decoration_div(position, 17, 9, d.x < d.otherX ? "images/larrow.gif" : "images/rarrow.gif");
    return decoration_div(position, 9, 17, d.y < d.otherY ? "images/uarrow.gif" : "images/darrow.gif");
}

std::string CUMLLineSegment::GetEndCircleHtml() const
{
    return decoration_div(GetDecorationPosition(LinkEnd, {16, 16}), 16, 16, "images/partof.gif");
}

std::string CUMLLineSegment::GetStartArrowHtml() const
{
    const DecorationPoints d = DecorationPoint(LinkStart);
    const qv::Point position = GetDecorationPosition(LinkStart, {17, 9});
    if (IsHorizontal())
        return decoration_div(position, 17, 9, d.x > d.otherX ? "images/rfarrow.gif" : "images/lfarrow.gif");
    return decoration_div(position, 9, 17, d.y > d.otherY ? "images/dfarrow.gif" : "images/ufarrow.gif");
}

std::string CUMLLineSegment::GetEndDiamondHtml() const
{
    // The diamond size {16,9} is given for a horizontal line and turned for a vertical one; only
    // the orientation chooses the image.
    const qv::Point position = GetDecorationPosition(LinkEnd, {16, 9});
    if (IsHorizontal())
        return decoration_div(position, 16, 9, "images/lrdiamond.gif");
    return decoration_div(position, 9, 16, "images/uddiamond.gif");
}

std::unique_ptr<CUMLLineSegment> CUMLLineSegment::CreateFromString(const std::string& text)
{
    auto segment = std::make_unique<CUMLLineSegment>();
    // When parsing fails, the partly filled segment is discarded with the unique_ptr.
    if (!segment->FromString(text))
        return nullptr;
    return segment;
}
