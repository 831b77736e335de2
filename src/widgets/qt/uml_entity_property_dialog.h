#pragma once
// The tabbed property dialog of every page widget: the item pages its widget's
// items ask for, in a fixed order (binding, display format, range, colours,
// colours by range, font, look, event when the fourth binding is used, then
// always position and script), after the widget's own page when it has one.
// Tabs that the page's check messages name carry the warning mark.
//
// Apply and OK commit all or nothing: every page checks its controls first,
// then the binding's display format is checked against its variable, and
// only when everything is accepted do the pages the user edited write into
// the widget, whose minimum size then follows its font and look. A page left
// alone writes nothing.

#include "canvas/widgets/diagram_property_dlg.h"

#include <string>
#include <vector>

class CItemPage;
class CTabCtrlSSL;
class CUMLEntity;
class idlgCFixRegisterList;

class CUMLEntityPropertyDialog : public CDiagramPropertyDlg {
    Q_OBJECT

public:
    explicit CUMLEntityPropertyDialog(QWidget* parent = nullptr);
    CUMLEntityPropertyDialog(unsigned templateId, QWidget* parent);
    ~CUMLEntityPropertyDialog() override;

    // Adds the item pages the widget asks for (a dialog with a page of its
    // own adds that first, through AddItemPage, and then calls this).
    bool CreatePages() override;
    // Fills every page from the widget, then marks the tabs of check messages.
    void LoadValues() override;
    // Validates every page and the display format, then writes the pages
    // the user edited.
    bool WriteValues() override;
    // Applies; when accepted, runs OnOkApplied (the two one undo step),
    // hides the dialog and gives the canvas the focus.
    void OnOK() override;
    void SelectPage(const std::string& pageKey) override;

    // The first tab whose page takes the check message key; -1 when none.
    int FindPage(const std::string& pageKey) const;
    // Marks the tabs named by the check messages about this widget; with no
    // check message on the page, every mark is removed.
    void MarkMessagePages();

    CUMLEntity* GetWidget() const;
    CTabCtrlSSL* GetTabs() const;
    CItemPage* GetItemPage(int index) const;
    // The page of that key, null when the dialog has none.
    CItemPage* FindItemPage(const std::string& pageKey) const;

protected:
    // What OK writes beyond the pages, run only after the apply succeeded
    // and wrote an edit (the Apply button does not run it); nothing here.
    virtual void OnOkApplied() {}

    // Adds a page as the next tab.
    int AddItemPage(CItemPage* page, const QString& title);

private:
    // The binding's display format against the size of its variable.
    bool CheckDisplayFormat();

    std::vector<CItemPage*> m_pages; // in tab order
    idlgCFixRegisterList* m_binding = nullptr;
};
