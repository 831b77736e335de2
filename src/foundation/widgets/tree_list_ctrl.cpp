/*
 * Keeps one shared record per top-level row of a QTreeWidget by listening to its model's row
 * signals, and draws, hit-tests and toggles an expand glyph from those records. Rows get a record
 * as they are inserted and lose it just before removal; a model reset drops them all. GlyphRect is
 * the single source of the glyph's position for painting, clicks and repaints. ToggleRow flips a
 * record's flag and then calls the owner's handler.
 */
#include "foundation/widgets/tree_list_ctrl.h"

#include "foundation/debug_assert.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The item data role under which a row's record hangs on its item.
constexpr int kRecordRole = Qt::UserRole + 0x5A17;

using RecordPtr = std::shared_ptr<my_item_data_t>;

RecordPtr record_of(const QTreeWidgetItem* item)
{
    if (item == nullptr)
        return nullptr;
    const QVariant value = item->data(0, kRecordRole);
    // An item with no record, or with another type under the role, gives null.
    return value.canConvert<RecordPtr>() ? value.value<RecordPtr>() : nullptr;
}

// Draws one default glyph: a grey-edged white box holding a minus, with a vertical bar that makes
// it a plus when collapsed.
QPixmap draw_glyph(bool expanded)
{
    const int size = CTreeListCtrlExt::kGlyphSize;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(Qt::white);
    painter.drawRect(3, 3, 9, 9);
    painter.setPen(QColor(30, 30, 30));
    painter.drawLine(5, 7, 10, 7);
    if (!expanded)
        painter.drawLine(7, 5, 7, 10);
    return pixmap;
}

} // namespace

CTreeListCtrlExt::CTreeListCtrlExt(QWidget* parent)
    : QTreeWidget(parent)
{
    // Qt's own branch decorations and expanding are off; the control draws and handles its own
    // glyph instead.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);

    // The model's signals report every insertion and removal, whichever QTreeWidget call made it.
    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, &CTreeListCtrlExt::OnRowsInserted);
    connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CTreeListCtrlExt::OnRowsAboutToBeRemoved);
    // A reset removes rows without rowsAboutToBeRemoved, so the records are dropped all at once
    // instead.
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, &CTreeListCtrlExt::OnModelAboutToBeReset);
}

CTreeListCtrlExt::~CTreeListCtrlExt()
{
    // The base destroys the items after this destructor has run; the records
    // must not be looked for then.
    disconnect(model(), nullptr, this, nullptr);
}

void CTreeListCtrlExt::SetToggleHandler(int glyph_column, ToggleHandler handler, void* user)
{
    // Stored unchecked; GlyphColumnValid is tested at each use, so a column beyond the current
    // count simply shows no glyph.
    m_glyphColumn = glyph_column;
    m_toggleHandler = std::move(handler);
    m_toggleUser = user;
    viewport()->update();
}

std::shared_ptr<my_item_data_t> CTreeListCtrlExt::GetRowData(int row) const
{
    // Any row may be passed, including -1 from indexOfTopLevelItem for an item not in the list.
    if (row < 0 || row >= topLevelItemCount())
        return nullptr;
    return record_of(topLevelItem(row));
}

std::vector<QPixmap> CTreeListCtrlExt::DefaultGlyphImages()
{
    return {draw_glyph(true), draw_glyph(false)};
}

void CTreeListCtrlExt::OnRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    // Records are appended at the end, so after an insertion in the middle, Records() order
    // differs from row order.
    for (int row = first; row <= last; ++row) {
        auto record = std::make_shared<my_item_data_t>();
        m_records.push_back(record);
        // The item is already in place when rowsInserted fires, so it can be found by its row.
        if (QTreeWidgetItem* item = topLevelItem(row))
            item->setData(0, kRecordRole, QVariant::fromValue(record));
    }
}

void CTreeListCtrlExt::OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int row = first; row <= last; ++row) {
        // Found by the pointer stored on the item, not by row index, since record order differs
        // from row order.
        const RecordPtr record = record_of(topLevelItem(row));
        const auto it = std::find(m_records.begin(), m_records.end(), record);
        // A row without a known record asserts and is skipped; the other rows are still handled.
        if (!QV_ASSERT(record != nullptr && it != m_records.end()))
            continue;
        m_records.erase(it);
    }
}

void CTreeListCtrlExt::OnModelAboutToBeReset()
{
    m_records.clear();
}

bool CTreeListCtrlExt::GlyphColumnValid() const
{
    return m_glyphColumn >= 0 && m_glyphColumn < columnCount();
}

QRect CTreeListCtrlExt::GlyphRect(int row) const
{
    if (!GlyphColumnValid())
        return {};
    const RecordPtr record = GetRowData(row);
    if (record == nullptr || record->expandable == 0)
        return {};
    // An invalid cell rectangle gives no glyph.
    const QRect row_rect = visualRect(model()->index(row, m_glyphColumn));
    if (!row_rect.isValid())
        return {};
    // The cell's horizontal extent comes from the header (scroll position
    // included); its right and bottom edges are exclusive.
    const int cell_right = columnViewportPosition(m_glyphColumn) + columnWidth(m_glyphColumn);
    const int row_bottom = row_rect.top() + row_rect.height();
    // A cell at viewport x 100 and 80 wide, in a row with top 40 and height 20, puts the glyph at
    // (164, 44).
    return QRect(cell_right - kGlyphSize, row_bottom - kGlyphSize, kGlyphSize, kGlyphSize);
}

void CTreeListCtrlExt::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    // The base row is painted first so the glyph lies on top; child rows and an image list with
    // fewer than two images add nothing.
    if (index.parent().isValid() || m_imageList.size() < 2)
        return;
    const QRect glyph = GlyphRect(index.row());
    if (glyph.isEmpty())
        return;
    const RecordPtr record = GetRowData(index.row());
    // record is non-null here because GlyphRect was not empty.
    const QPixmap& image = m_imageList[record->expanded != 0 ? 0 : 1];
    painter->drawPixmap(glyph.topLeft(), image);
}

bool CTreeListCtrlExt::ToggleRow(int row)
{
    const RecordPtr record = GetRowData(row);
    if (record == nullptr || record->expandable == 0)
        return false;
    // Taken before the handler runs, since the handler may insert or remove rows.
    const QRect before = GlyphRect(row);
    record->expanded = record->expanded != 0 ? 0 : 1;
    const bool expanded = record->expanded != 0;
    if (m_toggleHandler)
        m_toggleHandler(this, row, expanded, m_toggleUser);
    // Only the glyph's strip over the row's height is repainted; the handler
    // may have moved rows below, which the model repaints by itself.
    if (!before.isEmpty()) {
        const QRect row_rect = visualRect(model()->index(row, 0));
        // The strip covers the full row height at the glyph's x, so the glyph is repainted even in
        // a row taller than it.
        viewport()->update(QRect(before.left(), row_rect.top(), kGlyphSize, row_rect.height()));
    }
    return true;
}

void CTreeListCtrlExt::mousePressEvent(QMouseEvent* event)
{
    // The base runs first, so the press selects the row before it toggles.
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || index.parent().isValid())
        return;
    const int row = index.row();
    const QRect glyph = GlyphRect(row);
    if (glyph.isEmpty())
        return;
    const int dx = point.x() - glyph.left();
    // Only presses within the glyph's 16-pixel horizontal span count.
    if (dx < 0 || dx >= kGlyphSize)
        return;
    const QRect row_rect = visualRect(index);
    // In a row taller than the glyph only its bottom band counts; a press above that only selects.
    if (row_rect.height() > kGlyphSize && point.y() < glyph.top())
        return;
    ToggleRow(row);
}

void CTreeListCtrlExt::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const RecordPtr record =
        current.isValid() && !current.parent().isValid() ? GetRowData(current.row()) : nullptr;
    if (record != nullptr && record->expandable != 0) {
        const int key = event->key();
        // "+" needs Shift on many layouts; the keypad's keys count as well.
        Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (key == Qt::Key_Plus)
            mods &= ~Qt::ShiftModifier;
        const bool expand_key = key == Qt::Key_Right || key == Qt::Key_Plus;
        const bool collapse_key = key == Qt::Key_Left || key == Qt::Key_Minus;
        if (mods == Qt::NoModifier && (expand_key || collapse_key)) {
            // Toggles only when the key asks for the other state: Right on a row with expanded 0
            // expands it, while Right on an expanded row changes nothing.
            if (expand_key == (record->expanded == 0))
                ToggleRow(current.row());
            // Accepted either way, so these keys never reach the base handler on an expandable
            // row.
            event->accept();
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}
