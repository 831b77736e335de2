/*
 * Shows PLC channel elements in a modal Qt dialog and returns the one chosen as a SYMBINFO.
 * OnInitDialog fills the list with top-level rows. The list's toggle handler for the glyph column
 * calls ToggleRow, which inserts an element's children below its row through InsertRow (once per
 * index for arrays) or removes them again. Each row owns a CHANNELROW in m_rows with its absolute
 * address, bit and name, linked to its parent row, so addresses and full names build up from
 * above. A double click or Enter emits rowChosen, and ChooseRow fills the result and accepts;
 * header clicks sort only while no row is expanded.
 */
#include "plc/widgets/channel_picker_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>

#include "foundation/debug_assert.h"
#include "foundation/widgets/dialog_owner.h"
#include "foundation/widgets/dialog_text.h"
#include "plc/addr_space.h"
#include "plc/channel_xml.h"
#include "plc/widgets/symbol_chooser_dlg.h"

namespace {

const std::string section = "dialog " + std::to_string(CVizuChannnelsViewDlg::kTemplateId);

struct column_spec {
    Qt::Alignment alignment;
    int width;
    int sort;
};

// There is one entry per column, in the order InsertRow fills them: channel name, PLC, indented
// name, kind, address, size, count and mask, then four attribute columns that never sort.
constexpr column_spec columns[CVizuChannnelsViewDlg::kColumnCount] = {
    {Qt::AlignLeft, 84, CVizuChannnelsViewDlg::sortTextNoCase},
    {Qt::AlignHCenter, 56, CVizuChannnelsViewDlg::sortInteger},
    {Qt::AlignLeft, 168, CVizuChannnelsViewDlg::sortTextNoCase},
    {Qt::AlignHCenter, 84, CVizuChannnelsViewDlg::sortTextNoCase},
    {Qt::AlignHCenter, 140, CVizuChannnelsViewDlg::sortTextNoCase},
    {Qt::AlignHCenter, 56, CVizuChannnelsViewDlg::sortInteger},
    {Qt::AlignHCenter, 56, CVizuChannnelsViewDlg::sortInteger},
    {Qt::AlignHCenter, 56, CVizuChannnelsViewDlg::sortTextNoCase},
    {Qt::AlignHCenter, 56, CVizuChannnelsViewDlg::sortNone},
    {Qt::AlignHCenter, 56, CVizuChannnelsViewDlg::sortNone},
    {Qt::AlignHCenter, 56, CVizuChannnelsViewDlg::sortNone},
    {Qt::AlignHCenter, 56, CVizuChannnelsViewDlg::sortNone},
};

// A row that sorts by the mode of the sorted column.
class channel_row_item : public QTreeWidgetItem {
public:
    channel_row_item(const CVizuChannnelsViewDlg* dialog) : m_dialog(dialog) {}
    // Integer columns compare as numbers, so "9" sorts before "10"; text that is not a number,
    // such as "1bit", counts as 0. While any row is expanded, CurrentSortMode gives sortNone and
    // every column compares as text without case.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QString a = text(column).trimmed();
        const QString b = other.text(column).trimmed();
        if (m_dialog->CurrentSortMode(column) == CVizuChannnelsViewDlg::sortInteger)
            return a.toLongLong() < b.toLongLong();
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }

private:
    const CVizuChannnelsViewDlg* m_dialog;
};

// "0x" and the value in upper-case hexadecimal of at least the given digits.
std::string hex(unsigned value, int digits)
{
    char text[32];
    // For example, hex(0x1234, 8) gives "0x00001234" and hex(8, 2) gives "0x08".
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

} // namespace

// --- list -------------------------------------------------------------------------

CVizuChannnelsListCtrl::CVizuChannnelsListCtrl(QWidget* parent) : CTreeListCtrlExt(parent) {}

uint32_t CVizuChannnelsListCtrl::Now()
{
    using namespace std::chrono;
    // The milliseconds are cut to 32 bits; the unsigned subtraction in HandleDoubleClick stays
    // right across the wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool CVizuChannnelsListCtrl::HandleDoubleClick(int row, uint32_t tick)
{
    // Succeeds only when no more than kDoubleClickMs have passed since m_clickTick and the row
    // exists. Otherwise the caller falls back to the list's own handling.
    if (tick - m_clickTick > kDoubleClickMs)
        return false;
    if (row < 0 || row >= topLevelItemCount())
        return false;
    emit rowChosen(row);
    return true;
}

void CVizuChannnelsListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    CTreeListCtrlExt::mouseReleaseEvent(event);
    NoteClick(Now());
}

void CVizuChannnelsListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the glyph only toggles the row (the list's own handling).
    const QModelIndex index = indexAt(event->position().toPoint());
    const int row = index.isValid() ? index.row() : -1;
    if (row >= 0 && GlyphRect(row).contains(event->position().toPoint())) {
        CTreeListCtrlExt::mouseDoubleClickEvent(event);
        return;
    }
    if (!HandleDoubleClick(row, Now()))
        CTreeListCtrlExt::mouseDoubleClickEvent(event);
}

void CVizuChannnelsListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Enter on the current row chooses it like a double click; other keys keep the list's own
    // handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        emit rowChosen(indexOfTopLevelItem(currentItem()));
        return;
    }
    CTreeListCtrlExt::keyPressEvent(event);
}

// --- dialog -----------------------------------------------------------------------

CVizuChannnelsViewDlg::CVizuChannnelsViewDlg(QWidget* parent)
    : QDialog(parent)
    , m_list(new CVizuChannnelsListCtrl(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(dialog_text(section, "caption"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_buttons);
    // The choice is made by double click or Enter in the list; the buttons stay hidden.
    m_buttons->hide();
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &CVizuChannnelsListCtrl::rowChosen, this, [this](int row) { ChooseRow(row); });
    setMinimumSize(kMinimumSize, kMinimumSize);
    setSizeGripEnabled(true);
    resize(900, 480);
}

CVizuChannnelsViewDlg::~CVizuChannnelsViewDlg() = default;

int CVizuChannnelsViewDlg::DoModal()
{
    // The list is filled before exec, and only on the first call, so the elements must be set
    // before the first DoModal.
    OnInitDialog();
    return exec();
}

void CVizuChannnelsViewDlg::OnInitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    // m_elementIndex maps each element to its position, so InsertRow and ToggleRow can look at the
    // elements that follow it.
    m_elementIndex.clear();
    for (std::size_t i = 0; i < m_elements->size(); ++i)
        m_elementIndex[&(*m_elements)[i]] = i;
    if (m_elements->empty())
        return;
    m_list->setUpdatesEnabled(false);
    bool first = true;
    int position = 0;
    for (const CHANNELELEM& e : *m_elements) {
        // At start, only parentless non-head elements and direct children of head elements get
        // rows. The columns are set up on the first such row, so a list without one stays without
        // columns.
        if (e.head || (e.parent && !e.parent->head))
            continue;
        if (first) {
            SetupColumns();
            first = false;
        }
        InsertRow(position++, &e, -1);
    }
    m_list->setUpdatesEnabled(true);
}

void CVizuChannnelsViewDlg::SetupColumns()
{
    m_list->setColumnCount(kColumnCount);
    QStringList headers;
    for (int c = 0; c < kColumnCount; ++c)
        headers << dialog_text(section, "column_" + std::to_string(c));
    m_list->setHeaderLabels(headers);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setSectionsMovable(true);
    m_list->header()->setSectionsClickable(true);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &CVizuChannnelsViewDlg::SortByColumn);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(14);
    font.setStyleHint(QFont::SansSerif);
    m_list->setFont(font);
    for (int c = 0; c < kColumnCount; ++c) {
        m_list->setColumnWidth(c, columns[c].width);
        m_list->headerItem()->setTextAlignment(c, columns[c].alignment | Qt::AlignVCenter);
        m_sortModes[c] = columns[c].sort;
    }
    m_list->SetGlyphImages(CTreeListCtrlExt::DefaultGlyphImages());
    // The dialog passes itself as the user pointer; the handler casts it back and hands the glyph
    // toggle to ToggleRow.
    m_list->SetToggleHandler(
        kGlyphColumn,
        [](CTreeListCtrlExt*, int row, bool expanded, void* user) {
            static_cast<CVizuChannnelsViewDlg*>(user)->ToggleRow(row, expanded);
        },
        this);
    ApplySortModes(true);
}

int CVizuChannnelsViewDlg::CurrentSortMode(int column) const
{
    // Columns outside 0..kColumnCount-1 give sortNone, and so does every column while m_expanded
    // is above 0.
    if (column < 0 || column >= kColumnCount || m_expanded > 0)
        return sortNone;
    return m_sortModes[column];
}

void CVizuChannnelsViewDlg::ApplySortModes(bool saved)
{
    // Sorting moves rows; a header click sorts only while no row is expanded.
    m_list->header()->setSortIndicatorShown(saved && m_sortColumn >= 0);
}

void CVizuChannnelsViewDlg::SortByColumn(int column)
{
    if (CurrentSortMode(column) == sortNone)
        return;
    // Clicking the sorted column again flips the order, and another column starts ascending. For
    // example: column 1 ascending, column 1 descending, column 5 ascending.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    const Qt::SortOrder order = m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_list->sortItems(column, order);
    m_list->header()->setSortIndicator(column, order);
    m_list->header()->setSortIndicatorShown(true);
}

const CVizuChannnelsViewDlg::CHANNELROW* CVizuChannnelsViewDlg::Row(int row) const
{
    const auto record = m_list->GetRowData(row);
    return record ? static_cast<const CHANNELROW*>(record->data) : nullptr;
}

// index is -1 for a plain element. For a row of an array's child it is the element number k, which
// shifts the address by k element sizes, or by k bits for bit elements.
int CVizuChannnelsViewDlg::InsertRow(int position, const CHANNELELEM* x, int index)
{
    const visual::viz2channel_type* node = x->node;
    const bool top = x->level <= 1;
    const bool item = node->IsItem() != 0;
    const auto* channel = item ? static_cast<const visual::viz2channel_item*>(node) : nullptr;

    auto* listItem = new channel_row_item(this);
    // Column 0 shows a name only on top-level channel items, and an empty name shows as " ...".
    if (top && channel)
        listItem->setText(0, QString::fromStdString(channel->Name().empty() ? std::string(" ...") : channel->Name()));
    m_list->insertTopLevelItem(position, listItem);
    const int row = m_list->indexOfTopLevelItem(listItem);
    QV_ASSERT(row == position);

    const QColor background = top ? QColor(255, 245, 220) : QColor(236, 236, 236);
    for (int c = 0; c < kColumnCount; ++c)
        listItem->setBackground(c, background);
    if (top && (node->flags & 2) == 0)
        listItem->setForeground(0, QColor(200, 20, 20));

    uint32_t address = node->address;
    // A bit node without a bit number stays without one: "-" and mask 0.
    int bit = x->kind == channel_kind_bit ? node->bit : -1;
    if (x->parent) {
        // m_lastParent is reused while it belongs to the same parent element. Otherwise the rows
        // above position are searched backwards for the nearest one of that element.
        if (!m_lastParent || m_lastParent->element != x->parent) {
            m_lastParent = nullptr;
            for (int r = position - 1; r >= 0; --r) {
                const CHANNELROW* candidate = Row(r);
                if (candidate && candidate->element == x->parent) {
                    m_lastParent = candidate;
                    break;
                }
            }
        }
        if (QV_ASSERT(m_lastParent != nullptr))
            address += m_lastParent->address;
        if (index > 0 && x->kind != channel_kind_bit)
            address += static_cast<uint32_t>(index) * node->size;
        // For a bit child the element number is added to the bit, and the carry moves into the
        // address. For example, bit 6 at index 3 gives 9, so address + 1 and bit 1. Index 0 adds
        // nothing in either case.
        if (index > 0 && x->kind == channel_kind_bit && bit >= 0) {
            address += static_cast<uint32_t>((bit + index) / 8);
            bit = (bit + index) % 8;
        }
    } else {
        m_lastParent = nullptr;
    }

    auto record = std::make_unique<CHANNELROW>();
    record->element = x;
    record->address = address;
    record->index = index;
    record->bit = bit;
    record->parent = x->parent ? m_lastParent : nullptr;
    if (!x->parent) {
        record->root = record.get();
    } else {
        // The root is the row of the topmost ancestor element; if several rows hold that element,
        // the last one in m_rows wins.
        const CHANNELELEM* ancestor = x;
        while (ancestor->parent)
            ancestor = ancestor->parent;
        for (const auto& r : m_rows)
            if (r->element == ancestor)
                record->root = r.get();
    }
    // The name: an element of an array after its array's name, an array by its
    // symbol before "[", anything else by its symbol.
    if (index >= 0 && record->parent)
        record->name = record->parent->name + "[" + std::to_string(index) + "]";
    else if (x->kind == channel_kind_array)
        record->name = node->symbol.find('[') == std::string::npos ? std::string()
                                                                   : node->symbol.substr(0, node->symbol.find('['));
    else
        record->name = node->symbol;

    // The row keeps a raw pointer to the record, which stays valid while m_rows owns it.
    // expandable is 1 only when the next element is one level deeper and not a head.
    if (auto rowData = m_list->GetRowData(row)) {
        rowData->data = record.get();
        const auto at = m_elementIndex.find(x);
        if (at != m_elementIndex.end() && at->second + 1 < m_elements->size()) {
            const CHANNELELEM& next = (*m_elements)[at->second + 1];
            rowData->expandable = (next.level == x->level + 1 && !next.head) ? 1 : 0;
        }
    }

    std::string shown = record->name;
    if (x->kind == channel_kind_array)
        shown += "[]";
    // Named rows below the top are indented by three spaces per level, for example six at level 3.
    if (!record->name.empty() && x->level > 1)
        shown = std::string(static_cast<std::size_t>(3 * (x->level - 1)), ' ') + shown;
    listItem->setText(1, QString::number(x->plc));
    listItem->setText(2, QString::fromStdString(shown));
    listItem->setText(3, QString::fromUtf8(channel_kind_name(x->kind)));
    listItem->setText(4, QString::fromStdString(hex(address, 8)));
    // Bit elements show "1bit" as size, and non-arrays a count of 1. The mask column shows the bit
    // as a hexadecimal byte, or "-" when there is none.
    listItem->setText(5, x->kind == channel_kind_bit ? QStringLiteral("1bit") : QString::number(node->size));
    listItem->setText(6, x->kind == channel_kind_array ? QString::number(node->count) : QStringLiteral("1"));
    listItem->setText(7, bit < 0 ? QStringLiteral("-") : QString::fromStdString(hex(1u << bit, 2)));
    // Attributes 1 to 4, where present and not empty, fill columns 8 to 11; attribute 0 is not
    // shown.
    if (channel)
        for (int a = 1; a <= 4; ++a)
            if (a < static_cast<int>(channel->attributes.size()) && !channel->attributes[a].empty())
                listItem->setText(7 + a, QString::fromStdString(channel->attributes[a]));
    for (int c = 0; c < kColumnCount; ++c)
        listItem->setTextAlignment(c, columns[c].alignment | Qt::AlignVCenter);
    m_rows.push_back(std::move(record));
    return row;
}

void CVizuChannnelsViewDlg::ToggleRow(int row, bool expanded)
{
    const CHANNELROW* r = Row(row);
    if (!r)
        return;
    const CHANNELELEM* f = r->element;
    const auto at = m_elementIndex.find(f);
    if (!QV_ASSERT(at != m_elementIndex.end()))
        return;
    m_list->setUpdatesEnabled(false);
    if (expanded) {
        // The first expansion hides the sort indicator, and m_expanded counts expansions so
        // sorting returns only when they are undone.
        if (m_expanded == 0)
            ApplySortModes(false);
        ++m_expanded;
        int position = row + 1;
        // Scans the elements after f while they are deeper and takes only its direct children. For
        // an array, each child is inserted count times, with all indexes of one child before the
        // next child.
        for (std::size_t i = at->second + 1; i < m_elements->size() && (*m_elements)[i].level > f->level; ++i) {
            const CHANNELELEM& c = (*m_elements)[i];
            if (c.parent != f)
                continue;
            if (f->kind == channel_kind_array) {
                for (uint32_t k = 0; k < f->node->count; ++k)
                    InsertRow(position++, &c, static_cast<int>(k));
            } else {
                InsertRow(position++, &c, -1);
            }
        }
    } else {
        // Collapsing removes every following row deeper than f, whatever its own state, and lowers
        // m_expanded by the deepest level difference removed, never below 0.
        int deepest = 0;
        while (row + 1 < m_list->topLevelItemCount()) {
            const CHANNELROW* below = Row(row + 1);
            if (!below || below->element->level <= f->level)
                break;
            deepest = std::max(deepest, below->element->level - f->level);
            delete m_list->takeTopLevelItem(row + 1);
            for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
                if (it->get() == below) {
                    // m_lastParent must not keep pointing at a record that is about to be freed.
                    if (m_lastParent == below)
                        m_lastParent = nullptr;
                    m_rows.erase(it);
                    break;
                }
        }
        QV_ASSERT(deepest > 0);
        m_expanded = std::max(0, m_expanded - deepest);
        if (m_expanded == 0)
            ApplySortModes(true);
    }
    m_list->setUpdatesEnabled(true);
}

// Joins names up the parent chain with ".". Names ending in "]" get no join, because they already
// start with their parent's name. For example, a row "x" under "tab[2]" under "tab" gives
// "tab[2].x".
std::string CVizuChannnelsViewDlg::FullName(const CHANNELROW& row)
{
    std::string name = row.name;
    for (const CHANNELROW* below = &row; below->parent; below = below->parent) {
        const std::string& own = below->name;
        if (own.empty() || own.back() != ']')
            name = below->parent->name + "." + name;
    }
    return name;
}

bool CVizuChannnelsViewDlg::ChooseRow(int row)
{
    const CHANNELROW* r = Row(row);
    if (!r)
        return false;
    const CHANNELELEM* e = r->element;
    m_picked = e;
    m_result = SYMBINFO();
    m_result.plc = e->plc;
    m_result.name = FullName(*r);
    m_result.type = channel_kind_type_code(e->kind);
    m_result.raw_address = r->address;
    uint16_t shortAddress = 0;
    // address is the short form when long_to_short_address converts it, otherwise the full
    // address; raw_address always keeps the full one.
    m_result.address = long_to_short_address(&shortAddress, r->address, addr_space_plc_type_default)
                           ? shortAddress
                           : r->address;
    m_result.size = e->node->size;
    m_result.value = 0;
    // The mask is the row's single bit, for example 0x20 for bit 5, or 0 for rows without a bit.
    m_result.mask = r->bit >= 0 ? static_cast<uint8_t>(1u << r->bit) : 0;
    accept();
    return true;
}

// --- the dialogs the symbol objects show --------------------------------------------

namespace {

class qt_channel_picker : public ChannelPicker {
public:
    bool Pick(const CHANNELELEMLIST& elements, const CHANNELELEM*& picked, SYMBINFO& result) override
    {
        // Each call makes a new dialog parented to the dialog owner. A cancel, or a close without
        // a chosen row, returns false and leaves picked and result untouched.
        CVizuChannnelsViewDlg dialog(qv::dialog_owner());
        dialog.UseElements(elements);
        if (dialog.DoModal() != QDialog::Accepted || !dialog.GetPicked())
            return false;
        picked = dialog.GetPicked();
        result = dialog.GetResult();
        return true;
    }
};

} // namespace

void install_plc_dialogs()
{
    // Function statics live until the program exits, so the registered pointers stay valid;
    // calling again registers the same objects.
    static qt_channel_picker picker;
    static CSymbolChooserDlg::Installed chooser;
    set_channel_picker(&picker);
    set_symbol_chooser(&chooser);
}
