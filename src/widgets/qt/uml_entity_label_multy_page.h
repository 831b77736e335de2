#pragma once
// The multi-text label's own page: its list of texts and values (value list
// 0) with add, edit and remove, and the choice of the text the editor shows:
// the row selected when the dialog is applied. Check messages about the
// value list ("STRINGVALUEARRAY") open this page. The radio button's page is
// the same page on its options.

#include "widgets/qt/own_page_dialog.h"
#include "widgets/qt/value_list_page.h"

class CUMLEntityLabelMultyPage : public idlgCStringValueArray {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntityLabelMultyPage";
    static constexpr int kTitleId = 22178;
    static constexpr bool kCancelFocusesCanvas = true;

    explicit CUMLEntityLabelMultyPage(QWidget* parent = nullptr);

    bool IsPageKey(const std::string& key) const override;
    void Load(const CUMLEntity& widget) override;
    // The list, then property string 0 = the selected row's text (empty with
    // no row selected, so the widget then shows no text).
    void Store(CUMLEntity& widget) override;

protected:
    CUMLEntityLabelMultyPage(std::string key, QWidget* parent);

private:
    bool m_filling = false;
};

using CUMLEntityLabelMultyPropertyDialog = OwnPagePropertyDialog<CUMLEntityLabelMultyPage>;
