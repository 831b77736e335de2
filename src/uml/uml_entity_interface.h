#pragma once
// The interface symbol of a class diagram: a filled circle of fixed size
// 32 x 32 with its name in a row above it. Links attach only at the four
// marker squares around the middles of its sides.
//
// Line: the widget base's line (type "uml_interface") and the title section.

#include "uml/uml_shape.h"

#include <memory>
#include <string>

class CUMLEntityInterface : public CUMLShape {
public:
    static constexpr const char* kTypeName = "uml_interface";
    static constexpr unsigned kDialogTemplate = 105;
    // The name a new interface gets.
    static constexpr int kDefaultNameString = 126;
    static constexpr int kSide = 32;
    static constexpr std::uint32_t kDefaultFill = 0x00D9FFFF;

    // Size 32 x 32, not resizable, name string 126 (stored unchanged).
    CUMLEntityInterface();

    std::unique_ptr<CDiagramEntity> Clone() const override;
    bool FromString(const std::string& text) override;
    std::string GetString() const override;
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // Size-all over the body, the arrow over everything else.
    std::optional<Qt::CursorShape> GetCursor(int hitCode) const override;
    // The four corner markers only.
    void DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect) override;
    // The side (1, 4, 2, 8, the last match winning) whose marker square
    // holds the point; 0 when none does.
    int GetLinkCode(qv::Point point) const override;

    // The row above the circle the name is drawn into (rect: the circle's
    // zoomed rectangle; zoom and marker width as drawn): one row high, widened
    // equally on both sides when the name is wider than the circle less two
    // marker widths.
    qv::Rect NameRect(const qv::Rect& rect, int nameWidth) const;

    static std::unique_ptr<CUMLEntityInterface> CreateFromString(const std::string& line);
};
