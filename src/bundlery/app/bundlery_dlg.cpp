/*
 * The packer's main dialog builds its controls, then parses the command line into a packer_session
 * that does the real work. The first show the program itself makes queues OnWindowPosChanged on
 * the event loop. That call runs the session's start once and then fills the check list, leaves
 * the dialog as it is or queues a close. Each list item stores its index into m_lines, so
 * checked_pages can map checked rows back to page items for export. The export and verify buttons
 * pass straight to the session.
 */
#include "bundlery/app/bundlery_dlg.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "bundlery/app/about_dlg.h"
#include "bundlery/app/packer_icon.h"
#include "bundlery/command_line.h"
#include "bundlery/dialog_texts.h"
#include "bundlery/msg_table.h"
#include "bundlery/text_compare.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/menu_by_keys.h"


namespace qv::packer {

CBundleryDlg::CBundleryDlg(const std::string& command_line, QWidget* parent) : QDialog(parent)
{
    createControls();
    OnInitDialog(command_line);
}

CBundleryDlg::~CBundleryDlg() = default;

void CBundleryDlg::createControls()
{
    const auto& texts = main_dialog_text(current_language());
    setWindowTitle(QString::fromUtf8(texts.caption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    m_pagesLabel = new QLabel(QString::fromUtf8(texts.pages_label), this);
    m_pagesLabel->setWordWrap(true);

    m_listPages = new QListWidget(this);
    m_listPages->setObjectName(QStringLiteral("listPages"));
    m_listPages->setUniformItemSizes(true);
    m_listPages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pagesLabel->setBuddy(m_listPages);

    m_verifyButton = new QPushButton(QString::fromUtf8(texts.verify_button), this);
    m_verifyButton->setObjectName(QStringLiteral("verifyZip"));
    // The verify button and its result field stay hidden unless the command line asked for debug
    // mode.
    m_verifyButton->hide();

    m_verifyResult = new QLabel(QString::fromUtf8(texts.verify_result), this);
    m_verifyResult->setObjectName(QStringLiteral("verifyResult"));
    m_verifyResult->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_verifyResult->setWordWrap(true);
    m_verifyResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_verifyResult->hide();

    // The export button acts without closing the dialog.
    auto* buttons = new QDialogButtonBox(this);
    m_exportButton = buttons->addButton(QString::fromUtf8(texts.export_button), QDialogButtonBox::ActionRole);
    m_exportButton->setObjectName(QStringLiteral("exportZip"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_verifyButton);
    bottom->addWidget(m_verifyResult, 1);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pagesLabel);
    layout->addWidget(m_listPages, 1);
    layout->addLayout(bottom);

    // Room for eight page lines, and at first for page names of some length.
    const QFontMetrics metrics(font());
    m_listPages->setMinimumHeight(metrics.lineSpacing() * 8);
    // For example, an average character width of 7 pixels gives a starting width of at least 504;
    // the height is the layout's own hint.
    resize(std::max(sizeHint().width(), metrics.averageCharWidth() * 72), sizeHint().height());

    connect(m_verifyButton, &QPushButton::clicked, this, &CBundleryDlg::OnBnClickedVerifyZip);
    connect(m_exportButton, &QPushButton::clicked, this, &CBundleryDlg::OnBnClickedExportZip);
    // The dialog has no OK: Enter presses the focused button and nothing else.
    qv::take_enter_as_ok(this, nullptr);
}

void CBundleryDlg::OnInitDialog(const std::string& command_line)
{
    publish_msg_table(std::make_unique<_msg_table>());

    const auto options = parse_command_line(command_line);
    m_dbg = options.dbg;
    m_verif = options.verif;
    m_path = options.path;
    // The handlers below reach the session through m_session, and OnWindowPosChanged uses it, so
    // it must exist before the dialog is first shown.
    m_session = std::make_unique<packer_session>(options);

    if (m_dbg) {
        m_verifyButton->show();
        m_verifyResult->show();
    }
    setWindowIcon(packer_icon());
    // The comparisons without regard to letter case use the user's locale.
    (void)preferred_locale();
}

void CBundleryDlg::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, as when a minimized window is restored,
    // so only the program's own show starts the work.
    QDialog::showEvent(event);
    // The work starts once the window is on the screen, from the event loop.
    if (!event->spontaneous() && !m_started)
        QTimer::singleShot(0, this, [this] {
            // m_started is checked again here because two shows before the timer fires queue two
            // calls; only the first does the work.
            if (!m_started)
                OnWindowPosChanged();
        });
}

void CBundleryDlg::OnWindowPosChanged()
{
    // The flag is set first, so a show arriving during start cannot queue the work again.
    m_started = true;
    std::vector<page_line> lines;
    // listed fills the list, stay_open keeps the dialog as it is, and close queues a rejection.
    switch (m_session->start(lines)) {
    case start_result::listed:
        fillPageList(lines);
        break;
    case start_result::stay_open:
        break;
    case start_result::close:
        PostClose();
        break;
    }
    // The signal is emitted after every outcome, a queued close included, so a waiter learns the
    // start is done before the dialog closes.
    emit startFinished();
}

void CBundleryDlg::fillPageList(const std::vector<page_line>& lines)
{
    // The stored copy outlives the call, and each row's UserRole value indexes into it.
    m_lines = lines;
    m_listPages->clear();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const page_line& line = m_lines[i];
        auto* item = new QListWidgetItem(QString::fromStdString(line.text), m_listPages);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        // A line without enabled shows greyed and cannot be toggled, but it keeps its check state,
        // so a checked disabled line is still returned by checked_pages.
        if (line.enabled)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, static_cast<qulonglong>(i));
    }
}

std::vector<const _page_item*> CBundleryDlg::checked_pages() const
{
    std::vector<const _page_item*> pages;
    for (int row = 0; row < m_listPages->count(); ++row) {
        const QListWidgetItem* item = m_listPages->item(row);
        const auto index = static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong());
        // The loop skips unchecked rows, indexes outside m_lines and lines with no page item, so
        // the result holds only real pages in row order.
        if (item->checkState() != Qt::Checked || index >= m_lines.size() || !m_lines[index].item)
            continue;
        pages.push_back(m_lines[index].item);
    }
    return pages;
}

void CBundleryDlg::OnBnClickedExportZip() { m_session->export_zip(checked_pages()); }

// Mode 2 with no path shows the outcome in the result field.
void CBundleryDlg::OnBnClickedVerifyZip() { VerifyZip(2, nullptr, nullptr); }

bool CBundleryDlg::VerifyZip(int mode, const std::string* path, std::string* text)
{
    const verify_zip_result result = m_session->verify_zip(mode, path);
    // A cancelled check changes neither the field nor *text, and it returns false.
    if (result.cancelled)
        return false;
    if (mode == 2)
        m_verifyResult->setText(QString::fromStdString(result.text));
    if (text)
        *text = result.text;
    return result.valid;
}

void CBundleryDlg::OnSysCommand(int id)
{
    // The low four bits are ignored, so ids 16 to 31 open the about box and 32 does not.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CBundleryDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the dialog (Enter is taken before, by the rule of every dialog).
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps QDialog from rejecting, which would close the dialog.
        event->accept();
        return;
    }
    // Shift+F10 opens the window's menu, as the Menu key does.
    if (qv::ask_menu_by_shift_f10(*this, *event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CBundleryDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* about = menu.addAction(QString::fromUtf8(about_entry_text(current_language())));
    // The about entry goes through OnSysCommand with the same id that the system command uses.
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    // keys learns whether the menu was opened from the keyboard and lives until exec returns.
    const qv::MenuByKeys keys(menu, event->reason() == QContextMenuEvent::Keyboard);
    menu.exec(event->globalPos());
}

void CBundleryDlg::PostClose()
{
    m_closeRequested = true;
    // The queued reject runs from the event loop after the current handler returns, so
    // startFinished is emitted first, while m_closeRequested is true at once.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

} // namespace qv::packer
