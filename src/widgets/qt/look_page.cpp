/*
 * Maps a LOOKITEM's orientation, value, border and fourth-option fields to two radio buttons and
 * three check boxes, each enabled by its own offered flag. SetItem copies the item and sets every
 * control. GetEditedItem starts from that copy and overwrites only the shown settings, so fields
 * without a control pass through. Load and Store read and write the widget's look item with these
 * two.
 */
#include "widgets/qt/look_page.h"

#include "page/uml_entity.h"
#include "widgets/qt/page_texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

enum : int {
    IdHorizontal = 19065,
    IdVertical = 19017,
    IdValue = 19066,
    IdBorder = 19067,
    IdScale = 19068,
};

QString caption(int id)
{
    return qv::page_text(idlgCLook::kTemplateId, id);
}

} // namespace

idlgCLook::idlgCLook(QWidget* parent) : CItemPage(kPageKey, parent)
{
    // The group box caption is looked up by the key "orientation" rather than by a control id.
    auto* orientation = new QGroupBox(qv::page_text(kTemplateId, "orientation"), this);
    m_horizontal = new QRadioButton(caption(IdHorizontal), orientation);
    m_vertical = new QRadioButton(caption(IdVertical), orientation);
    // Button ids 0 and 1 match the orientation values.
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_horizontal, 0);
    radios->addButton(m_vertical, 1);
    auto* orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(m_horizontal);
    orientationLayout->addWidget(m_vertical);
    m_value = new QCheckBox(caption(IdValue), this);
    m_border = new QCheckBox(caption(IdBorder), this);
    m_scale = new QCheckBox(caption(IdScale), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orientation);
    layout->addWidget(m_value);
    layout->addWidget(m_border);
    layout->addWidget(m_scale);
    layout->addStretch(1);
    SetItem(LOOKITEM());
}

void idlgCLook::Load(const CUMLEntity& widget)
{
    SetItem(widget.GetLookItem());
}

void idlgCLook::Store(CUMLEntity& widget)
{
    widget.SetLookItem(GetEditedItem());
}

void idlgCLook::SetItem(const LOOKITEM& item)
{
    m_item = item;
    // Neither radio button checked for an orientation they do not show.
    m_horizontal->group()->setExclusive(false);
    m_horizontal->setChecked(item.orientation == 0);
    m_vertical->setChecked(item.orientation == 1);
    m_horizontal->group()->setExclusive(true);
    m_value->setChecked(item.value_shown != 0);
    m_border->setChecked(item.border_shown != 0);
    // The value is inverted: checked when fourth_option is 0, and GetEditedItem writes 0 back when
    // it is checked.
    m_scale->setChecked(item.fourth_option == 0);
    // A disabled control still holds the item's value, and Store writes it back.
    m_horizontal->setEnabled(item.orientation_offered != 0);
    m_vertical->setEnabled(item.orientation_offered != 0);
    m_value->setEnabled(item.value_offered != 0);
    m_border->setEnabled(item.border_offered != 0);
    m_scale->setEnabled(item.fourth_offered != 0);
}

LOOKITEM idlgCLook::GetEditedItem() const
{
    LOOKITEM item = m_item;
    // With neither button checked, the stored orientation is kept, e.g. 2 stays 2.
    if (m_horizontal->isChecked())
        item.orientation = 0;
    else if (m_vertical->isChecked())
        item.orientation = 1;
    // Nonzero values collapse to 1, e.g. a value_shown of 5 comes back as 1.
    item.value_shown = m_value->isChecked() ? 1 : 0;
    item.border_shown = m_border->isChecked() ? 1 : 0;
    item.fourth_option = m_scale->isChecked() ? 0 : 1;
    return item;
}
