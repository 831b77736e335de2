#pragma once
// A multi-column list shown as a flat tree. The rows are plain top-level rows
// of a QTreeWidget; the owner inserts and deletes them. Each row carries a
// record of its own (my_item_data_t) saying whether it can be expanded and
// whether it is; one column (the glyph column) shows a 16 x 16 expand/collapse
// glyph at the bottom-right of its cell. A click on the glyph, or the keyboard
// (below), toggles the row and calls the owner's toggle handler, which inserts
// the child rows below it or deletes them. The control knows nothing of what
// the rows mean.
//
// Records are kept in step with every insertion and deletion of top-level rows,
// whoever makes it (addTopLevelItem, insertTopLevelItem(s), takeTopLevelItem,
// deleting an item, clear()). A new row's record starts zeroed: no owner data,
// not expandable, not expanded. Rows below top-level rows are not used.
//
// Keyboard on the current row, when it is expandable:
//   Right or "+" on a collapsed row expands it;
//   Left or "-" on an expanded row collapses it;
//   Right on an expanded row and Left on a collapsed one do nothing else.
// On a row that is not expandable the keys keep their usual meaning.
//
// Mouse: a press on the glyph (the 16 pixels from its left edge; for a row
// taller than 16 pixels only its bottom 16 pixels) toggles the row after the
// usual selection. A double click does not toggle a second time.
//
// Typical use:
//   CTreeListCtrlExt list;
//   list.setColumnCount(3);
//   list.SetGlyphImages(CTreeListCtrlExt::DefaultGlyphImages());
//   list.SetToggleHandler(2, &on_toggle, this);
//   auto* item = new QTreeWidgetItem(QStringList{...});
//   list.addTopLevelItem(item);
//   list.GetRowData(list.indexOfTopLevelItem(item))->expandable = 1;

#include <QPixmap>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The control's record of one row.
struct my_item_data_t {
    void* data = nullptr;       // the owner's pointer for the row (not owned)
    std::int32_t expandable = 0; // non-zero: the row shows the glyph
    std::int32_t expanded = 0;   // toggled by the glyph
};

class CTreeListCtrlExt : public QTreeWidget {
    Q_OBJECT
public:
    // Called after a row was toggled, with the list, the row index, the row's
    // new expanded flag and the user value given with the handler.
    using ToggleHandler = std::function<void(CTreeListCtrlExt* list, int row, bool expanded, void* user)>;

    static constexpr int kGlyphSize = 16;

    explicit CTreeListCtrlExt(QWidget* parent = nullptr);
    ~CTreeListCtrlExt() override;

    // The glyph column (-1: no glyph), the handler (may be empty) and its user value.
    void SetToggleHandler(int glyph_column, ToggleHandler handler, void* user);
    int GlyphColumn() const { return m_glyphColumn; }

    // The record of a row, or null when there is no such row or it has none.
    std::shared_ptr<my_item_data_t> GetRowData(int row) const;

    // Every record, in insertion order (one per top-level row).
    const std::vector<std::shared_ptr<my_item_data_t>>& Records() const { return m_records; }

    // The glyph images: image 0 is drawn for an expanded row, image 1 for a
    // collapsed one. Without both images no glyph is drawn.
    std::vector<QPixmap> m_imageList;
    void SetGlyphImages(std::vector<QPixmap> images) { m_imageList = std::move(images); }
    // A boxed minus (expanded) and plus (collapsed), 16 x 16, in that order.
    static std::vector<QPixmap> DefaultGlyphImages();

    // The glyph's rectangle in the row (viewport coordinates); empty when the
    // row has no record, is not expandable, or the glyph column is not a column.
    QRect GlyphRect(int row) const;

    // Inverts the row's expanded flag, calls the handler and repaints the glyph.
    // False (and nothing done) when the row is not expandable.
    bool ToggleRow(int row);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnRowsInserted(const QModelIndex& parent, int first, int last);
    void OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void OnModelAboutToBeReset();
    bool GlyphColumnValid() const;

    std::vector<std::shared_ptr<my_item_data_t>> m_records;
    int m_glyphColumn = -1;
    ToggleHandler m_toggleHandler;
    void* m_toggleUser = nullptr;
};
