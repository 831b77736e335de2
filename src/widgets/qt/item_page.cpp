/*
 * Gives every item page the key match and maps the saving data exchange onto Validate.
 */
#include "widgets/qt/item_page.h"

CItemPage::CItemPage(std::string key, QWidget* parent) : CDiagramPropertyPage(std::move(key), parent) {}

bool CItemPage::IsPageKey(const std::string& key) const
{
    return key == GetPageKey();
}

bool CItemPage::UpdateData(bool save)
{
    return !save || Validate();
}
