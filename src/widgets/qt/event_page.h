#pragma once
// The event page: whether the widget's fourth binding (its event variable)
// is used, the binding itself (edited in the binding dialog) and its second
// flag. A flag left as it was filled keeps its stored value; a changed one is
// written as 1 or 0. The second flag's check box alone does not count as an
// edit.

#include "plc/items/mem_item.h"
#include "widgets/qt/item_page.h"

class QCheckBox;
class QPushButton;

class idlgCEvent : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "idlgCEvent";
    static constexpr int kTitleId = 22192;
    static constexpr int kTemplateId = 19012;

    explicit idlgCEvent(QWidget* parent = nullptr);

    bool IsPageKey(const std::string&) const override { return false; }

    void Load(const CUMLEntity& widget) override;
    bool Validate() override { return true; }
    void Store(CUMLEntity& widget) override;

    // The event button: the binding dialog on the page's copy of the binding.
    void OnEditBinding();

    QCheckBox* UsedCheck() const { return m_used; }
    QPushButton* BindingButton() const { return m_bindingButton; }
    QCheckBox* SecondFlagCheck() const { return m_secondFlag; }
    // The page's copy of the fourth binding.
    const MEMITEM& GetBinding() const { return m_binding; }

private:
    void UpdateEnabled();

    QCheckBox* m_used = nullptr;
    QPushButton* m_bindingButton = nullptr;
    QCheckBox* m_secondFlag = nullptr;
    MEMITEM m_binding;
};
