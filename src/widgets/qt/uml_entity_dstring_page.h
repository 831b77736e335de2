#pragma once
// The dynamic string's own page: its maximum length, a whole number from 1
// to 40 (the number exchange's range message otherwise). It takes no check
// message key.

#include "widgets/qt/item_page.h"
#include "widgets/qt/own_page_dialog.h"

class QLineEdit;

class CUMLEntityDStringPage : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntityDStringPage";
    static constexpr int kTemplateId = 19013;
    static constexpr int kTitleId = 22166;
    static constexpr bool kCancelFocusesCanvas = true;

    explicit CUMLEntityDStringPage(QWidget* parent = nullptr);

    bool IsPageKey(const std::string&) const override { return false; }
    void Load(const CUMLEntity& widget) override;
    bool Validate() override;
    // Sets the length (and with it the binding's element count).
    void Store(CUMLEntity& widget) override;
    // The binding page has written the binding: its element count follows
    // the length again.
    void AfterAllStored(CUMLEntity& widget) override;

    QLineEdit* LengthEdit() const { return m_length; }

private:
    QLineEdit* m_length;
    int m_value = 0;
};

using CUMLEntityDStringPropertyDialog = OwnPagePropertyDialog<CUMLEntityDStringPage>;
