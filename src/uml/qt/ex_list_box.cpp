/*
 * Wraps QListWidget with index-based calls in the manner of a classic list box, keeps one pointer
 * per entry as an integer under kItemDataRole, and adds its own left-button reordering: a press
 * remembers the selected row, mouse moves drag the selection along, and the release moves that
 * item to the selected row and signals. A delegate draws the TAB columns, asking TabStopWidth for
 * the spacing.
 */
#include "uml/qt/ex_list_box.h"

#include "uml/qt/tab_column_delegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

CExListBox::CExListBox(QWidget* parent) : QListWidget(parent)
{
    // GetCurSel reads only the first selected item, and the drag code assumes at most one selected
    // row.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own drag stays off; the mouse overrides below do the reordering.
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // The tab stops follow the width, so the entries are laid out anew on a resize.
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new CTabColumnDelegate([this] { return TabStopWidth(); }, this));
}

int CExListBox::AddString(const QString& text)
{
    addItem(text);
    return count() - 1;
}

int CExListBox::InsertString(int index, const QString& text)
{
    // Example: with 3 entries, index 3, -1 or 7 all insert at 3, and 3 is returned.
    const int at = index >= 0 && index <= count() ? index : count();
    insertItem(at, text);
    return at;
}

void CExListBox::DeleteString(int index)
{
    // takeItem hands the item back to the caller, so it is deleted here.
    if (index >= 0 && index < count())
        delete takeItem(index);
}

QString CExListBox::GetText(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry != nullptr ? entry->text() : QString();
}

int CExListBox::GetCurSel() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void CExListBox::SetCurSel(int index)
{
    if (index >= 0 && index < count()) {
        // ClearAndSelect drops any earlier selection, so exactly one row stays selected.
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        return;
    }
    clearSelection();
    setCurrentItem(nullptr);
}

void* CExListBox::GetItemDataPtr(int index) const
{
    const QListWidgetItem* entry = item(index);
    // The pointer makes a round trip through quintptr; an entry with no data set gives 0, that is
    // null.
    return entry != nullptr ? reinterpret_cast<void*>(entry->data(kItemDataRole).value<quintptr>()) : nullptr;
}

void CExListBox::SetItemDataPtr(int index, void* pointer)
{
    if (QListWidgetItem* entry = item(index))
        entry->setData(kItemDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(pointer)));
}

int CExListBox::TabStopWidth() const
{
    // Example: a viewport 300 pixels wide puts tab stops every 150; the floor of 1 keeps a
    // collapsed view from giving a zero distance.
    return std::max(1, viewport()->width() / 2);
}

void CExListBox::mousePressEvent(QMouseEvent* event)
{
    // The base class selects first, so GetCurSel already sees the pressed row.
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Only a list of two entries or more drags, and only from a selected entry.
    const int selected = GetCurSel();
    if (count() > 1 && selected >= 0)
        m_dragIndex = selected;
}

void CExListBox::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    if (m_dragIndex < 0)
        return;
    // The selection follows the mouse while the button is held.
    const QModelIndex under = indexAt(event->position().toPoint());
    // Below the last entry indexAt is invalid and the selection stays where it was.
    if (under.isValid() && under.row() != GetCurSel())
        SetCurSel(under.row());
    viewport()->setCursor(Qt::SizeVerCursor);
}

void CExListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons neither end a drag nor emit moved.
    if (event->button() != Qt::LeftButton) {
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_dragIndex >= 0)
        viewport()->unsetCursor();
    QListWidget::mouseReleaseEvent(event);
    const int target = GetCurSel();
    if (m_dragIndex >= 0 && target >= 0 && target != m_dragIndex) {
        // The entry itself moves, so its text and item data stay together.
        QListWidgetItem* entry = takeItem(m_dragIndex);
        insertItem(target, entry);
        SetCurSel(target);
        emit entryDragged();
    }
    m_dragIndex = -1;
    // Emitted after every left release, with or without a move.
    emit moved();
}

void CExListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    emit listDoubleClicked();
}

void CExListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        // Accepted here, so the base class never handles Delete.
        emit deletePressed();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
