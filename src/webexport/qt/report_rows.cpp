/*
 * Builds the read-only report tables and their cells. make_report sets up the table's look and
 * headers from a Column array, total_width sums the widths for sizing windows, and set_cell puts a
 * coloured text item into a row that setRowCount has already created.
 */
#include "webexport/qt/report_rows.h"

#include "foundation/widgets/dialog_text.h"

#include <QHeaderView>
#include <QTableWidget>

namespace qv_report {

namespace {

// Converts a 0x00BBGGRR value with red in the low byte, so 0xA07850 gives red 0x50, green 0x78 and
// blue 0xA0. The top byte is ignored.
QColor colour(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

QTableWidget* make_report(QWidget* parent, int controlId, std::span<const Column> columns,
                          std::initializer_list<std::pair<int, QString>> headers)
{
    const int count = static_cast<int>(columns.size());
    auto* table = new QTableWidget(0, count, parent);
    table->setObjectName(QString::number(controlId));
    table->setShowGrid(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the window's buttons, as it leaves any control.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < count; ++c) {
        const Column& column = columns[static_cast<std::size_t>(c)];
        // A title of 0 gives an empty header unless headers names this column. When several pairs
        // give the same index, the last one wins.
        QString text = column.title != 0 ? lang_qtext(column.title) : QString();
        for (const auto& [index, header] : headers) {
            if (index == c)
                text = header;
        }
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(column.alignment);
        table->setHorizontalHeaderItem(c, item);
        table->setColumnWidth(c, column.width);
    }
    // The minimum width is half the columns' total, for example 240 for columns of 200 and 280.
    table->setMinimumSize(total_width(columns) / 2, 120);
    return table;
}

int total_width(std::span<const Column> columns)
{
    int width = 0;
    for (const Column& column : columns)
        width += column.width;
    return width;
}

void set_cell(QTableWidget* table, int row, int column, const QString& text, Qt::Alignment alignment,
              std::uint32_t background, std::uint32_t foreground)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setBackground(colour(background));
    item->setForeground(colour(foreground));
    // The table takes ownership of the new item, and setItem replaces any item already in that
    // cell.
    table->setItem(row, column, item);
}

} // namespace qv_report
