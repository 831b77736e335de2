#pragma once
// The check-message window: the messages the page check produced for a page,
// one row per message, coloured by severity and naming the element it
// concerns. A click on a row selects the element on the page, a double click
// opens its properties at the tab the message concerns, "Go to" also brings it
// to the front and makes it blink, "Clear" deletes every message.
//
// The rows follow the page's message list: whenever an element leaves the page
// (and the page drops its messages) the rows are filled again, and a row whose
// record is no longer in the list does nothing, so no row acts on a deleted
// record or element. Whoever rebuilds the list calls FillList.
//
// Used modeless (the page's own window, kept by its document) or modal (the
// export's warnings). The page must outlive the window.

#include "canvas/entity_removal_observer.h"
#include "page/export_data.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <vector>

class CDiagramEditor;
class CDiagramEntity;
class CExportData;
class CUMLEntityContainer;
class QPushButton;
class QTableWidget;

class COutputDlg : public QDialog, public qv::EntityRemovalObserver {
    Q_OBJECT

public:
    static constexpr int kDialogId = 251;
    static constexpr int kListControl = 298;
    static constexpr int kClearButton = 300;
    static constexpr int kGoToButton = 301;
    static constexpr int kWindowIcon = 252;
    // After a key in the list, the row then selected is acted on this much later.
    static constexpr int kKeyFollowMs = 10;

    // Column headers, severity words and the text of a message about the page.
    static constexpr int kElementColumnText = 22080;
    static constexpr int kKindColumnText = 22084;
    static constexpr int kMessageColumnText = 22085;
    static constexpr int kPageMessageText = 22086;
    static constexpr int kErrorText = 22087;
    static constexpr int kWarningText = 22088;

    // page: whose elements the row actions act on (may be null: the rows do nothing).
    explicit COutputDlg(CUMLEntityContainer* page, QWidget* parent = nullptr);
    ~COutputDlg() override;

    // The messages shown; set by the owner before the window is filled. The
    // window never owns it, but Clear and RemoveEntityItems delete records of it.
    qv::ExportDataList* m_pMessageList = nullptr;

    // The canvas window that shows the page (selection, front, blink, redraw);
    // none: the actions work on the page alone.
    using EditorSource = std::function<CDiagramEditor*()>;
    void SetEditorSource(EditorSource source);

    // Rebuilds every row from the message list.
    void FillList();
    // Deletes the messages about this element, then refills.
    void RemoveEntityItems(CDiagramEntity* entity);

    // Row actions on the list's current row.
    void OnClickList();
    void OnDblClickList();
    void OnGoTo();
    // Deletes every message and redraws the page so the problem markers go.
    void OnClear();

    // Closing with OK or Cancel empties the rows (the messages stay).
    void done(int result) override;

    // The page dropped the messages of an element that leaves it.
    void EntityRemoving(CDiagramEntity* entity) override;

    // Column 0, 1 and 2 of a message's row.
    static QString ElementText(const CExportData& message);
    static QString KindText(int kind);
    // Background and text colour of a row (0x00BBGGRR).
    static std::uint32_t RowBackground(int kind);
    static std::uint32_t RowForeground(int kind);

    QTableWidget* List() const { return m_list; }
    QPushButton* ClearButton() const { return m_clear; }
    QPushButton* GoToButton() const { return m_goTo; }
    bool IsKeyTimerActive() const { return m_keyTimer.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The record of the current row, or null when there is no current row or
    // its record is no longer in the list (the rows are then filled again).
    CExportData* CurrentMessage();
    CDiagramEditor* Editor() const;
    // Makes the element the only selected one on the page and redraws.
    void SelectOnly(CDiagramEntity* entity);
    void RefillWhenStale();

    CUMLEntityContainer* m_page;
    EditorSource m_editorSource;
    QTableWidget* m_list;
    QPushButton* m_clear;
    QPushButton* m_goTo;
    QTimer m_keyTimer;
    // The record each row was filled from, by row.
    std::vector<const CExportData*> m_rowRecords;
    // The rows do not show the list as it is: not filled yet, emptied by
    // closing, or the list changed since.
    bool m_stale = true;
};
