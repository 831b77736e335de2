#pragma once
// The label's property dialog: its own text page first, then the item pages.

#include "widgets/qt/uml_entity_property_dialog.h"

class CUMLEntityLabelPage;

class CUMLEntityLabelPropertyDialog : public CUMLEntityPropertyDialog {
    Q_OBJECT

public:
    explicit CUMLEntityLabelPropertyDialog(QWidget* parent = nullptr);

    bool CreatePages() override;
    // The canvas dialog's cancel, then the focus back to the canvas.
    void OnCancel() override;

    CUMLEntityLabelPage* GetLabelPage() const { return m_page; }

private:
    CUMLEntityLabelPage* m_page = nullptr;
};
