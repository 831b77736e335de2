#pragma once
// The value-range page: the minimum and maximum of a slider, spin box,
// progress bar or input box. Each must be a number and the minimum must lie
// below the maximum.

#include "plc/items/min_max.h"
#include "widgets/qt/checked_double.h"
#include "widgets/qt/item_page.h"

class QLineEdit;

class idlgCMinmax : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "MINMAX";
    static constexpr int kTitleId = 22097;
    static constexpr int kTemplateId = 19004;

    explicit idlgCMinmax(QWidget* parent = nullptr);

    void Load(const CUMLEntity& widget) override;
    // Refuses a text that is no number (the number exchange's message) and a
    // minimum not below the maximum (language text 22004, the focus on the
    // maximum).
    bool Validate() override;
    void Store(CUMLEntity& widget) override;

    void SetItem(const MINMAX& item);
    // The range as the page would write it (the validated values).
    MINMAX GetEditedItem() const { return m_edited; }

    QLineEdit* MinimumEdit() const { return m_minimum.Edit(); }
    QLineEdit* MaximumEdit() const { return m_maximum.Edit(); }

private:
    qv::CheckedDouble m_minimum;
    qv::CheckedDouble m_maximum;
    MINMAX m_edited;
};
