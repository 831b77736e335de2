#pragma once
// The calendar's own page: whether the second variable and the two value
// lists are used (each with a button that edits it in the binding dialog),
// three further flags, the mode and the text. The page works on copies of
// the second binding, its display format and range and the two lists; they
// reach the widget when the dialog is applied. Every edit, also in the
// binding dialogs, reports the page edited, so nothing is lost on moving away.

#include "plc/items/mem_item.h"
#include "plc/items/min_max.h"
#include "plc/items/show_format.h"
#include "plc/items/string_value_array.h"
#include "widgets/qt/item_page.h"

#include <functional>

class CSingleDlgMEMITEM;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CUMLEntityKalendarPage : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntityKalendarPage";
    static constexpr int kTemplateId = 255;
    static constexpr int kTitleId = 22169;

    explicit CUMLEntityKalendarPage(QWidget* parent = nullptr);

    // Also the value lists' key "STRINGVALUEARRAY".
    bool IsPageKey(const std::string& key) const override;
    void Load(const CUMLEntity& widget) override;
    bool Validate() override { return true; }
    // The copies into the second binding, format, range and lists, then the
    // use flags, flags 3, 5 and 6, the text and the mode, in this order.
    void Store(CUMLEntity& widget) override;

    // The three edit buttons (the modal binding dialog on a copy).
    void OnEditBinding();
    void OnEditValueList();
    void OnEditTextList();

    QCheckBox* UseBindingCheck() const { return m_useBinding; }
    QCheckBox* UseValueList1Check() const { return m_useList1; }
    QCheckBox* UseValueList2Check() const { return m_useList2; }
    QCheckBox* Flag3Check() const { return m_flag3; }
    QCheckBox* Flag5Check() const { return m_flag5; }
    QCheckBox* Flag6Check() const { return m_flag6; }
    QComboBox* ModeCombo() const { return m_mode; }
    QLineEdit* TextEdit() const { return m_text; }
    QPushButton* BindingButton() const { return m_bindingButton; }
    QPushButton* ValueListButton() const { return m_list1Button; }
    QPushButton* TextListButton() const { return m_list2Button; }

    const MEMITEM& WorkingBinding() const { return m_binding; }
    const STRINGVALUEARRAY& WorkingValueList() const { return m_list1; }
    const STRINGVALUEARRAY& WorkingTextList() const { return m_list2; }

private:
    // The binding dialog captioned with the language text on the items the
    // function hands it; its OK reports the page edited.
    void RunBindingDialog(int captionId, const std::function<void(CSingleDlgMEMITEM&)>& items);
    // Each button enabled while its check is set; flag 6 unless mode B, flag
    // 5 unless mode A.
    void UpdateEnabling();

    QCheckBox* m_useBinding = nullptr;
    QCheckBox* m_useList1 = nullptr;
    QCheckBox* m_useList2 = nullptr;
    QCheckBox* m_flag3 = nullptr;
    QCheckBox* m_flag5 = nullptr;
    QCheckBox* m_flag6 = nullptr;
    QComboBox* m_mode = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_bindingButton = nullptr;
    QPushButton* m_list1Button = nullptr;
    QPushButton* m_list2Button = nullptr;

    MEMITEM m_binding;
    SHOWFORMAT m_format;
    MINMAX m_range;
    STRINGVALUEARRAY m_list1;
    STRINGVALUEARRAY m_list2;
};
