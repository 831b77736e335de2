#pragma once
// The label's own page: its text and whether the web page adds the current
// date and time behind it. It takes no check message key.

#include "widgets/qt/item_page.h"

class QCheckBox;
class QLineEdit;

class CUMLEntityLabelPage : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntityLabelPage";
    static constexpr bool kCancelFocusesCanvas = true;
    // "Text", from the bundle.
    static QString Title();

    explicit CUMLEntityLabelPage(QWidget* parent = nullptr);

    bool IsPageKey(const std::string& key) const override;
    void Load(const CUMLEntity& widget) override;
    bool Validate() override { return true; }
    // Writes the text, the time flag and the date flag, in this order (the
    // label's string list then holds text, date and time).
    void Store(CUMLEntity& widget) override;

    QLineEdit* TextEdit() const { return m_text; }
    QCheckBox* ShowTimeCheck() const { return m_showTime; }
    QCheckBox* ShowDateCheck() const { return m_showDate; }

private:
    QLineEdit* m_text = nullptr;
    QCheckBox* m_showTime = nullptr;
    QCheckBox* m_showDate = nullptr;
};
