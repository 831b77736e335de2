#include "widgets/qt/uml_entity_radio_button_page.h"

CUMLEntityRadioButtonPage::CUMLEntityRadioButtonPage(QWidget* parent) : CUMLEntityLabelMultyPage(kPageKey, parent) {}

bool CUMLEntityRadioButtonPage::IsPageKey(const std::string& key) const
{
    return key == kPageKey;
}
