#pragma once
// The calendar's property dialog: its own page first, then the item pages
// (binding, position, script). After every successful apply the second
// variable follows the first binding's address; OK also applies the size
// limits of the mode.

#include "widgets/qt/uml_entity_property_dialog.h"

class CUMLEntityKalendarPage;

class CUMLEntityKalendarPropertyDialog : public CUMLEntityPropertyDialog {
    Q_OBJECT

public:
    explicit CUMLEntityKalendarPropertyDialog(QWidget* parent = nullptr);

    bool CreatePages() override;
    bool WriteValues() override;

    CUMLEntityKalendarPage* GetKalendarPage() const { return m_page; }

protected:
    void OnOkApplied() override;

private:
    CUMLEntityKalendarPage* m_page = nullptr;
};
