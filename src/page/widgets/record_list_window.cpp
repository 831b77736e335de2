#include "page/widgets/record_list_window.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity_container.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QTableWidget>

namespace {

// Whether the list losing the focus for this reason gives the keys to another
// control of its window. Another window becoming active, or a popup menu,
// leaves the list its window's focus: the row a key moved to is still followed.
bool leaves_the_list(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

CRecordListWindow::CRecordListWindow(CUMLEntityContainer* page, QWidget* parent) : QDialog(parent), m_page(page)
{
    m_keyTimer.setSingleShot(true);
    m_keyTimer.setInterval(kKeyFollowMs);
    connect(&m_keyTimer, &QTimer::timeout, this, RowAction(&CRecordListWindow::OnClickList));
    if (m_page != nullptr)
        m_page->AddRemovalObserver(this);
}

CRecordListWindow::~CRecordListWindow()
{
    if (m_page != nullptr)
        m_page->RemoveRemovalObserver(this);
}

void CRecordListWindow::SetList(QTableWidget* list)
{
    m_list = list;
    m_list->installEventFilter(this);
    connect(m_list, &QTableWidget::cellClicked, this, RowAction(&CRecordListWindow::OnClickList));
    connect(m_list, &QTableWidget::cellDoubleClicked, this, RowAction(&CRecordListWindow::OnDblClickRow));
    // A row selected from outside the list's own mouse and keys (a screen
    // reader selecting it through the accessibility bus) is acted on as a
    // click on it. The list's own ways make a row current before they select
    // it; a selection elsewhere leaves the current row behind.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, click = RowAction(&CRecordListWindow::OnClickList)](const QItemSelection& selected) {
                if (selected.isEmpty())
                    return;
                const QModelIndex first = selected.indexes().front();
                if (first.row() == m_list->currentRow())
                    return;
                m_list->setCurrentCell(first.row(), first.column(), QItemSelectionModel::NoUpdate);
                click();
            });
}

std::function<void()> CRecordListWindow::RowAction(void (CRecordListWindow::*action)())
{
    // A property dialog that a row's action shows leaves the keys to the list.
    return [this, action] {
        const CDiagramPropertyDlg::ActivationHold hold;
        (this->*action)();
    };
}

void CRecordListWindow::FocusList()
{
    activateWindow();
    m_list->setFocus();
}

void CRecordListWindow::BeginFill()
{
    m_keyTimer.stop();
    m_list->setRowCount(0);
    m_rowRecords.clear();
    m_stale = false;
}

CExportData* CRecordListWindow::RowRecord(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rowRecords.size())
        return nullptr;
    return m_rowRecords[static_cast<std::size_t>(row)];
}

void CRecordListWindow::EntityRemoving(CDiagramEntity*)
{
    // The page drops the element's records right after this. Refilling once
    // after a burst of removals (a cut of many elements, an undo) is enough.
    if (m_stale)
        return;
    m_stale = true;
    QMetaObject::invokeMethod(this, &CRecordListWindow::RefillWhenStale, Qt::QueuedConnection);
}

void CRecordListWindow::RefillWhenStale()
{
    if (m_stale && HasRecords())
        FillList();
}

void CRecordListWindow::done(int result)
{
    m_keyTimer.stop();
    m_list->setRowCount(0);
    m_rowRecords.clear();
    m_stale = true;
    QDialog::done(result);
}

void CRecordListWindow::showEvent(QShowEvent* event)
{
    RefillWhenStale();
    QDialog::showEvent(event);
}

bool CRecordListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list) {
        if (event->type() == QEvent::KeyPress)
            m_keyTimer.start();
        else if (event->type() == QEvent::FocusOut && leaves_the_list(static_cast<QFocusEvent*>(event)->reason()))
            m_keyTimer.stop();
    }
    return QDialog::eventFilter(watched, event);
}
