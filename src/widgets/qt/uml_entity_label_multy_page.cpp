/*
 * Keeps the multi-text label's page in step with the user's edits. Loading fills the value list
 * without counting the selection changes it causes as edits. Storing writes the list, then the
 * selected row's text as property string 0.
 */
#include "widgets/qt/uml_entity_label_multy_page.h"

#include "foundation/widgets/dialog_text.h"
#include "page/uml_entity.h"
#include "widgets/qt/string_value_array_list_ctrl.h"
#include "widgets/widget_property_strings.h"

CUMLEntityLabelMultyPage::CUMLEntityLabelMultyPage(QWidget* parent) : CUMLEntityLabelMultyPage(kPageKey, parent) {}

CUMLEntityLabelMultyPage::CUMLEntityLabelMultyPage(std::string key, QWidget* parent)
    : idlgCStringValueArray(std::move(key), 0, parent)
{
    // Choosing a row chooses the shown text: an edit of the page.
    connect(ValueList(), &QTreeWidget::itemSelectionChanged, this, [this] {
        // Load sets m_filling, so a selection made while the list is filled does not mark the page
        // modified.
        if (!m_filling)
            SetModified(true);
    });
}

bool CUMLEntityLabelMultyPage::IsPageKey(const std::string& key) const
{
    return key == idlgCStringValueArray::kPageKey;
}

void CUMLEntityLabelMultyPage::Load(const CUMLEntity& widget)
{
    m_filling = true;
    idlgCStringValueArray::Load(widget);
    m_filling = false;
}

void CUMLEntityLabelMultyPage::Store(CUMLEntity& widget)
{
    idlgCStringValueArray::Store(widget);
    WidgetPropertyStrings::SetText(widget, 0, ValueList()->HasSelection() ? ValueList()->GetSelectedText() : "");
}
