/*
 * Implements the straight line object. Its rectangle's two corners are its ends, and SetRect
 * stores them raw so the direction survives. Hit tests, containment, the cursor and the end
 * markers go through static helpers that other line-like objects share. Those helpers follow the
 * line itself through qv::LineDda rather than its bounding box.
 */
#include "canvas/diagram_line.h"

#include "canvas/legacy_painter.h"
#include "canvas/line_dda.h"

#include <QPainter>

#include <cstdlib>

CDiagramLine::CDiagramLine()
{
    // -1 in both components means no minimum, so a line may be dragged to any length, zero
    // included.
    SetMinimumSize({-1, -1});
    SetType("line");
}

std::unique_ptr<CDiagramEntity> CDiagramLine::Clone() const
{
    auto clone = std::make_unique<CDiagramLine>();
    clone->Copy(this);
    return clone;
}

void CDiagramLine::SetRect(const qv::Rect& rect)
{
    SetLeft(rect.left);
    SetTop(rect.top);
    SetRight(rect.right);
    SetBottom(rect.bottom);
}

bool CDiagramLine::BodyInRect(const qv::Rect& rect) const
{
    return LineBodyInRect(*this, rect);
}

int CDiagramLine::GetHitCode(qv::Point point) const
{
    return LineHitCode(*this, point);
}

int CDiagramLine::LineHitCode(const CDiagramEntity& line, qv::Point point)
{
    const qv::Rect r = line.GetRect();
    int result = HitNone;
    // The checks run body, then start marker, then end marker, each overwriting the last, so a
    // marker beats the body; on a zero-length line at 10,10 a click there reports 7, not 2.
    if (LineHits(r.TopLeft(), r.BottomRight(), point))
        result = HitBody;
    if (line.GetSelectionMarkerRect(HitTopLeft, r).PtInRect(point))
        result = HitTopLeft;
    if (line.GetSelectionMarkerRect(HitBottomRight, r).PtInRect(point))
        result = HitBottomRight;
    return result;
}

bool CDiagramLine::LineBodyInRect(const CDiagramEntity& line, const qv::Rect& rect)
{
    const qv::Rect r = line.GetRect();
    return LineInRect(r.TopLeft(), r.BottomRight(), rect);
}

void CDiagramLine::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_pen(*dc);
    // The ends come from the rect passed in, not from GetRect, so the caller's drawing coordinates
    // decide where it lands.
    qv::draw_line(*dc, rect.TopLeft(), rect.BottomRight());
}

std::optional<Qt::CursorShape> CDiagramLine::LineCursor(int hitCode)
{
    if (hitCode == HitBody || hitCode == HitTopLeft || hitCode == HitBottomRight)
        return Qt::SizeAllCursor;
    return std::nullopt;
}

void CDiagramLine::DrawLineMarkers(QPainter* dc, const CDiagramEntity& line, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    // The brush fills the marker squares, while the outline uses whatever pen the painter already
    // holds.
    qv::select_black_brush(*dc);
    qv::draw_rectangle(*dc, line.GetSelectionMarkerRect(HitTopLeft, rect));
    qv::draw_rectangle(*dc, line.GetSelectionMarkerRect(HitBottomRight, rect));
}

std::optional<Qt::CursorShape> CDiagramLine::GetCursor(int hitCode) const
{
    return LineCursor(hitCode);
}

void CDiagramLine::DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect)
{
    DrawLineMarkers(dc, *this, rect);
}

std::unique_ptr<CDiagramLine> CDiagramLine::CreateFromString(const std::string& text)
{
    auto line = std::make_unique<CDiagramLine>();
    if (!line->FromString(text))
        return nullptr;
    return line;
}

void CDiagramLine::LineHitProc(int x, int y, LineHitData& data)
{
    // Inclusive on both sides, this is a 3x3 square: a walked point (5,5) hits a point of (6,4).
    if (x - 1 <= data.point.x && data.point.x <= x + 1 && y - 1 <= data.point.y && data.point.y <= y + 1)
        data.hit = true;
}

void CDiagramLine::LineInRectProc(int x, int y, LineInRectData& data)
{
    // PtInRect leaves out the right and bottom edges, so a walked point on them does not count.
    if (data.rect.PtInRect({x, y}))
        data.hit = true;
}

bool CDiagramLine::LineHits(qv::Point from, qv::Point to, qv::Point point)
{
    return qv::LineDda(from, to).PassesNear(point, 1);
}

bool CDiagramLine::LineInRect(qv::Point from, qv::Point to, const qv::Rect& rect)
{
    return qv::LineDda(from, to).PassesThrough(rect);
}
