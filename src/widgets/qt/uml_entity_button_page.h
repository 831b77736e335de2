#pragma once
// The push button's own page: the on text and value, the off text and value,
// and the mode (A: on and off value; B: on value only). In mode B the off
// value and its caption are disabled but kept and still written; the note on
// mode B is enabled only then. It takes no check message key.

#include "widgets/qt/checked_double.h"
#include "widgets/qt/item_page.h"
#include "widgets/qt/own_page_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

class CUMLEntityButtonPage : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntityButtonPage";
    static constexpr int kTemplateId = 221;
    static constexpr int kTitleId = 22134;
    static constexpr bool kCancelFocusesCanvas = false;

    explicit CUMLEntityButtonPage(QWidget* parent = nullptr);

    bool IsPageKey(const std::string&) const override { return false; }
    void Load(const CUMLEntity& widget) override;
    bool Validate() override;
    // Writes the on state, the off state and the mode.
    void Store(CUMLEntity& widget) override;

    QLineEdit* OnTextEdit() const { return m_onText; }
    QLineEdit* OnValueEdit() const { return m_onValue.Edit(); }
    QLineEdit* OffTextEdit() const { return m_offText; }
    QLineEdit* OffValueEdit() const { return m_offValue.Edit(); }
    QComboBox* ModeList() const { return m_mode; }

private:
    void UpdateEnabling();

    QLineEdit* m_onText;
    qv::CheckedDouble m_onValue;
    QLineEdit* m_offText;
    qv::CheckedDouble m_offValue;
    QComboBox* m_mode;
    QLabel* m_offValueCaption;
    QLabel* m_modeBNote;
    float m_on = 0.0f;
    float m_off = 0.0f;
};

using CUMLEntityButtonPropertyDialog = OwnPagePropertyDialog<CUMLEntityButtonPage>;
