#pragma once
// The radio button's own page: its options (value list 0, each a text and
// the value it writes) and the option the editor shows as its title, as the
// multi-text label's page edits them. Its own check message key opens it.
// The options' values are asked for with their texts, as on the multi-text
// label's page, so a button gets options with different values.

#include "widgets/qt/uml_entity_label_multy_page.h"

class CUMLEntityRadioButtonPage : public CUMLEntityLabelMultyPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntityRadioButtonPage";

    explicit CUMLEntityRadioButtonPage(QWidget* parent = nullptr);

    bool IsPageKey(const std::string& key) const override;
};

using CUMLEntityRadioButtonPropertyDialog = OwnPagePropertyDialog<CUMLEntityRadioButtonPage>;
