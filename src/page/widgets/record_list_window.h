#pragma once
// The base of the windows that list a page's records (check messages, the
// element list): one table row per record, each row remembering its record.
//
// The rows follow the page: when an element leaves it (and the page drops
// the element's records) the window marks its rows stale and fills them
// again right after, once for a burst of removals; meanwhile a derived
// window refuses to act on a stale row. After a key in the table the row
// then current is acted on a moment later (the selection has not moved yet
// when the key arrives); a key that takes the focus to another control of
// the window (Tab, Shift+Tab) acts on no row, and the focus stays where it
// went. A row selected through the accessibility bus (by a screen reader)
// is acted on as a click on it. Closing empties the rows; showing a window
// whose rows are stale fills them again. The page must outlive the window.

#include "canvas/entity_removal_observer.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <vector>

class CExportData;
class CUMLEntityContainer;
class QTableWidget;

class CRecordListWindow : public QDialog, public qv::EntityRemovalObserver {
    Q_OBJECT

public:
    // After a key in the list, the row then selected is acted on this much later.
    static constexpr int kKeyFollowMs = 10;

    // page: whose elements the rows act on (may be null: the rows do nothing).
    explicit CRecordListWindow(CUMLEntityContainer* page, QWidget* parent = nullptr);
    ~CRecordListWindow() override;

    // Rebuilds every row from the records (begins with BeginFill).
    virtual void FillList() = 0;
    // What a click on a row, and a key moving the current row, do.
    virtual void OnClickList() = 0;
    // What a double click on a row does.
    virtual void OnDblClickRow() {}

    // Closing with OK or Cancel empties the rows (the records stay).
    void done(int result) override;
    // The page is about to drop an element's records.
    void EntityRemoving(CDiagramEntity* entity) override;

    CUMLEntityContainer* GetPage() const { return m_page; }
    QTableWidget* List() const { return m_list; }
    bool IsKeyTimerActive() const { return m_keyTimer.isActive(); }
    // The record a row was filled from; null for a row that has none.
    CExportData* RowRecord(int row) const;

protected:
    // The window's table: its clicks, double clicks and keys reach the handlers.
    void SetList(QTableWidget* list);
    // The keys go to the list again: its window becomes the active one (a
    // property dialog shown by the row's action took that), then the list
    // takes the focus.
    void FocusList();
    // Whether the records to show are known (FillList can run).
    virtual bool HasRecords() const = 0;
    // Starts a fill: the key timer stops, the rows and their records go, and
    // the rows count as current again.
    void BeginFill();
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    CUMLEntityContainer* m_page;
    QTableWidget* m_list = nullptr;
    QTimer m_keyTimer;
    // The record each row was filled from, by row.
    std::vector<CExportData*> m_rowRecords;
    // The rows do not show the records as they are: not filled yet, emptied
    // by closing, or an element left the page since.
    bool m_stale = true;

private:
    void RefillWhenStale();
    // The handler that runs a row action (click, key, double click) on the
    // current row.
    std::function<void()> RowAction(void (CRecordListWindow::*action)());
};
