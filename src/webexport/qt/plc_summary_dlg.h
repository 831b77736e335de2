#pragma once
// The summary shown at the end of a complete export: one row per PLC number
// with how many bindings of the page's elements point to it, then the
// bindings to other numbers and the elements bound to none. Its button asks
// for the element list; the dialog then closes and the caller shows the list.

#include "page/export_data.h"

#include <QDialog>

class CUMLEntityContainer;
class CXPStyleButtonST;
class QTableWidget;

class CSeznamExportuDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 19015;
    static constexpr int kListControl = 298;
    static constexpr int kCloseButton = 2;
    static constexpr int kShowListButton = 348;
    static constexpr int kWindowIcon = 253;
    static constexpr int kCloseIcon = 249;
    static constexpr int kShowListIcon = 253;
    static constexpr int kCloseTipText = 22091;
    static constexpr int kShowListTipText = 22092;
    static constexpr int kPlcColumnText = 22093;
    static constexpr int kCountColumnText = 22094;

    explicit CSeznamExportuDlg(QWidget* parent = nullptr);
    ~CSeznamExportuDlg() override;

    // The records counted (the page's PLC list); set before the dialog runs.
    const qv::ExportDataList* m_pList = nullptr;

    // Counts and fills the rows.
    void FillList();
    // Button 348: asks for the element list and closes as with OK.
    void OnShowElementList();
    bool ElementListRequested() const { return m_elementListRequested; }

    // Closing empties the rows.
    void done(int result) override;

    QTableWidget* List() const { return m_list; }
    CXPStyleButtonST* CloseButton() const { return m_close; }
    CXPStyleButtonST* ShowListButton() const { return m_showList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* m_list;
    CXPStyleButtonST* m_close;
    CXPStyleButtonST* m_showList;
    bool m_elementListRequested = false;
};

// Runs the summary modally over the page's PLC list (over the page's canvas
// when it has one); its button shows the page's element list afterwards.
void show_plc_summary_dialog(CUMLEntityContainer& page);
