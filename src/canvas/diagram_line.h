#pragma once
// The canvas's straight line: its rectangle read as a line from the first
// corner (left, top) to the second (right, bottom), in any direction. Drawn as
// a one-pixel black line, hit along the line itself rather than over its box,
// with a selection marker at each end only. Its text record is the canvas
// record with the type "line".

#include "canvas/diagram_entity.h"

class CDiagramLine : public CDiagramEntity {
public:
    CDiagramLine();

    std::unique_ptr<CDiagramEntity> Clone() const override;

    using CDiagramEntity::SetRect;
    // Stores the four sides as given: no normalising and no limits, so the
    // line keeps its direction.
    void SetRect(const qv::Rect& rect) override;

    // True when a point of the line (end point left out) lies in the rectangle
    // (taken as given, not normalised).
    bool BodyInRect(const qv::Rect& rect) const override;

    using CDiagramEntity::GetHitCode;
    // 1 within one unit of the line, 2 on the start marker, 7 on the end
    // marker (the later match wins).
    int GetHitCode(qv::Point point) const override;

    void Draw(QPainter* dc, const qv::Rect& rect) override;
    std::optional<Qt::CursorShape> GetCursor(int hitCode) const override;
    void DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect) override;

    static std::unique_ptr<CDiagramLine> CreateFromString(const std::string& text);

    // The callbacks of the line walk, also used by the link lines' hit test.
    // LineHitProc: hit when the walked point lies within one unit of `point`.
    struct LineHitData {
        qv::Point point;
        bool hit = false;
    };
    static void LineHitProc(int x, int y, LineHitData& data);
    // LineInRectProc: hit when the walked point lies in `rect`.
    struct LineInRectData {
        qv::Rect rect;
        bool hit = false;
    };
    static void LineInRectProc(int x, int y, LineInRectData& data);

    // The same tests without walking the whole line: whether the line from
    // `from` to `to` (end point left out) passes within one unit of the
    // point, or through the rectangle.
    static bool LineHits(qv::Point from, qv::Point to, qv::Point point);
    static bool LineInRect(qv::Point from, qv::Point to, const qv::Rect& rect);

    // What every line-like object shares with this one, for an object whose
    // rectangle runs from (left, top) to (right, bottom): its hit code (1 near
    // the line, 2 and 7 on the end markers, the later match winning), whether
    // its line passes through a rectangle, the cursor over its body and its
    // two end markers, and the end markers drawn with a black brush and the
    // current pen.
    static int LineHitCode(const CDiagramEntity& line, qv::Point point);
    static bool LineBodyInRect(const CDiagramEntity& line, const qv::Rect& rect);
    static std::optional<Qt::CursorShape> LineCursor(int hitCode);
    static void DrawLineMarkers(QPainter* dc, const CDiagramEntity& line, const qv::Rect& rect);
};
