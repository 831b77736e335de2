/*
 * Shows a modal list of the symbols of every device in a DebugList and returns the one the user
 * picks. The constructor reads each device's symbol table through GetSymbDebug, makes one flat row
 * per record, tags it with the device's position in list.devices and sorts the rows by name.
 * Typing in the search field calls SetFilter, which hides rows whose name lacks the text. accept
 * closes the dialog only when a visible row is current, and stores that row's name and device
 * index for GetName and GetDevice. Installed::Choose runs the dialog and copies those two values
 * out.
 */
#include "plc/widgets/symbol_chooser_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "foundation/widgets/dialog_owner.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"

namespace {

const std::string section = "dialog plc symbols";
// An item data role at or above Qt::UserRole, so the device index never collides with the display
// text Qt keeps under its own roles.
constexpr int device_role = Qt::UserRole + 1;

} // namespace

CSymbolChooserDlg::CSymbolChooserDlg(const DebugList& list, QWidget* parent)
    : QDialog(parent)
    , m_filter(new QLineEdit(this))
    , m_list(new QTreeWidget(this))
{
    setWindowTitle(dialog_text(section, "caption"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(dialog_text(section, "search"), m_filter);
    layout->addLayout(form);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(dialog_text(section, "ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(dialog_text(section, "cancel"));
    qv::take_enter_as_ok(this, buttons->button(QDialogButtonBox::Ok));
    layout->addWidget(buttons);

    m_list->setColumnCount(5);
    m_list->setHeaderLabels({dialog_text(section, "name"), dialog_text(section, "plc"), dialog_text(section, "device"),
                             dialog_text(section, "type"), dialog_text(section, "address")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);

    AdrDebug* library = GetSymbDebug();
    QList<QTreeWidgetItem*> rows;
    for (std::size_t d = 0; d < list.devices.size(); ++d) {
        const DebugEntry& entry = list.devices[d];
        // Devices whose symbol file yields no table add no rows, so the stored indices may skip
        // numbers but always point into list.devices.
        const symbol_table* table = library->DeviceTable(entry.symbol_file);
        if (!table)
            continue;
        for (const symbol_record& r : table->records()) {
            if (r.name.find("[]") != std::string::npos)
                continue; // element templates are reached through their arrays
            char address[16];
            // Eight upper-case hex digits with leading zeros, e.g. address 4660 shows as
            // 0x00001234; the 16-byte buffer holds those 10 characters and the terminator.
            std::snprintf(address, sizeof address, "0x%08X", r.address);
            const char* type = symbol_type_name(r.type);
            // An empty type name is shown as "?".
            auto* item = new QTreeWidgetItem(
                {QString::fromStdString(r.name), QString::number(entry.plc), QString::fromStdString(entry.name),
                 QString::fromUtf8(*type ? type : "?"), QString::fromLatin1(address)});
            // The index d is stored rather than the entry, so accept can report a position in
            // list.devices.
            item->setData(0, device_role, static_cast<qulonglong>(d));
            rows << item;
        }
    }
    // Rows are added in one batch while sorting is still off; sorting is switched on afterwards
    // and sorts them once by name.
    m_list->addTopLevelItems(rows);
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);

    connect(m_filter, &QLineEdit::textChanged, this, &CSymbolChooserDlg::SetFilter);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CSymbolChooserDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(640, 460);
}

void CSymbolChooserDlg::SetFilter(const QString& text)
{
    // Keeps the search field in step when SetFilter is called directly; when the call came from
    // textChanged the texts already match, so setText is skipped and no second signal fires.
    if (m_filter->text() != text)
        m_filter->setText(text);
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        // An empty text is contained in every name, so clearing the search shows all rows again.
        const bool shown = item->text(0).contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // The current row moves to the first shown row only when there is none or it was just hidden,
    // so a still-visible choice survives a narrower filter.
    if (first && (!m_list->currentItem() || m_list->currentItem()->isHidden()))
        m_list->setCurrentItem(first);
}

int CSymbolChooserDlg::VisibleCount() const
{
    int n = 0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        n += m_list->topLevelItem(i)->isHidden() ? 0 : 1;
    return n;
}

bool CSymbolChooserDlg::SelectSymbol(const QString& name)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        // Hidden rows are never matched, and the name must match exactly, letter case included.
        if (!item->isHidden() && item->text(0) == name) {
            m_list->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

void CSymbolChooserDlg::accept()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // OK, Enter and a double click all end up here.
    if (!item || item->isHidden())
        return; // nothing chosen: the dialog stays open
    m_name = item->text(0).toStdString();
    m_device = static_cast<std::size_t>(item->data(0, device_role).toULongLong());
    QDialog::accept();
}

bool CSymbolChooserDlg::Installed::Choose(const DebugList& list, std::size_t& device, std::string& name)
{
    // On cancel, device and name are left as the caller passed them.
    CSymbolChooserDlg dialog(list, qv::dialog_owner());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    device = dialog.GetDevice();
    name = dialog.GetName();
    return true;
}
