#pragma once
// One optional colour on the colour pages: a check box saying whether the
// colour applies, the colour box, and a check box marking the colour
// transparent (bit 31 of the stored value, 0x00BBGGRR below it). The box and
// the transparency check are enabled while the colour applies; a colour that
// does not apply still keeps its colour and transparency. The colour read
// back has bits 24 to 30 clear.

#include "foundation/color_value.h"

#include <QString>

#include <cstdint>

class COLORITEM;
class CColorBox;
class QCheckBox;
class QGridLayout;
class QWidget;

namespace qv {

class ColourChoice {
public:
    static constexpr std::uint32_t kTransparent = kNoColorFlag;
    static constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

    ColourChoice(QWidget* parent, const QString& usedCaption, const QString& transparentCaption);

    // The three controls in a row of the grid, from the column given.
    void AddToGrid(QGridLayout* grid, int row, int column = 0) const;

    void Fill(std::uint32_t colour, int used);
    std::uint32_t GetColor() const;
    int GetUsed() const;
    void UpdateEnabled();

    QCheckBox* UsedCheck() const { return m_used; }
    CColorBox* Box() const { return m_box; }
    QCheckBox* TransparentCheck() const { return m_transparent; }

private:
    QCheckBox* m_used;
    CColorBox* m_box;
    QCheckBox* m_transparent;
};

// Both colours of a colour item: its background and its text colour.
void fill_colours(ColourChoice& back, ColourChoice& fore, const COLORITEM& item);
void read_colours(const ColourChoice& back, const ColourChoice& fore, COLORITEM& item);

} // namespace qv
