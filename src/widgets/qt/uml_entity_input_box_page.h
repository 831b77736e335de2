#pragma once
// The input box's own page: the text shown beside the field (property
// string 0). An edit of the text reports the page edited.

#include "widgets/qt/item_page.h"

class QLineEdit;

class CUMLEntityInputBoxPage : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntityInputBoxPage";
    static constexpr int kTemplateId = 224;
    static constexpr int kTitleId = 22167;

    explicit CUMLEntityInputBoxPage(QWidget* parent = nullptr);

    void Load(const CUMLEntity& widget) override;
    bool Validate() override { return true; }
    // The text through the widget's SetText (which may widen the widget).
    void Store(CUMLEntity& widget) override;

    QLineEdit* TextEdit() const { return m_text; }

private:
    QLineEdit* m_text = nullptr;
};
