/*
 * Shows the check and export messages of a page as a three-column table (element, kind, text) and
 * lets the user go from a message to its diagram element. FillList rebuilds the table from the
 * shared message list m_pMessageList and records in m_rowRecords which message each row came from.
 * CurrentMessage trusts a row only while that record still matches the list, and otherwise refills
 * the table. Selecting a row, opening properties and Go To act on the page through m_page and,
 * when SetEditorSource gave one, on the current canvas editor. ShowOver fills the window and
 * raises it above its owner.
 */
#include "shell/check_messages_wnd.h"

#include "canvas/diagram_entity.h"
#include "canvas/widgets/diagram_editor.h"
#include "foundation/debug_assert.h"
#include "foundation/qt/resource_icons.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"
#include "page/uml_entity_container.h"
#include "shell/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const std::string kSection = dialog_section(COutputDlg::kDialogId);

QString caption(const char* key)
{
    return dialog_text(kSection, key);
}

// Colours are kept as 0x00BBGGRR with red in the low byte: 0x0000FF gives QColor(255, 0, 0), red,
// and 0x00FFFF gives (255, 255, 0), yellow.
QColor colour(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// title is a text id passed to lang_qtext; width is in pixels.
struct Column {
    int title;
    int width;
    Qt::Alignment alignment;
};

// Indexed by table column, so the order here is the column order of the table.
constexpr Column kColumns[] = {
    {COutputDlg::kElementColumnText, 150, Qt::AlignCenter},
    {COutputDlg::kKindColumnText, 70, Qt::AlignCenter},
    {COutputDlg::kMessageColumnText, 500, Qt::AlignLeft | Qt::AlignVCenter},
};

} // namespace

COutputDlg::COutputDlg(CUMLEntityContainer* page, QWidget* parent) : CRecordListWindow(page, parent)
{
    setWindowTitle(caption("title"));
    setWindowIcon(resource_icon(kWindowIcon));
    setSizeGripEnabled(true);

    SetList(new QTableWidget(0, 3, this));
    m_list->setObjectName(QString::number(kListControl));
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons, as it leaves any control.
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < 3; ++c) {
        auto* header = new QTableWidgetItem(lang_qtext(kColumns[c].title));
        header->setTextAlignment(kColumns[c].alignment);
        m_list->setHorizontalHeaderItem(c, header);
        m_list->setColumnWidth(c, kColumns[c].width);
    }
    m_list->setWordWrap(false);
    // Keeps the first two columns whole and half of the message column in view: 150 + 70 + 250 =
    // 470 px wide, 160 px high.
    m_list->setMinimumSize(kColumns[0].width + kColumns[1].width + kColumns[2].width / 2, 160);

    auto* buttons = new QDialogButtonBox(this);
    m_goTo = add_dialog_button(buttons, kSection, kGoToButton, QDialogButtonBox::ActionRole);
    m_clear = add_dialog_button(buttons, kSection, kClearButton, QDialogButtonBox::ActionRole);
    // The close button has the accept role, so a click on it, like Enter, ends in QDialog::accept.
    QPushButton* close = add_dialog_button(buttons, kSection, 1, QDialogButtonBox::AcceptRole);
    qv::take_enter_as_ok(this, close);
    connect(m_goTo, &QPushButton::clicked, this, &COutputDlg::OnGoTo);
    connect(m_clear, &QPushButton::clicked, this, &COutputDlg::OnClear);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    // Room for every column at its width.
    resize(kColumns[0].width + kColumns[1].width + kColumns[2].width + 60, 300);
}

COutputDlg::~COutputDlg() = default;

void COutputDlg::SetEditorSource(EditorSource source)
{
    m_editorSource = std::move(source);
}

CDiagramEditor* COutputDlg::Editor() const
{
    // The source is called on every use, so the editor is whichever one it returns at that moment;
    // with no source set the result is null.
    return m_editorSource ? m_editorSource() : nullptr;
}

QString COutputDlg::ElementText(const CExportData& message)
{
    // A message without an element concerns the page itself.
    if (message.entity == nullptr)
        return lang_qtext(kPageMessageText);
    const QString type = QString::fromStdString(message.entity->GetTypeCaption());
    const std::string& name = message.entity->GetUserName();
    // Unnamed elements show only their type; named ones show as the type, two spaces and the name
    // in quotes.
    if (name.empty())
        return type;
    return QStringLiteral("%1  '%2'").arg(type, QString::fromStdString(name));
}

QString COutputDlg::KindText(int kind)
{
    switch (kind) {
    case CExportData::Warning:
        return lang_qtext(kWarningText);
    case CExportData::Error:
        return lang_qtext(kErrorText);
    default:
        // Any other kind shows the message column's title as its kind text.
        return lang_qtext(kMessageColumnText);
    }
}

// In the 0x00BBGGRR form that colour() reads: warnings are yellow, errors red and all other kinds
// white.
std::uint32_t COutputDlg::RowBackground(int kind)
{
    switch (kind) {
    case CExportData::Warning:
        return 0x00FFFF;
    case CExportData::Error:
        return 0x0000FF;
    default:
        return 0xFFFFFF;
    }
}

std::uint32_t COutputDlg::RowForeground(int kind)
{
    // White text on the red error rows, black text on all other rows.
    return kind == CExportData::Error ? 0xFFFFFF : 0x000000;
}

void COutputDlg::FillList()
{
    BeginFill();
    if (!QV_ASSERT(m_pMessageList != nullptr))
        return;
    // The row count is set once up front, so each setItem below fills an existing row.
    m_list->setRowCount(static_cast<int>(m_pMessageList->size()));
    int row = 0;
    for (const std::unique_ptr<CExportData>& message : *m_pMessageList) {
        const QString texts[3] = {ElementText(*message), KindText(message->kind),
                                  QString::fromStdString(message->message)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(kColumns[c].alignment);
            item->setBackground(colour(RowBackground(message->kind)));
            item->setForeground(colour(RowForeground(message->kind)));
            m_list->setItem(row, c, item);
        }
        // One pointer per row, in row order; CurrentMessage compares these with the list to notice
        // changes made behind the table.
        m_rowRecords.push_back(message.get());
        ++row;
    }
}

void COutputDlg::ShowOver(QWidget* owner)
{
    // A window of its own that the window system keeps above its owner
    // (transient for it), not one that sinks behind it at the next click.
    if (owner != nullptr && parentWidget() != owner)
        setParent(owner, windowFlags());
    // Refilled on every show, so the table reflects the list as it is now.
    FillList();
    // Clears only the minimized bit, so a maximized or full-screen state is kept.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void COutputDlg::RemoveEntityItems(CDiagramEntity* entity)
{
    if (!QV_ASSERT(m_pMessageList != nullptr))
        return;
    // Drops the element's messages from the shared list, then refills so that the rows and
    // m_rowRecords match the list again.
    qv::remove_export_data_of(*m_pMessageList, entity);
    FillList();
}

CExportData* COutputDlg::CurrentMessage()
{
    const int row = m_list->currentRow();
    if (row < 0 || m_pMessageList == nullptr)
        return nullptr;
    const auto index = static_cast<std::size_t>(row);
    // Row i is trusted only while the table is not stale and the list still holds at i the message
    // the row was built from; e.g. after an earlier message was removed from the list, the pointer
    // at i differs and the table is refilled.
    if (!m_stale && index < m_rowRecords.size() && index < m_pMessageList->size() &&
        (*m_pMessageList)[index].get() == m_rowRecords[index])
        return (*m_pMessageList)[index].get();
    // After a mismatch the table is rebuilt and null is returned, so the action does nothing until
    // the user picks a row again.
    FillList();
    return nullptr;
}

void COutputDlg::SelectOnly(CDiagramEntity* entity)
{
    // A negative Find means the element is no longer on the page, so nothing is selected.
    if (m_page->Find(entity) < 0)
        return;
    CDiagramEditor* editor = Editor();
    m_page->UnselectAll();
    entity->Select(true);
    if (editor != nullptr) {
        // The selection changes first; only then are the property dialog and the viewport
        // refreshed, so they show the new selection.
        editor->SyncPropertyDialog();
        editor->viewport()->update();
    }
}

void COutputDlg::OnClickList()
{
    m_keyTimer.stop();
    CExportData* message = CurrentMessage();
    if (message == nullptr || m_page == nullptr)
        return;
    // Messages about the page itself select nothing, but focus still goes back to the list.
    if (message->entity != nullptr)
        SelectOnly(message->entity);
    FocusList();
}

void COutputDlg::OnDblClickList()
{
    CExportData* message = CurrentMessage();
    // Messages without an element have nothing to open.
    if (message == nullptr || m_page == nullptr || message->entity == nullptr)
        return;
    // Through the page when a page canvas shows it, so that the canvas opens
    // the right dialog (a link segment's too); else the canvas window or,
    // without one, the element itself.
    if (m_page->GetWindowHooks() != nullptr)
        m_page->ShowPropertiesOnPage(message);
    else if (CDiagramEditor* editor = Editor())
        editor->ShowPropertiesOnPage(message);
    else if (message->entity->IsSelected())
        message->entity->ShowPropertiesOnPage(this, message);
    // Keyboard focus goes back to the table so arrow keys keep moving through the messages.
    FocusList();
}

void COutputDlg::OnGoTo()
{
    CExportData* message = CurrentMessage();
    if (message == nullptr || m_page == nullptr || message->entity == nullptr)
        return;
    CDiagramEntity* entity = message->entity;
    SelectOnly(entity);
    // With an editor, the element is brought to the front and blinked; without one, the page moves
    // it to the front directly.
    if (CDiagramEditor* editor = Editor()) {
        editor->BringSelectedToFront();
        editor->BlinkObject(entity);
    } else {
        m_page->Front(entity);
    }
}

void COutputDlg::OnClear()
{
    // Empties the shared message list itself, not only the table; the refill then leaves the table
    // empty.
    if (m_pMessageList != nullptr)
        m_pMessageList->clear();
    FillList();
    // repaint() redraws the canvas at once instead of scheduling it as update() does, so the
    // canvas matches the emptied list straight away.
    if (m_page != nullptr) {
        if (CDiagramEditor* editor = Editor())
            editor->viewport()->repaint();
    }
}
