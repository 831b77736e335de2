/*
 * Ties one stored colour value to three controls. Fill splits the value into the box's colour bits
 * and the Transparent check, and GetColor joins them back, so the transparency flag travels
 * through the check rather than the box. UpdateEnabled follows the used check, but the caller must
 * connect it to that check's toggle. fill_colours and read_colours apply a background and a text
 * choice to the matching fields of a COLORITEM.
 */
#include "widgets/qt/colour_choice.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/dialog_text.h"
#include "plc/items/color_item.h"

#include <QCheckBox>
#include <QGridLayout>

namespace qv {

ColourChoice::ColourChoice(QWidget* parent, const QString& usedCaption, const QString& transparentCaption)
    : m_used(new QCheckBox(usedCaption, parent))
    , m_box(new CColorBox(parent))
    , m_transparent(new QCheckBox(transparentCaption, parent))
{
    // Every colour of a page has its own "Transparent": a screen reader tells
    // them apart by the colour they belong to.
    m_box->SetSubject(usedCaption);
    m_transparent->setAccessibleName(QString::fromStdString(
        format_text(dialog_text("accessible names", "choice of").toStdString(),
                    {caption_as_name(usedCaption).toStdString(), caption_as_name(transparentCaption).toStdString()})));
}

void ColourChoice::AddToGrid(QGridLayout* grid, int row, int column) const
{
    grid->addWidget(m_used, row, column);
    grid->addWidget(m_box, row, column + 1);
    grid->addWidget(m_transparent, row, column + 2);
}

void ColourChoice::Fill(std::uint32_t colour, int used)
{
    m_used->setChecked(used != 0);
    // Masking leaves the box only the low 24 bits; e.g. a value with kTransparent set and 0xA07850
    // below it shows 0xA07850 in the box and Transparent checked.
    m_box->SetColor(colour & kColourBits);
    m_transparent->setChecked((colour & kTransparent) != 0);
    // setChecked emits no toggled signal when the state does not change, so the enabled state is
    // refreshed here directly.
    UpdateEnabled();
}

std::uint32_t ColourChoice::GetColor() const
{
    // Any bits the box returns above the colour bits are dropped, so only the colour and the
    // transparency flag come back.
    return (m_box->GetColor() & kColourBits) | (m_transparent->isChecked() ? kTransparent : 0u);
}

int ColourChoice::GetUsed() const
{
    // Any nonzero stored used flag reads back as 1.
    return m_used->isChecked() ? 1 : 0;
}

void ColourChoice::UpdateEnabled()
{
    // Only the used check decides this; a disabled colour keeps its colour and transparency, so
    // unchecking loses nothing.
    m_box->setEnabled(m_used->isChecked());
    m_transparent->setEnabled(m_used->isChecked());
}

void fill_colours(ColourChoice& back, ColourChoice& fore, const COLORITEM& item)
{
    back.Fill(item.back_color, item.back_set);
    fore.Fill(item.fore_color, item.fore_set);
}

void read_colours(const ColourChoice& back, const ColourChoice& fore, COLORITEM& item)
{
    item.back_set = back.GetUsed();
    item.back_color = back.GetColor();
    item.fore_set = fore.GetUsed();
    item.fore_color = fore.GetColor();
}

} // namespace qv
