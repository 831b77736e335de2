#pragma once
// The input box's property dialog: its text page first, then the item pages.

#include "widgets/qt/canvas_focus_dialog.h"
#include "widgets/qt/uml_entity_property_dialog.h"

class CUMLEntityInputBoxPage;

class CUMLEntityInputBoxPropertyDialog : public CanvasFocusOnCancel<CUMLEntityPropertyDialog> {
    Q_OBJECT

public:
    explicit CUMLEntityInputBoxPropertyDialog(QWidget* parent = nullptr);

    bool CreatePages() override;

    CUMLEntityInputBoxPage* GetInputBoxPage() const { return m_page; }

private:
    CUMLEntityInputBoxPage* m_page = nullptr;
};
