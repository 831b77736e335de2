#pragma once
// The report lists of the export's windows: a table of read-only text rows
// with grid lines, whole-row selection and fixed column widths, each cell in
// the colours of its row; one stop of Tab, which does not move within it.

#include <QString>
#include <Qt>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

class QTableWidget;
class QWidget;

namespace qv_report {

struct Column {
    int title; // language text of the header (0: given apart)
    int width;
    Qt::Alignment alignment;
};

// The table, named after its control id; headers from the columns' language
// texts, or from `headers` (column index, text) where given.
QTableWidget* make_report(QWidget* parent, int controlId, std::span<const Column> columns,
                          std::initializer_list<std::pair<int, QString>> headers = {});

// The sum of the columns' widths.
int total_width(std::span<const Column> columns);

// Puts a read-only cell into an existing row, in the background and text
// colours given (0x00BBGGRR; the default black on white).
void set_cell(QTableWidget* table, int row, int column, const QString& text, Qt::Alignment alignment,
              std::uint32_t background = 0xFFFFFF, std::uint32_t foreground = 0x000000);

} // namespace qv_report
