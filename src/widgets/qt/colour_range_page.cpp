/*
 * Builds the colour-by-range page from two Range groups, each a limit field over a background and
 * a text ColourChoice, and moves a COLORMINMAX between them and the widget. GetEditedItem reads
 * the colours straight from the controls. The limits reach m_item only through Validate, so Store
 * writes the limits as last validated. The dialog calls Store only after validation, so those
 * limits match the fields.
 */
#include "widgets/qt/colour_range_page.h"

#include "foundation/widgets/colour_box.h"
#include "page/uml_entity.h"
#include "widgets/qt/page_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Control ids: limit field, background used, background colour box,
// background transparent, text used, text colour box, text transparent.
enum : int {
    IdFirstLimit = 19042,
    IdFirstBackUsed = 19043,
    IdFirstBackTransparent = 19053,
    IdFirstForeUsed = 19050,
    IdFirstForeTransparent = 19054,
    IdSecondLimit = 19046,
    IdSecondBackUsed = 19047,
    IdSecondBackTransparent = 19051,
    IdSecondForeUsed = 19055,
    IdSecondForeTransparent = 19052,
};

QString caption(int id)
{
    return qv::page_text(idlgCColorMinMax::kTemplateId, id);
}

} // namespace

idlgCColorMinMax::Range::Range(QWidget* parent, const QString& title, int limitId, int backUsedId,
                               int backTransparentId, int foreUsedId, int foreTransparentId)
    : group(new QGroupBox(title, parent))
    , limit(new QLineEdit(group))
    , back(group, caption(backUsedId), caption(backTransparentId))
    , fore(group, caption(foreUsedId), caption(foreTransparentId))
{
    auto* grid = new QGridLayout(group);
    auto* limitLabel = new QLabel(caption(limitId), group);
    // The label becomes the limit field's buddy, so its mnemonic moves the focus to the field.
    limitLabel->setBuddy(limit.Edit());
    grid->addWidget(limitLabel, 0, 0);
    grid->addWidget(limit.Edit(), 0, 1, 1, 2);
    back.AddToGrid(grid, 1);
    fore.AddToGrid(grid, 2);
    grid->setColumnStretch(3, 1);
}

void idlgCColorMinMax::Range::Fill(const COLORITEM& colours, double value)
{
    limit.Fill(value);
    qv::fill_colours(back, fore, colours);
    // fill_colours already refreshed each choice; this call also sets the limit field, whose state
    // depends on both choices.
    UpdateEnabled();
}

void idlgCColorMinMax::Range::UpdateEnabled()
{
    back.UpdateEnabled();
    fore.UpdateEnabled();
    // E.g. an unused background with a used text colour keeps the limit enabled; only two unused
    // colours disable it.
    limit.Edit()->setEnabled(back.GetUsed() != 0 || fore.GetUsed() != 0);
}

idlgCColorMinMax::idlgCColorMinMax(QWidget* parent)
    : CItemPage(kPageKey, parent)
    , m_first(this, qv::page_text(kTemplateId, "first"), IdFirstLimit, IdFirstBackUsed, IdFirstBackTransparent,
              IdFirstForeUsed, IdFirstForeTransparent)
    , m_second(this, qv::page_text(kTemplateId, "second"), IdSecondLimit, IdSecondBackUsed,
               IdSecondBackTransparent, IdSecondForeUsed, IdSecondForeTransparent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_first.group);
    layout->addWidget(m_second.group);
    layout->addStretch(1);
    for (Range* range : {&m_first, &m_second}) {
        for (qv::ColourChoice* choice : {&range->back, &range->fore})
            connect(choice->UsedCheck(), &QCheckBox::toggled, this, [range] { range->UpdateEnabled(); });
    }
    SetItem(COLORMINMAX());
}

void idlgCColorMinMax::Load(const CUMLEntity& widget)
{
    SetItem(*widget.GetColorMinMax());
}

void idlgCColorMinMax::SetItem(const COLORMINMAX& item)
{
    m_item = item;
    m_first.Fill(item.first, item.first_limit);
    m_second.Fill(item.second, item.second_limit);
}

bool idlgCColorMinMax::Validate()
{
    // Both limits must read before either is kept; the first refused field stops the check, the
    // second is not read, and m_item keeps its old limits.
    qv::CDataExchange dx(true);
    double first = 0.0;
    double second = 0.0;
    if (!m_first.limit.Read(dx, first) || !m_second.limit.Read(dx, second))
        return false;
    m_item.first_limit = first;
    m_item.second_limit = second;
    return true;
}

COLORMINMAX idlgCColorMinMax::GetEditedItem() const
{
    COLORMINMAX item = m_item;
    qv::read_colours(m_first.back, m_first.fore, item.first);
    qv::read_colours(m_second.back, m_second.fore, item.second);
    return item;
}

void idlgCColorMinMax::Store(CUMLEntity& widget)
{
    widget.SetColorMinMax(GetEditedItem());
}
