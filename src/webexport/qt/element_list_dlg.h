#pragma once
// The element-list window of a page: one row per record of the page's element
// list (its PLC list), naming the element and the PLC of each of its four
// bindings, coloured by the record's kind. A click on a row selects the
// element on the page, a double click opens its properties, the button
// selects it, brings it to the front and makes it blink.
//
// The rows follow the list: when the page rebuilds the list the rows are
// filled again at once, and when an element leaves the page (and the page
// drops its records) they are filled again right after; until then a row
// does nothing. So no row acts on a record the list no longer holds.
//
// The page's canvas keeps one window for its life (show_element_list_window).
// The page must outlive the window.

#include "page/export_data.h"
#include "page/plc_list_observer.h"
#include "page/widgets/record_list_window.h"

#include <vector>

class CDiagramEntity;
class CUMLEntityContainer;
class CXPStyleButtonST;

class CSeznamDlg : public CRecordListWindow, public qv::PlcListObserver {
    Q_OBJECT

public:
    static constexpr int kDialogId = 19014;
    static constexpr int kListControl = 298;
    static constexpr int kBlinkButton = 301;
    static constexpr int kWindowIcon = 253;
    static constexpr int kBlinkIcon = 254;
    // Column headers (the third column's header is the text "data2").
    static constexpr int kElementColumnText = 22080;
    static constexpr int kVariableColumnText = 22081;
    static constexpr int kVisibilityColumnText = 22082;
    static constexpr int kEventColumnText = 22083;

    // page: whose elements the rows act on (may be null: the rows do nothing).
    explicit CSeznamDlg(CUMLEntityContainer* page, QWidget* parent = nullptr);
    ~CSeznamDlg() override;

    // The records shown (the page's PLC list); set before the first fill.
    qv::ExportDataList* m_pList = nullptr;

    // Rebuilds every row from the list, sorted by the binding-0 column.
    void FillList() override;
    // Deletes the records of the list that name the element, then refills.
    void RemoveEntity(CDiagramEntity* entity);

    // Row actions on the list's current row.
    void OnClickList() override;
    void OnDblclkList();
    void OnDblClickRow() override { OnDblclkList(); }
    void OnButtonBlink();

    // The page rebuilt its list: the rows are filled again at once.
    void PlcListRebuilt() override;

    CXPStyleButtonST* BlinkButton() const { return m_blink; }
    // The record each row shows, by row (for the tests).
    const std::vector<CExportData*>& RowRecords() const { return m_rowRecords; }

protected:
    bool HasRecords() const override { return m_pList != nullptr; }

private:
    // The record of the current row; null when there is none or the rows
    // are stale (they are then filled again).
    CExportData* CurrentRecord();
    void UpdateBlinkButton();

    CXPStyleButtonST* m_blink;
};

// Fills and shows the element-list window of the page's canvas, making it
// on first use (a child of the canvas, so it goes with it). Nothing for a
// page without a canvas.
void show_element_list_window(CUMLEntityContainer& page);
// The canvas's element-list window, or null while none was made.
CSeznamDlg* find_element_list_window(CUMLEntityContainer& page);
