/*
 * Builds and runs the summary shown at the end of an export. It has a two-column report table
 * filled from the page's PLC list, a button that asks for the element list, and a close button
 * that accepts. The caller sets m_pList before exec. showEvent fills the rows through
 * qv::plc_summary_rows and done empties them, so every showing counts afresh.
 * show_plc_summary_dialog ties these steps together and, once the dialog has closed, opens the
 * element list if it was asked for.
 */
#include "webexport/qt/plc_summary_dlg.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/qt/resource_icons.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/xp_style_button.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "webexport/element_list_rows.h"
#include "webexport/qt/report_rows.h"

#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The section of the dialog's language texts, built from kDialogId.
const std::string kSection = "dialog " + std::to_string(CSeznamExportuDlg::kDialogId);

// Column 0 holds the PLC number, centred, and column 1 the counts. The widths add up to 480, so
// the dialog opens 520 wide.
constexpr qv_report::Column kColumns[] = {
    {CSeznamExportuDlg::kPlcColumnText, 200, Qt::AlignCenter},
    {CSeznamExportuDlg::kCountColumnText, 280, Qt::AlignLeft | Qt::AlignVCenter},
};

} // namespace

CSeznamExportuDlg::CSeznamExportuDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(dialog_text(kSection, "title"));
    setWindowIcon(resource_icon(kWindowIcon));
    setSizeGripEnabled(true);

    m_list = qv_report::make_report(this, kListControl, kColumns);

    m_showList = new CXPStyleButtonST(this);
    m_showList->setObjectName(QString::number(kShowListButton));
    m_showList->SetupToolButton(kShowListIcon, lang_text(kShowListTipText));
    connect(m_showList, &QToolButton::clicked, this, &CSeznamExportuDlg::OnShowElementList);
    m_close = new CXPStyleButtonST(this);
    m_close->setObjectName(QString::number(kCloseButton));
    m_close->SetupToolButton(kCloseIcon, lang_text(kCloseTipText));
    connect(m_close, &QToolButton::clicked, this, &QDialog::accept);
    qv::take_enter_as_ok(this, m_close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_showList);
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(qv_report::total_width(kColumns) + 40, 260);
}

CSeznamExportuDlg::~CSeznamExportuDlg() = default;

void CSeznamExportuDlg::FillList()
{
    // Rows are cleared first, so a missing list leaves the table empty rather than showing an
    // earlier count.
    m_list->setRowCount(0);
    if (!QV_ASSERT(m_pList != nullptr))
        return;
    const std::vector<qv::PlcSummaryRow> rows = qv::plc_summary_rows(*m_pList);
    m_list->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const qv::PlcSummaryRow& row = rows[static_cast<std::size_t>(r)];
        qv_report::set_cell(m_list, r, 0, QString::fromStdString(row.plc), kColumns[0].alignment);
        qv_report::set_cell(m_list, r, 1, QString::fromStdString(row.count), kColumns[1].alignment);
    }
}

void CSeznamExportuDlg::OnShowElementList()
{
    // The caller reads the flag after exec. Accepting closes the dialog the same way the close
    // button does.
    m_elementListRequested = true;
    accept();
}

void CSeznamExportuDlg::done(int result)
{
    m_list->setRowCount(0);
    QDialog::done(result);
}

void CSeznamExportuDlg::showEvent(QShowEvent* event)
{
    // Without a list the table stays empty, and the assertion in FillList is reached only when
    // FillList is called directly.
    if (m_pList != nullptr)
        FillList();
    QDialog::showEvent(event);
}

void show_plc_summary_dialog(CUMLEntityContainer& page)
{
    CUMLEditor* editor = page.GetEditor();
    // The editor becomes the parent, so the dialog sits over the canvas. A page with no editor
    // gives the dialog no parent.
    CSeznamExportuDlg dialog(editor);
    dialog.m_pList = &page.GetPlcList();
    dialog.exec();
    // The page may have lost its canvas while the dialog ran.
    if (dialog.ElementListRequested() && page.GetEditor() != nullptr)
        page.GetEditor()->ShowElementList();
}
