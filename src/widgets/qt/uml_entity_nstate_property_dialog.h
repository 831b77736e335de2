#pragma once
// The multi-state image's property dialog: its state page first, then the
// item pages. The state flag shows as the script page's check button; every
// apply writes it with the pages, once they are all accepted.

#include "widgets/qt/canvas_focus_dialog.h"
#include "widgets/qt/uml_entity_property_dialog.h"

class CUMLEntityNStatePage;
class idlgCElemSpecials;

class CUMLEntityNStatePropertyDialog : public CanvasFocusOnCancel<CUMLEntityPropertyDialog> {
    Q_OBJECT

public:
    explicit CUMLEntityNStatePropertyDialog(QWidget* parent = nullptr);

    bool CreatePages() override;
    // The state flag on the check button, then the pages.
    void LoadValues() override;

    CUMLEntityNStatePage* GetStatePage() const { return m_page; }
    idlgCElemSpecials* GetScriptPage() const;

    // The pages, then the state flag.
    bool WriteValues() override;

private:
    CUMLEntityNStatePage* m_page = nullptr;
    int m_filledFlag = 0;
};
