#pragma once
// The spin's own page: the text and the step value of its plus half (entry 0
// of value list 0) and of its minus half (entry 1). A value that is no
// number is refused by the number exchange. It takes its own class name as
// check message key.

#include "widgets/qt/checked_double.h"
#include "widgets/qt/item_page.h"
#include "widgets/qt/own_page_dialog.h"

class QLineEdit;

class CUMLEntitySpinPage : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntitySpinPage";
    static constexpr int kTemplateId = 247;
    static constexpr int kTitleId = 22209;
    static constexpr bool kCancelFocusesCanvas = true;

    explicit CUMLEntitySpinPage(QWidget* parent = nullptr);

    // Missing steps show the spin's title and 0.
    void Load(const CUMLEntity& widget) override;
    bool Validate() override;
    // Writes both steps, growing the list.
    void Store(CUMLEntity& widget) override;

    QLineEdit* PlusTextEdit() const { return m_plusText; }
    QLineEdit* PlusValueEdit() const { return m_plusValue.Edit(); }
    QLineEdit* MinusTextEdit() const { return m_minusText; }
    QLineEdit* MinusValueEdit() const { return m_minusValue.Edit(); }

private:
    QLineEdit* m_plusText;
    qv::CheckedDouble m_plusValue;
    QLineEdit* m_minusText;
    qv::CheckedDouble m_minusValue;
    float m_plus = 0.0f;
    float m_minus = 0.0f;
};

using CUMLEntitySpinPropertyDialog = OwnPagePropertyDialog<CUMLEntitySpinPage>;
