/*
 * Builds the element-list window: a five-column table filled from the page's export-data list and
 * sorted by the first binding, plus a vector holding each row's record. Clicks, double clicks and
 * the blink button get their record through CurrentRecord, which refills instead of acting when
 * the rows are stale, and then act on the record's element through the page. The window observes
 * the page's PLC list for its whole life.
 */
#include "webexport/qt/element_list_dlg.h"

#include "foundation/debug_assert.h"
#include "foundation/qt/resource_icons.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/xp_style_button.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "webexport/element_list_rows.h"
#include "webexport/qt/report_rows.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

const std::string kSection = "dialog " + std::to_string(CSeznamDlg::kDialogId);

// One entry per table column, in the order FillList writes cells: the element, then bindings
// plcs[0] to plcs[3].
constexpr qv_report::Column kColumns[] = {
    {CSeznamDlg::kElementColumnText, 300, Qt::AlignCenter},
    {CSeznamDlg::kVariableColumnText, 100, Qt::AlignCenter},
    {0, 50, Qt::AlignCenter}, // "data2"
    {CSeznamDlg::kVisibilityColumnText, 100, Qt::AlignCenter},
    {CSeznamDlg::kEventColumnText, 50, Qt::AlignCenter},
};

// Order of the binding-0 column: an empty cell, then "-", then "plc <n>" by n.
std::pair<int, unsigned long> binding_sort_key(const std::string& cell)
{
    // Pairs compare by kind first: an empty cell (kind 0) comes before other text (kind 1), which
    // comes before a cell starting with "plc " (kind 2).
    if (cell.empty())
        return {0, 0};
    if (cell.rfind("plc ", 0) != 0)
        return {1, 0};
    // The number compares as a value, not as text: "plc 3" gives {2,3} and sorts before "plc 12"
    // with {2,12}. Text after the prefix that has no digits gives 0.
    return {2, std::strtoul(cell.c_str() + 4, nullptr, 10)};
}

} // namespace

CSeznamDlg::CSeznamDlg(CUMLEntityContainer* page, QWidget* parent) : CRecordListWindow(page, parent)
{
    setWindowTitle(dialog_text(kSection, "title"));
    setWindowIcon(resource_icon(kWindowIcon));
    setSizeGripEnabled(true);

    // The pair gives column 2 the header text "data2".
    SetList(qv_report::make_report(this, kListControl, kColumns, {{2, QStringLiteral("data2")}}));
    // The blink button follows the selection and is enabled only while some cell is selected.
    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] { UpdateBlinkButton(); });

    m_blink = new CXPStyleButtonST(this);
    m_blink->setObjectName(QString::number(kBlinkButton));
    m_blink->SetupToolButton(kBlinkIcon, {});
    m_blink->setText(dialog_text(kSection, std::to_string(kBlinkButton)));
    m_blink->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_blink->setEnabled(false);
    connect(m_blink, &QToolButton::clicked, this, &CSeznamDlg::OnButtonBlink);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(dialog_text(kSection, "2"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter that no button takes closes the window, as OK does.
    qv::take_enter_as_ok(this, buttons->button(QDialogButtonBox::Close));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_blink);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(qv_report::total_width(kColumns) + 60, 320);

    // Paired with the removal in the destructor, so the page never notifies a destroyed window.
    if (m_page != nullptr)
        m_page->AddPlcListObserver(this);
}

CSeznamDlg::~CSeznamDlg()
{
    if (m_page != nullptr)
        m_page->RemovePlcListObserver(this);
}

void CSeznamDlg::FillList()
{
    BeginFill();
    if (!QV_ASSERT(m_pList != nullptr))
        return;
    std::vector<qv::ElementListRow> rows = qv::element_list_rows(*m_pList);
    // stable_sort keeps the list's own order among rows with equal keys, such as all rows whose
    // first binding is empty.
    std::stable_sort(rows.begin(), rows.end(), [](const qv::ElementListRow& a, const qv::ElementListRow& b) {
        return binding_sort_key(a.plcs[0]) < binding_sort_key(b.plcs[0]);
    });
    m_list->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const qv::ElementListRow& row = rows[static_cast<std::size_t>(r)];
        // Pointers in column order, so cells[c] takes kColumns[c]'s alignment.
        const std::string* cells[5] = {&row.element, &row.plcs[0], &row.plcs[1], &row.plcs[2], &row.plcs[3]};
        for (int c = 0; c < 5; ++c)
            qv_report::set_cell(m_list, r, c, QString::fromStdString(*cells[c]), kColumns[c].alignment,
                                row.background, row.foreground);
        // Appended in table-row order, so each record lines up with the row CurrentRecord reads.
        m_rowRecords.push_back(row.record);
    }
    UpdateBlinkButton();
}

void CSeznamDlg::RemoveEntity(CDiagramEntity* entity)
{
    if (!QV_ASSERT(m_pList != nullptr))
        return;
    // The refill follows the removal at once, so no row keeps a removed record.
    qv::remove_export_data_of(*m_pList, entity);
    FillList();
}

void CSeznamDlg::PlcListRebuilt()
{
    // A hidden window is not refilled now. The stale flag makes the next row action refill first.
    if (isVisible() && m_pList != nullptr)
        FillList();
    else
        m_stale = true;
}

CExportData* CSeznamDlg::CurrentRecord()
{
    const int row = m_list->currentRow();
    if (row < 0 || m_pList == nullptr)
        return nullptr;
    // Stale rows, or a row without a record, refill the table and return null. That action then
    // does nothing, and the user acts again on the fresh rows.
    if (m_stale || RowRecord(row) == nullptr) {
        FillList();
        return nullptr;
    }
    return RowRecord(row);
}

void CSeznamDlg::UpdateBlinkButton()
{
    m_blink->setEnabled(!m_list->selectedItems().isEmpty());
}

void CSeznamDlg::OnClickList()
{
    m_keyTimer.stop();
    CExportData* record = CurrentRecord();
    if (record != nullptr && m_page != nullptr && record->entity != nullptr)
        m_page->SelectEntity(record->entity);
    FocusList();
    UpdateBlinkButton();
}

void CSeznamDlg::OnDblclkList()
{
    CExportData* record = CurrentRecord();
    if (record == nullptr || m_page == nullptr || record->entity == nullptr)
        return;
    m_page->ShowPropertiesOnPage(record);
    FocusList();
}

void CSeznamDlg::OnButtonBlink()
{
    CExportData* record = CurrentRecord();
    if (record == nullptr || m_page == nullptr || record->entity == nullptr)
        return;
    CDiagramEntity* entity = record->entity;
    m_page->SelectEntity(entity);
    // With a canvas, the element is raised and blinks. Without one, the page only brings the
    // entity to the front.
    if (CUMLEditor* editor = m_page->GetEditor()) {
        editor->BringSelectedToFront();
        editor->BlinkObject(entity);
    } else {
        m_page->Front(entity);
    }
    FocusList();
}

CSeznamDlg* find_element_list_window(CUMLEntityContainer& page)
{
    CUMLEditor* editor = page.GetEditor();
    if (editor == nullptr)
        return nullptr;
    // Only direct children count, which matches the parent that show_element_list_window gives the
    // window.
    return editor->findChild<CSeznamDlg*>(QString(), Qt::FindDirectChildrenOnly);
}

void show_element_list_window(CUMLEntityContainer& page)
{
    CUMLEditor* editor = page.GetEditor();
    if (editor == nullptr)
        return;
    CSeznamDlg* window = find_element_list_window(page);
    // A canvas that shows another page now gets a window of that page.
    if (window != nullptr && window->GetPage() != &page) {
        // Deleting the window also unregisters it from the old page through its destructor.
        delete window;
        window = nullptr;
    }
    if (window == nullptr) {
        window = new CSeznamDlg(&page, editor);
        // m_pList is set before the first FillList, which the header requires.
        window->m_pList = &page.GetPlcList();
    }
    // Refilled on every show, so a reused window also shows the current list.
    window->FillList();
    window->show();
    window->raise();
    window->activateWindow();
}
