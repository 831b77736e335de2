#pragma once
// One segment of a link line (type "uml_line"). A link between two page
// elements is a chain of axis-parallel segments; each runs from its start
// point (left, top) to its end point (right, bottom), and each end is free,
// attached to a side of a named element, or joined to an end of the next or
// previous segment. The chain carries the decorations (arrowheads, diamond,
// circle), the line style, four end labels and a title.
//
// The segment's line is the canvas record followed by its own part:
//   ,<package>,<stereotype>,<start link>,<end link>,<start type>,<end type>,
//    <style>,<font>,<fill colour>,<start label>,<end label>,<start offset>,
//    <end offset>,<second start label>,<second end label>,<title>;
// Every text field is escaped (names and the font face too, so that a "," or
// ";" in them cannot shift the fields after them; plain names read the same
// either way). The title (the sixteenth field) is empty when absent, so lines
// without it still load, and older readers ignore it.
//
// Walking and repairing chains is the page's work; the chain-wide style
// operations ask the page for the first, next and last segment.

#include "page/uml_entity.h"

#include <string>

class CUMLLineSegment : public CUMLEntity {
public:
    // Style bits.
    enum Style : int {
        StyleOpenArrowEnd = 0x01,    // open triangular arrowhead at the end
        StyleFilledArrowStart = 0x02, // filled arrowhead at the start
        StyleCircleEnd = 0x04,       // circle with a cross at the end
        StyleDiamondEnd = 0x08,      // filled diamond at the end
        StyleDotted = 0x10,          // dotted line
        StyleHidden = 0x20,          // line not drawn (labels and decorations still are)
    };
    // The command of the popup menu that reverses the selected link.
    static constexpr unsigned kCommandReverseLink = 197;
    // The template id of the segment's property dialog.
    static constexpr unsigned kPropertyDialogTemplate = 111;

    // Type "uml_line", no size limits, empty title and texts, style 0, both
    // ends free with offset 0.
    CUMLLineSegment();
    ~CUMLLineSegment() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // CUMLEntity::Copy, then (from a segment) style, the four labels, the
    // title, the stereotype, both link names, types and offsets.
    void Copy(const CDiagramEntity* src) override;
    bool FromString(const std::string& text) override;
    std::string GetString() const override;

    // Keeps the segment axis-parallel whatever marker is dragged: a point
    // takes the sides as given; a horizontal segment keeps one y (the new
    // bottom when the top moved, else the new top), a vertical one one x. No
    // limits and no normalising apply.
    void SetRect(double left, double top, double right, double bottom) override;
    void SetRect(const qv::Rect& rect) override;

    // True when a point of the line (end point left out) lies in the rectangle.
    bool BodyInRect(const qv::Rect& rect) const override;
    // 1 within one unit of the line, 2 on the start marker, 7 on the end
    // marker (the later match wins), else 0.
    int GetHitCode(qv::Point point) const override;
    // The same for a point in the coordinates of the rectangle the canvas
    // draws the segment in (its rectangle normalised and shifted by the
    // scroll position; the canvas draws at zoom 1): hit along the line, not
    // over the rectangle.
    int GetHitCode(qv::Point point, const qv::Rect& rect) const override;
    // Command 197 reverses the selected link through the page; any other
    // command goes to the canvas object.
    bool DoMessage(unsigned command, CDiagramEntity* sender, QWidget* from) override;
    // Reverse link (197) and Properties (103, the link dialog). The page
    // canvas shows them with the captions of menu 108; Reverse link has no
    // language text of its own, so its text id is 0.
    qv::PopupMenuItems GetPopupMenuItems() const override;
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // The move cursor on the body and both end markers.
    std::optional<Qt::CursorShape> GetCursor(int hitCode) const override;
    // Black squares on the start and end markers only.
    void DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect) override;
    // 16 the start (left, top), 32 the end (right, bottom), else (-1, -1).
    qv::Point GetLinkPosition(int end) const override;
    // 16 in the start's marker, 32 in the end's (the later test wins), else 0.
    int GetLinkCode(qv::Point point) const override;

    // Link ends: 16 start, 32 end; other values store nothing and read empty / 0.
    // Link types: 0 free; 1, 2, 4, 8 attached to that side of the named
    // element; 16, 32 joined to that end of the named segment.
    virtual void SetLink(int end, const std::string& name);
    virtual void SetLinkType(int end, int type);
    virtual std::string GetLink(int end) const;
    virtual int GetLinkType(int end) const;

    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    const std::string& GetStartLabel() const { return m_startLabel; }
    void SetStartLabel(const std::string& label) { m_startLabel = label; }
    const std::string& GetEndLabel() const { return m_endLabel; }
    void SetEndLabel(const std::string& label) { m_endLabel = label; }
    const std::string& GetSecondStartLabel() const { return m_secondStartLabel; }
    void SetSecondStartLabel(const std::string& label) { m_secondStartLabel = label; }
    const std::string& GetSecondEndLabel() const { return m_secondEndLabel; }
    void SetSecondEndLabel(const std::string& label) { m_secondEndLabel = label; }
    // The start offset for 16, the end offset for any other value.
    int GetLinkOffset(int end) const;
    void SetLinkOffset(int end, int offset);

    // Top equals bottom.
    bool IsHorizontal() const;
    // Both ends attached to element sides: the link is this one segment.
    bool IsSingleSegment() const;

    // Chain style operations; without a page they act on this segment only.
    // SetLinkStyle: every segment to 0, then AddLinkStyle. AddLinkStyle: 0x02
    // on the first segment, 0x01/0x04/0x08 on the last, 0x10/0x20 on every
    // one. RemoveLinkStyle clears the bits on the same segments.
    void SetLinkStyle(int style);
    void AddLinkStyle(int style);
    void RemoveLinkStyle(int style);
    // This segment's style | the first segment's | the last segment's.
    int GetLinkStyle() const;

    // Exchanges link names, types and offsets of the two ends and swaps the
    // start and end points.
    void Reverse();

    // Top-left corner (page units) of a decoration box of the given size at an
    // end (16 or 32); the other end when that end is free and the other is
    // attached to an element.
    qv::Point GetDecorationPosition(int end, qv::Size size) const;

    // The decorations as absolutely placed HTML elements for web pages.
    std::string GetEndArrowHtml() const;
    std::string GetEndCircleHtml() const;
    std::string GetStartArrowHtml() const;
    std::string GetEndDiamondHtml() const;

    static std::unique_ptr<CUMLLineSegment> CreateFromString(const std::string& text);

private:
    // Whether the decoration of that end sits at the end point (true) or at
    // the start point: the other end is taken when this end is not attached
    // to an element while the other one is.
    bool DecorationAtEnd(int end) const;
    // The point where the decorations of an end are drawn (page units,
    // doubles) and the opposite point.
    struct DecorationPoints {
        double x = 0.0;
        double y = 0.0;
        double otherX = 0.0;
        double otherY = 0.0;
    };
    DecorationPoints DecorationPoint(int end) const;
    // The segments the chain style operations act on.
    CUMLLineSegment* FirstOfChain() const;
    CUMLLineSegment* LastOfChain() const;
    template <class Fn>
    void ForEachOfChain(Fn&& fn);

    int m_style = 0;
    std::string m_startLabel;
    std::string m_endLabel;
    std::string m_secondStartLabel;
    std::string m_secondEndLabel;
    std::string m_startLink;
    std::string m_endLink;
    int m_startLinkType = 0;
    int m_endLinkType = 0;
    int m_startLinkOffset = 0;
    int m_endLinkOffset = 0;
};
