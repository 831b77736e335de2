#pragma once
// The position page: a widget's rectangle (left, top, width, height), its
// identifier (the POSITION text under which it is exported) and the mode of
// its third binding, whose variable the binding button edits in mode 1.
//
// The numbers must be unsigned integers. The identifier may hold only ASCII
// letters, digits, "-", "_" and "@" (it may be empty). Setting the rectangle
// goes through the widget's own SetRect, so its minimum size applies.

#include "plc/items/mem_item.h"
#include "widgets/qt/item_page.h"

#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

class idlgCPosition : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "idlgCPosition";
    static constexpr int kTitleId = 22193;
    static constexpr int kTemplateId = 19011;

    explicit idlgCPosition(QWidget* parent = nullptr);

    // Check messages never name this page.
    bool IsPageKey(const std::string&) const override { return false; }

    void Load(const CUMLEntity& widget) override;
    // Refuses a number that is no unsigned integer (the number exchange's
    // message) and an identifier with another character (language text 22067
    // and the allowed set, the focus on the identifier). An accepted
    // identifier that differs from the one filled counts as an edit.
    bool Validate() override;
    void Store(CUMLEntity& widget) override;

    // Position of the first character an identifier may not hold, or npos.
    static std::string::size_type FindInvalidNameChar(const std::string& name);

    // The binding button: the binding dialog on the page's copy of the third
    // binding.
    void OnEditBinding();

    // ---- controls, for tests and the screen gallery
    QLineEdit* LeftEdit() const { return m_left; }
    QLineEdit* TopEdit() const { return m_top; }
    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* HeightEdit() const { return m_height; }
    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* ModeList() const { return m_modeList; }
    QPushButton* BindingButton() const { return m_bindingButton; }
    // The page's copy of the third binding.
    const MEMITEM& GetBinding() const { return m_binding; }

private:
    void UpdateBindingButton();

    QLineEdit* m_left = nullptr;
    QLineEdit* m_top = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_modeList = nullptr;
    QPushButton* m_bindingButton = nullptr;

    MEMITEM m_binding;     // the third binding, as filled and edited
    std::string m_userName; // the POSITION text, as filled or last accepted
    int m_mode = 0;         // the mode as filled
    // Validated values.
    std::uint32_t m_values[4] = {};
    int m_editedMode = 0;
};
