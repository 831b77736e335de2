#pragma once
// The link button's own page: the link action (a letter "A" to "F" with its
// wording), the caption, and for the actions A to C either a target page
// with an extra text or, instead, a variable with its value list (edited in
// the binding dialog on the page's working copies). The actions D to F use
// neither: their controls are disabled and the button keeps the binding and
// list it had. It takes no check message key.
//
// Target pages are stored with every backslash doubled (a pair typed or
// stored stays one pair), so applying again changes nothing.

#include "plc/items/mem_item.h"
#include "plc/items/string_value_array.h"
#include "widgets/qt/item_page.h"
#include "widgets/qt/own_page_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CUMLEntityButtonURLPage : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntityButtonURLPage";
    static constexpr int kTemplateId = 254;
    static constexpr int kTitleId = 22134;
    static constexpr bool kCancelFocusesCanvas = false;

    explicit CUMLEntityButtonURLPage(QWidget* parent = nullptr);

    // Each single backslash doubled; a doubled one stays doubled.
    static std::string DoubledBackslashes(const std::string& path);

    bool IsPageKey(const std::string&) const override { return false; }
    void Load(const CUMLEntity& widget) override;
    bool Validate() override { return true; }
    void Store(CUMLEntity& widget) override;

    // The binding dialog on the working binding and value list; the page is
    // edited when it is confirmed.
    void OnEditBinding();

    QComboBox* LinkList() const { return m_link; }
    QLineEdit* ExtraTextEdit() const { return m_extra; }
    QLineEdit* CaptionEdit() const { return m_caption; }
    QLineEdit* TargetEdit() const { return m_target; }
    QCheckBox* UseVariableCheck() const { return m_useVariable; }
    QPushButton* BindingButton() const { return m_bindingButton; }
    const MEMITEM& WorkingBinding() const { return m_binding; }
    const STRINGVALUEARRAY& WorkingValues() const { return m_values; }

private:
    // The letter of the selected action; the stored one while none is selected.
    std::string SelectedLetter() const;
    // Whether the selected action works with a target page or a variable (A to C).
    bool HasVariablePart() const;
    void UpdateEnabling();

    QComboBox* m_link;
    QLineEdit* m_extra;
    QLineEdit* m_caption;
    QLineEdit* m_target;
    QCheckBox* m_useVariable;
    QPushButton* m_bindingButton;
    std::string m_storedLetter;
    bool m_useVariableStored = false; // the check's state while it is disabled
    MEMITEM m_binding;
    STRINGVALUEARRAY m_values;
};

using CUMLEntityButtonURLPropertyDialog = OwnPagePropertyDialog<CUMLEntityButtonURLPage>;
