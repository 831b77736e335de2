/*
 * Implements the shared text-and-value list: m_list is the data, Refill rebuilds every row from it
 * and UpdateRow rewrites one row's two cells. Editing the selected entry changes m_list and then
 * only that row; removing and sorting change m_list and then refill. The selection signal copies
 * the selected row into m_list.selected, except while m_refilling is set, so the row deletions and
 * restored selection of a refill cannot overwrite the stored index. Subclasses supply CheckValues
 * and reach the list through List().
 */
#include "widgets/qt/state_list_ctrl.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "widgets/qt/state_list_texts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr int kValueColumnWidth = 80;
// FitTextColumn gives the text column the viewport width less this margin; a 400-pixel viewport
// gives a 316-pixel text column.
constexpr int kTextColumnMargin = 84;
constexpr int kTextRepeatedValue = 22030;

// Shows the text column as it fits the column's width.
class EntryTextDelegate : public QStyledItemDelegate {
public:
    explicit EntryTextDelegate(QTreeWidget* view) : QStyledItemDelegate(view), m_view(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The cut is computed at paint time from column 0's current width; the view's ElideNone
        // keeps Qt from eliding the result a second time.
        option->text = qv::shown_entry_text(index.data().toString(), m_view->columnWidth(0), option->fontMetrics);
    }

private:
    QTreeWidget* m_view;
};

} // namespace

CStateListCtrl::CStateListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    // Only column 0 gets the cutting delegate; column 1 shows the value text that UpdateRow sets.
    setItemDelegateForColumn(0, new EntryTextDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_refilling)
            m_list.selected = SelectedRow();
    });
}

void CStateListCtrl::SetupColumns(const QString& textHeading, const QString& valueHeading)
{
    setColumnCount(2);
    setHeaderLabels({textHeading, valueHeading});
    headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    headerItem()->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
    setColumnWidth(1, kValueColumnWidth);
    FitTextColumn();
}

void CStateListCtrl::Refill()
{
    m_refilling = true;
    // Rows only: clear() would take the column headings too.
    while (topLevelItemCount() > 0)
        delete takeTopLevelItem(topLevelItemCount() - 1);
    // Rows and entries share indices from here on, which SelectedRow, UpdateRow and the setters
    // rely on.
    for (int row = 0; row < m_list.GetSize(); ++row) {
        auto* item = new QTreeWidgetItem(this);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
        UpdateRow(row);
    }
    // A stored index that no longer names a row is reset to -1; with restoring off,
    // m_list.selected is left as it was and no row is selected.
    if (m_list.selected != -1 && m_restoresSelection) {
        if (m_list.HasIndex(m_list.selected))
            SelectRow(m_list.selected);
        else
            m_list.selected = -1;
    }
    m_refilling = false;
}

STRINGVALUEARRAY CStateListCtrl::GetList() const
{
    STRINGVALUEARRAY list = m_list;
    // Taken from the view rather than m_list.selected, so it matches what the user sees even after
    // a refill that selected nothing.
    list.selected = SelectedRow();
    return list;
}

int CStateListCtrl::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // SingleSelection allows at most one item, so the first selected item is the selected row.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

std::string CStateListCtrl::GetSelectedText() const
{
    const int row = SelectedRow();
    return row >= 0 ? m_list.GetText(row) : std::string();
}

float CStateListCtrl::GetSelectedValue() const
{
    const int row = SelectedRow();
    return row >= 0 ? m_list.GetValue(row) : 0.0f;
}

void CStateListCtrl::SetSelectedText(const std::string& text)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The row from the view indexes the entry directly; only that row's cells are rewritten,
    // without a refill.
    m_list.entries[static_cast<std::size_t>(row)].text = text;
    UpdateRow(row);
}

void CStateListCtrl::SetSelectedValue(float value)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_list.entries[static_cast<std::size_t>(row)].value = value;
    UpdateRow(row);
}

void CStateListCtrl::SelectRow(int row)
{
    // A negative or too-large row finds no item, so it clears the selection instead.
    if (QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr)
        setCurrentItem(item);
    else
        clearSelection();
}

bool CStateListCtrl::RemoveSelected()
{
    const int row = SelectedRow();
    if (row < 0)
        return false;
    m_list.RemoveAt(row);
    Refill();
    return true;
}

QString CStateListCtrl::ShownText(int row, int column) const
{
    // A row outside the list shows an empty text.
    if (!m_list.HasIndex(row))
        return {};
    if (column == 1)
        return qv::shown_value_text(m_list.GetValue(row));
    // Column 0 is cut the same way the delegate cuts it, using the widget's own font metrics.
    return qv::shown_entry_text(QString::fromStdString(m_list.GetText(row)), columnWidth(0), fontMetrics());
}

void CStateListCtrl::SortRows(int column, int direction)
{
    // Indices are sorted instead of entries so the selected entry's new row can be found: values
    // 3, 1, 2 with row 0 selected sort to order 1, 2, 0, making row 2 the selected one.
    std::vector<int> order(m_list.entries.size());
    std::iota(order.begin(), order.end(), 0);
    const auto& entries = m_list.entries;
    // With direction -1, a positive comparison counts as less, giving descending order;
    // stable_sort keeps equal entries in their current order either way.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result = column == 0 ? qv::compare_entry_texts(entries[a].text, entries[b].text)
                                       : qv::compare_entry_values(entries[a].value, entries[b].value);
        return result * direction < 0;
    });
    std::vector<STRINGVALUEARRAY::STATE_ITEM> sorted;
    sorted.reserve(order.size());
    int selected = -1;
    const int selectedRow = SelectedRow();
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(entries[static_cast<std::size_t>(order[i])]);
        if (order[i] == selectedRow)
            selected = static_cast<int>(i);
    }
    m_list.entries = std::move(sorted);
    // Stored so that Refill selects the moved entry when this control restores selections.
    m_list.selected = selected;
    Refill();
    // The user's row stays selected also where a refill restores none.
    if (!m_restoresSelection && selected >= 0)
        SelectRow(selected);
}

void CStateListCtrl::ReportRepeatedValue()
{
    qv::message_box(lang_text(kTextRepeatedValue), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
}

void CStateListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Insert, Delete and Enter become requests and are consumed; every other key keeps the tree's
    // own handling, such as arrow navigation.
    switch (event->key()) {
    case Qt::Key_Insert:
        emit addRequested();
        break;
    case Qt::Key_Delete:
        emit removeRequested();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit editRequested();
        break;
    default:
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CStateListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    // Emitted for any double click, also on empty space, so the receiver has to check
    // HasSelection.
    emit editRequested();
}

void CStateListCtrl::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // The delegate reads the column width when painting, so refitting here also re-cuts the shown
    // texts.
    FitTextColumn();
}

void CStateListCtrl::UpdateRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    // Nothing happens for a row that has no item or no entry, such as a row asked for before
    // Refill.
    if (item == nullptr || !m_list.HasIndex(row))
        return;
    item->setText(0, QString::fromStdString(m_list.GetText(row)));
    item->setText(1, qv::shown_value_text(m_list.GetValue(row)));
}

void CStateListCtrl::FitTextColumn()
{
    // A viewport narrower than the margin gives a zero width rather than a negative one.
    setColumnWidth(0, std::max(0, viewport()->width() - kTextColumnMargin));
}
