/*
 * Builds the colour page from two ColourChoice rows, the background above the text colour, and
 * moves a COLORITEM between them and the widget. SetItem keeps the item as filled, so
 * GetEditedItem starts from that copy and overwrites only the two used flags and the two colours.
 */
#include "widgets/qt/colour_page.h"

#include "foundation/widgets/colour_box.h"
#include "page/uml_entity.h"
#include "widgets/qt/page_texts.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

enum : int {
    IdBackColor = 19026,
    IdForeColor = 19027,
    IdBackUsed = 19054,
    IdForeUsed = 19055,
    IdBackTransparent = 19102,
    IdForeTransparent = 19103,
};

QString caption(int id)
{
    return qv::page_text(idlgCColor::kTemplateId, id);
}

} // namespace

idlgCColor::idlgCColor(QWidget* parent)
    : CItemPage(kPageKey, parent)
    , m_background(this, caption(IdBackUsed), caption(IdBackTransparent))
    , m_foreground(this, caption(IdForeUsed), caption(IdForeTransparent))
{
    auto* grid = new QGridLayout(this);
    m_background.AddToGrid(grid, 0);
    m_foreground.AddToGrid(grid, 1);
    // Column 3, past the three controls, takes the spare width and row 2 the spare height, so both
    // rows stay packed at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    for (qv::ColourChoice* choice : {&m_background, &m_foreground})
        connect(choice->UsedCheck(), &QCheckBox::toggled, this, [choice] { choice->UpdateEnabled(); });
    // A default item gives the controls values before any Load.
    SetItem(COLORITEM());
}

void idlgCColor::Load(const CUMLEntity& widget)
{
    SetItem(*widget.GetColorItem());
}

void idlgCColor::Store(CUMLEntity& widget)
{
    widget.SetColorItem(GetEditedItem());
}

void idlgCColor::SetItem(const COLORITEM& item)
{
    m_item = item;
    qv::fill_colours(m_background, m_foreground, item);
}

COLORITEM idlgCColor::GetEditedItem() const
{
    COLORITEM item = m_item;
    qv::read_colours(m_background, m_foreground, item);
    return item;
}
