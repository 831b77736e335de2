#include "shell/main_frame.h"

#include "shell/child_frame.h"
#include "shell/command_icons.h"
#include "shell/command_ids.h"
#include "shell/copy_notice.h"
#include "shell/help_contents.h"
#include "shell/lock_keys.h"
#include "shell/menu_layout.h"
#include "shell/packer_launch.h"
#include "shell/quillvane_app.h"
#include "shell/quillvane_doc.h"
#include "shell/quillvane_view.h"
#include "shell/recovery.h"
#include "shell/settings_dialog.h"
#include "shell/shell_texts.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/access_key.h"
#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/active_view.h"
#include "foundation/widgets/key_presses.h"
#include "foundation/widgets/question_keys.h"
#include "page/widgets/uml_editor.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <optional>

bool CMainFrame::s_fileSettling = false;

namespace {

// How often the enabled and checked states of the actions are brought up to
// date while the window is active (the menus are updated as they open).
constexpr int kUpdateIntervalMs = 200;
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 720;

QString qtext(const std::string& text)
{
    return QString::fromStdString(text);
}

// An entry of a list of pages in a menu: "&1 name" to "&9 name", "1&0 name",
// then the number without a key; the name keeps any "&" as it is.
QString numbered_entry(int number, const std::string& name)
{
    const QString shown = qtext(qv::escape_access_keys(name));
    if (number <= 9)
        return QStringLiteral("&%1 %2").arg(number).arg(shown);
    if (number == 10)
        return QStringLiteral("1&0 %1").arg(shown);
    return QStringLiteral("%1 %2").arg(number).arg(shown);
}

} // namespace

CMainFrame::CMainFrame(CQuillvaneApp* app) : m_app(app)
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(program_icon());
    m_fileWatchTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_fileWatchTimer, &QTimer::timeout, this, &CMainFrame::FileWatchTimerProc);
    connect(&m_updateTimer, &QTimer::timeout, this, [this] {
        if (isActiveWindow()) {
            UpdateCommandUI();
            UpdateLockIndicators();
        }
    });
}

CMainFrame::~CMainFrame()
{
    m_fileWatchTimer.stop();
    m_updateTimer.stop();
    // The pages go before the window's actions and menus.
    if (m_mdiArea != nullptr) {
        for (CChildFrame* child : GetChildren())
            delete child;
    }
}

bool CMainFrame::OnCreate()
{
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        UpdateTitle();
        UpdateCommandUI();
    });

    for (const unsigned id : qv::all_menu_commands())
        MakeAction(id);

    m_mainToolBar = BuildToolBar(qv::main_toolbar_layout(), kMainToolbarTitle, "main toolbar");
    if (m_mainToolBar == nullptr) {
        qv::trace_message("Failed to create toolbar\n");
        return false;
    }
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);

    // The separator pane with the messages, then the lock-key indicators
    // where the platform tells their state.
    m_statusMessage = new QLabel(qtext(shell_text("ready")));
    statusBar()->addWidget(m_statusMessage, 1);
    m_copyNotice = new CCopyNotice;
    statusBar()->addWidget(m_copyNotice, 3);
    if (qv::read_lock_keys()) {
        for (const char* key : {"indicator_caps", "indicator_num", "indicator_scroll"}) {
            auto* indicator = new QLabel(qtext(shell_text(key)));
            indicator->setObjectName(QString::fromLatin1(key));
            indicator->setProperty("caption", indicator->text());
            indicator->setAlignment(Qt::AlignCenter);
            indicator->setMinimumWidth(indicator->sizeHint().width() + 8);
            statusBar()->addPermanentWidget(indicator);
            m_lockIndicators.push_back(indicator);
        }
        UpdateLockIndicators();
    }

    m_secondToolBar = BuildToolBar(qv::second_toolbar_layout(), kSecondToolbarTitle, "second toolbar");
    if (m_secondToolBar == nullptr) {
        qv::trace_message("Failed to create toolbar\n");
        return false;
    }
    m_secondToolBar->setAllowedAreas(Qt::RightToolBarArea | Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, m_secondToolBar);

    for (const qv::MenuLayout& menu : qv::main_menu_layout())
        menuBar()->addMenu(BuildMenu(menu.key, menu.commands));

    resize(kDefaultWidth + kExtraWidth, kDefaultHeight);

    m_fileWatchTimer.start(kFileWatchIntervalMs);
    m_updateTimer.start(kUpdateIntervalMs);
    UpdateCommandUI();
    return true;
}

QAction* CMainFrame::MakeAction(unsigned id)
{
    auto* action = new QAction(this);
    if (id == ID_FILE_MRU_FILE1) {
        action->setText(qtext(menu_text("recent")));
    } else {
        action->setText(qtext(command_caption(id)));
        action->setIcon(command_icon(id));
        action->setShortcut(qv::command_shortcut(id));
        action->setShortcutContext(qv::command_shortcut_context(id));
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    action->setData(id);
    action->setCheckable(IsCheckCommand(id));
    action->setIconVisibleInMenu(false);
    action->setStatusTip(qtext(qv::without_access_key(action->text().toStdString())));
    m_actions[id] = action;
    return action;
}

QAction* CMainFrame::GetAction(unsigned id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu* CMainFrame::GetMenu(const std::string& key) const
{
    const auto it = m_menus.find(key);
    return it == m_menus.end() ? nullptr : it->second;
}

QMenu* CMainFrame::BuildMenu(const std::string& key, const std::vector<unsigned>& commands)
{
    auto* menu = new QMenu(qtext(menu_text(key)), this);
    for (const unsigned id : commands) {
        if (id == 0) {
            menu->addSeparator();
        } else if (id == ID_FILE_MRU_FILE1) {
            m_recentMenu = new QMenu(qtext(menu_text("recent")), menu);
            menu->addMenu(m_recentMenu);
            connect(m_recentMenu, &QMenu::aboutToShow, this, &CMainFrame::FillRecentMenu);
        } else {
            menu->addAction(GetAction(id));
        }
    }
    if (key == "window") {
        m_windowMenu = menu;
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::FillWindowMenu);
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    m_menus[key] = menu;
    return menu;
}

QToolBar* CMainFrame::BuildToolBar(const std::vector<unsigned>& commands, int titleText, const char* objectName)
{
    auto* bar = new QToolBar(QString::fromStdString(lang_text(titleText)), this);
    bar->setObjectName(QString::fromLatin1(objectName));
    bar->setIconSize(QSize(24, 24));
    for (const unsigned id : commands) {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(GetAction(id));
    }
    return bar;
}

void CMainFrame::FillRecentMenu()
{
    m_recentMenu->clear();
    RecentFileList& recent = m_app->GetRecentFiles();
    const std::vector<std::string> files = recent.GetFiles();
    for (int i = 0; i < static_cast<int>(files.size()); ++i) {
        const std::string path = files[static_cast<std::size_t>(i)];
        QAction* entry = m_recentMenu->addAction(numbered_entry(i + 1, recent.GetDisplayName(i)));
        connect(entry, &QAction::triggered, this, [this, path] {
            if (m_app->OpenDocumentFile(path) == nullptr)
                m_app->GetRecentFiles().Remove(path);
        });
    }
    if (files.empty())
        m_recentMenu->addAction(qtext(menu_text("recent_none")))->setEnabled(false);
}

void CMainFrame::FillWindowMenu()
{
    for (QAction* action : m_windowActions)
        m_windowMenu->removeAction(action);
    qDeleteAll(m_windowActions);
    m_windowActions.clear();
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (!windows.isEmpty())
        m_windowActions.push_back(m_windowMenu->addSeparator());
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* entry = m_windowMenu->addAction(numbered_entry(number++, window->windowTitle().toStdString()));
        entry->setCheckable(true);
        entry->setChecked(window == m_mdiArea->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
        m_windowActions.push_back(entry);
    }
}

// ---- pages ------------------------------------------------------------------

CChildFrame* CMainFrame::AddPage(std::unique_ptr<CQuillvaneDoc> document)
{
    // Every save of the page, by command or by a question, puts it at the top
    // of Recent pages.
    // Its recovery copy follows it, and a save removes the copy.
    CQuillvaneDoc* saved = document.get();
    document->SetSavedListener([this, saved](const std::string& path) {
        m_app->GetRecentFiles().Add(path);
        m_app->GetRecovery().OnSaved(*saved);
    });
    auto* child = new CChildFrame(std::move(document));
    m_app->GetRecovery().Watch(*child->GetDocument(), *child);
    m_mdiArea->addSubWindow(child);
    connect(child, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateTitle);
    child->GetView()->OnInitialUpdate();
    // The first page fills the window; later ones open as the page before
    // them stands (maximized or in a window of its own).
    QMdiSubWindow* before = m_mdiArea->currentSubWindow();
    if (before == nullptr || before == child || before->isMaximized()) {
        child->showMaximized();
    } else {
        child->resize(before->size());
        child->show();
    }
    m_mdiArea->setActiveSubWindow(child);
    UpdateTitle();
    return child;
}

CChildFrame* CMainFrame::GetActiveChild() const
{
    if (m_mdiArea == nullptr)
        return nullptr;
    // The current child stays the one commands go to while another program has the focus.
    return dynamic_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
}

CQuillvaneView* CMainFrame::GetActiveView() const
{
    CChildFrame* child = GetActiveChild();
    return child != nullptr ? child->GetView() : nullptr;
}

CQuillvaneDoc* CMainFrame::GetActiveDocument() const
{
    CChildFrame* child = GetActiveChild();
    return child != nullptr ? child->GetDocument() : nullptr;
}

std::vector<CChildFrame*> CMainFrame::GetChildren() const
{
    std::vector<CChildFrame*> children;
    if (m_mdiArea == nullptr)
        return children;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* child = dynamic_cast<CChildFrame*>(window))
            children.push_back(child);
    }
    return children;
}

CChildFrame* CMainFrame::FindPage(const std::string& path) const
{
    const QString wanted = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    for (CChildFrame* child : GetChildren()) {
        const std::string own = child->GetDocument()->GetPathName();
        if (!own.empty() && QFileInfo(QString::fromStdString(own)).absoluteFilePath() == wanted)
            return child;
    }
    return nullptr;
}

void CMainFrame::SetBaseTitle(const std::string& title)
{
    m_baseTitle = title;
    UpdateTitle();
}

void CMainFrame::UpdateLockIndicators()
{
    if (m_lockIndicators.size() != 3)
        return;
    const std::optional<qv::LockKeys> keys = qv::read_lock_keys();
    const bool on[] = {keys && keys->caps, keys && keys->num, keys && keys->scroll};
    // A key that is off leaves its pane empty.
    for (std::size_t i = 0; i < 3; ++i)
        m_lockIndicators[i]->setText(on[i] ? m_lockIndicators[i]->property("caption").toString() : QString());
}

void CMainFrame::ShowCopyNotice(const std::string& text, const std::string& tip)
{
    if (m_copyNotice != nullptr)
        m_copyNotice->SetText(text, tip);
}

QString CMainFrame::ComposeTitle() const
{
    QString title = QString::fromStdString(m_baseTitle);
    if (CQuillvaneDoc* document = GetActiveDocument())
        title += QStringLiteral(" - ") + QString::fromStdString(document->GetTitle());
    return title;
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(ComposeTitle());
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A maximised child window writes its own name into this title ("... -
    // [page]") and puts back a stale title when restored; the title names the
    // page once whatever the child's state.
    if (event->type() == QEvent::WindowTitleChange && m_mdiArea != nullptr) {
        const QString title = ComposeTitle();
        if (windowTitle() != title)
            setWindowTitle(title);
    }
}

namespace {

// The page windows that the Window menu's arrangements place, in that order:
// the shown ones that are not minimised, a maximised one shown normal first.
std::vector<QMdiSubWindow*> arranged_windows(const QMdiArea& area, QMdiArea::WindowOrder order)
{
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(order))
        if (window->isVisible() && !window->isMinimized())
            windows.push_back(window);
    for (QMdiSubWindow* window : windows)
        if (window->isMaximized())
            window->showNormal();
    return windows;
}

} // namespace

void CMainFrame::TileInStrips(Qt::Orientation stacking)
{
    const std::vector<QMdiSubWindow*> windows = arranged_windows(*m_mdiArea, QMdiArea::CreationOrder);
    const QRect area = m_mdiArea->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[static_cast<std::size_t>(i)];
        // Each strip takes its share; the last one takes what the division left.
        if (stacking == Qt::Vertical) {
            const int top = area.top() + area.height() * i / count;
            const int bottom = area.top() + area.height() * (i + 1) / count;
            window->setGeometry(area.left(), top, area.width(), bottom - top);
        } else {
            const int left = area.left() + area.width() * i / count;
            const int right = area.left() + area.width() * (i + 1) / count;
            window->setGeometry(left, area.top(), right - left, area.height());
        }
    }
}

void CMainFrame::Cascade()
{
    // In the order they lie, the active page last: it stays on top, at the
    // cascade's end.
    std::vector<QMdiSubWindow*> windows = arranged_windows(*m_mdiArea, QMdiArea::StackingOrder);
    if (windows.empty())
        return;
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    if (const auto found = std::find(windows.begin(), windows.end(), active); found != windows.end())
        std::rotate(found, found + 1, windows.end());
    // Each next window one title bar lower and further right: the part of the
    // window above its page.
    const QWidget* page = windows.front()->widget();
    const int step = std::max(page != nullptr ? page->mapTo(windows.front(), QPoint(0, 0)).y() : 0, 1);
    const QRect area = m_mdiArea->viewport()->rect();
    // The offsets leave each window at least half the area; more windows
    // start the cascade again from the top left.
    const int steps = std::min(static_cast<int>(windows.size()) - 1, std::min(area.width(), area.height()) / 2 / step);
    const QSize size = area.size() - QSize(steps * step, steps * step);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const int offset = static_cast<int>(i) % (steps + 1) * step;
        windows[i]->setGeometry(QRect(area.topLeft() + QPoint(offset, offset), size));
        windows[i]->raise();
    }
}

bool CMainFrame::AskToEnd()
{
    const QScopedValueRollback asking(m_askingToClose, true);
    // Keys typed before the end came land where they were aimed first: an
    // edit typed into the property dialog is then asked about with the rest.
    qv::handle_reported_input();
    if (CDiagramPropertyDlg::IsShownDialogValid() && !CDiagramPropertyDlg::GetShownDialog()->AskApplyBeforeEnd())
        return false;
    // Every modified page is asked first, made active to be asked about;
    // one Cancel keeps everything open. Afterwards the page active before is
    // active again: a question about its project put off meanwhile comes
    // back over it.
    const QPointer<QMdiSubWindow> before(m_mdiArea->currentSubWindow());
    const auto restore = qScopeGuard([this, &before] {
        if (before != nullptr && m_mdiArea->currentSubWindow() != before)
            m_mdiArea->setActiveSubWindow(before);
    });
    for (CChildFrame* child : GetChildren()) {
        if (!child->GetDocument()->IsModified())
            continue;
        m_mdiArea->setActiveSubWindow(child);
        if (!child->GetDocument()->SaveModified())
            return false;
    }
    return true;
}

void CMainFrame::CloseUnasked()
{
    const QScopedValueRollback unasked(m_closingUnasked, true);
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_closingUnasked && !AskToEnd()) {
        event->ignore();
        return;
    }
    // Answered: the page windows close without asking again.
    for (CChildFrame* child : GetChildren()) {
        child->SetCloseConfirmed(true);
        child->close();
    }
    m_fileWatchTimer.stop();
    QMainWindow::closeEvent(event);
    m_app->OnMainWindowClosed();
}

// ---- command routing ------------------------------------------------------------

bool CMainFrame::IsFrameCommand(unsigned id) const
{
    switch (id) {
    case ID_HELP_CONTENTS:
    case ID_SETTINGS:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_SECOND_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
    case ID_EXPORT_PACKER:
    case ID_EXPORT_PACKER_VERIFY:
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_PRINT_SETUP:
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
        return true;
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_TILE_VERT:
    case ID_WINDOW_ARRANGE:
        return !GetChildren().empty();
    default:
        return false;
    }
}

bool CMainFrame::IsCheckCommand(unsigned id)
{
    if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_SECOND_TOOLBAR || id == ID_VIEW_STATUS_BAR)
        return true;
    const qv::ViewCommand* command = qv::find_view_command(id);
    return command != nullptr && command->check != qv::CheckRule::None;
}

qv::CommandState CMainFrame::UpdateCommand(unsigned id) const
{
    return UpdateCommand(id, nullptr);
}

qv::CommandState CMainFrame::UpdateCommand(unsigned id, const qv::ViewState* viewState) const
{
    qv::CommandState state;
    if (const qv::ViewCommand* command = qv::find_view_command(id)) {
        if (const CQuillvaneView* view = GetActiveView())
            state = qv::command_state(*command, viewState != nullptr ? *viewState : view->GetViewState());
        return state;
    }
    switch (id) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_CLOSE:
        state.enabled = GetActiveDocument() != nullptr;
        return state;
    case ID_FILE_MRU_FILE1:
        state.enabled = true;
        return state;
    case ID_VIEW_TOOLBAR:
        state.checked = m_mainToolBar != nullptr && m_mainToolBar->isVisible();
        break;
    case ID_VIEW_SECOND_TOOLBAR:
        state.checked = m_secondToolBar != nullptr && m_secondToolBar->isVisible();
        break;
    case ID_VIEW_STATUS_BAR:
        state.checked = statusBar()->isVisible();
        break;
    default:
        break;
    }
    state.enabled = IsFrameCommand(id);
    return state;
}

void CMainFrame::UpdateCommandUI()
{
    // The view's state is read once for all its commands: reading it walks
    // the page's elements, and this runs every few moments.
    std::optional<qv::ViewState> viewState;
    if (const CQuillvaneView* view = GetActiveView())
        viewState = view->GetViewState();
    for (const auto& [id, action] : m_actions) {
        const qv::CommandState state = UpdateCommand(id, viewState ? &*viewState : nullptr);
        action->setEnabled(state.enabled);
        action->setChecked(state.checked);
    }
}

void CMainFrame::OnCommand(unsigned id)
{
    if (!UpdateCommand(id).enabled) {
        UpdateCommandUI();
        return;
    }
    if (CQuillvaneView::HandlesCommand(id)) {
        if (CQuillvaneView* view = GetActiveView())
            view->OnCommand(id);
    } else if (CQuillvaneDoc* document = GetActiveDocument();
               document != nullptr && (id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS || id == ID_FILE_CLOSE)) {
        if (id == ID_FILE_SAVE)
            document->OnFileSave();
        else if (id == ID_FILE_SAVE_AS)
            document->OnFileSaveAs();
        else
            GetActiveChild()->close();
    } else {
        OnFrameCommand(id);
    }
    UpdateCommandUI();
}

bool CMainFrame::OnFrameCommand(unsigned id)
{
    switch (id) {
    case ID_HELP_CONTENTS: OnHelpContents(); return true;
    case ID_SETTINGS: OnSettings(); return true;
    case ID_VIEW_SECOND_TOOLBAR: OnViewSecondToolbar(); return true;
    case ID_VIEW_TOOLBAR: m_mainToolBar->setVisible(!m_mainToolBar->isVisible()); return true;
    case ID_VIEW_STATUS_BAR: statusBar()->setVisible(!statusBar()->isVisible()); return true;
    case ID_EXPORT_PACKER: StartExportPacker(false); return true;
    case ID_EXPORT_PACKER_VERIFY: StartExportPacker(true); return true;
    case ID_WINDOW_CASCADE: Cascade(); return true;
    case ID_WINDOW_TILE_HORZ: TileInStrips(Qt::Vertical); return true;
    case ID_WINDOW_TILE_VERT: TileInStrips(Qt::Horizontal); return true;
    case ID_WINDOW_ARRANGE: m_mdiArea->tileSubWindows(); return true;
    case ID_FILE_NEW: m_app->OnFileNew(); return true;
    case ID_FILE_OPEN: m_app->OnFileOpen(); return true;
    case ID_FILE_PRINT_SETUP: m_app->OnFilePrintSetup(); return true;
    case ID_APP_ABOUT: m_app->OnAppAbout(); return true;
    case ID_APP_EXIT: close(); return true;
    default: return false;
    }
}

// ---- the window's own commands ---------------------------------------------------

void CMainFrame::OnHelpContents()
{
    qv::open_help_contents(m_app->GetProgramFolder());
}

void CMainFrame::OnSettings()
{
    CMainFramePropDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnViewSecondToolbar()
{
    m_secondToolBar->setVisible(!m_secondToolBar->isVisible());
}

void CMainFrame::StartExportPacker(bool verify)
{
    std::string folder;
    if (CQuillvaneView* view = GetActiveView()) {
        if (CUMLEditor* editor = view->GetEditor()) {
            if (CUMLEntityContainer* page = editor->GetUMLContainer())
                folder = page->GetExportDirectory();
        }
    }
    qv::start_detached(qv::packer_launch(m_app->GetProgramFolder(), verify, folder));
}

void CMainFrame::OnShowVariablesManager(CProjectSymbols* symbols)
{
    for (CChildFrame* child : GetChildren()) {
        if (!QV_ASSERT(child->GetDocument() != nullptr))
            continue;
        if (child->GetDocument()->GetProjectSymbols() == symbols) {
            if (CQuillvaneView* view = child->GetDocument()->GetFirstView())
                view->OnVariablesManager();
            return;
        }
    }
}

// ---- timer 9 ----------------------------------------------------------------------

void CMainFrame::OnWatchedFileChanged(CDirChangeWatch_Generic*, void* user)
{
    static_cast<CQuillvaneDoc*>(user)->SetProjectChangePending(true);
}

void CMainFrame::RestartFileWatchTimer(int ms)
{
    m_fileWatchTimer.stop();
    m_fileWatchTimer.start(ms);
}

bool CMainFrame::MayAskToReload() const
{
    // Not while a modal dialog is open. A reload frees the project's channel
    // trees and symbol list, which the dialog (the channel picker, the symbol
    // chooser, a message in the middle of a lookup) may still be reading; and
    // another page may be active by the time it closes.
    // Nor unless the main window has the keys: while another window of the
    // program has them (a property dialog, the element list, the check
    // window, the variables manager), the user types into it, however
    // slowly, and the question would take the next key; it comes once the
    // keys are back on the page. Nor while another program has them: the
    // user is not looking, and the question comes on their return.
    // Nor while a popup of the program is open (a menu, a combo box's list, a
    // completer): it has the keys though its window stays the active one.
    // Nor while a mouse button is held: the question would take the release
    // of a drag on the canvas; it comes on the first tick after the release.
    // Nor while the user types on the page itself (the canvas's arrow keys):
    // it comes on the first tick after a pause, and a key pressed just after
    // it showed does not answer it (question_keys.h).
    return QApplication::activeModalWidget() == nullptr && QApplication::activeWindow() == this
           && QApplication::activePopupWidget() == nullptr && QGuiApplication::mouseButtons() == Qt::NoButton
           && !qv::user_is_typing();
}

void CMainFrame::FileWatchTimerProc()
{
    // Nothing is polled unless the question may come. A change not polled
    // stays in the watch of its own page, whose first poll while it is
    // active and the question may come reports it.
    if (!MayAskToReload()) {
        if (s_fileSettling) {
            s_fileSettling = false;
            RestartFileWatchTimer(kFileWatchIntervalMs);
        }
        return;
    }
    CQuillvaneView* view = qv::GetActiveViewOf<CQuillvaneView>(this);
    if (view == nullptr)
        return;
    CQuillvaneDoc* document = view->GetPageDocument();
    if (!QV_ASSERT(document != nullptr))
        return;

    document->SetCallback(&CMainFrame::OnWatchedFileChanged, document);
    document->PollAll();

    if (document->IsProjectChangePending()) {
        // The question is asked once per change: the timer stands still while it is open.
        m_fileWatchTimer.stop();
        s_fileSettling = false;
        // The page is looked for again after the question: nothing may rely
        // on it outliving a dialog.
        const QPointer<CQuillvaneView> asked(view);
        // Unasked: a key pressed as it shows was aimed at the page. The keys
        // handled just before it shows may have opened a menu or a window,
        // made another page active, the user clicked another window, another
        // question came meanwhile (the session's save, the end's, a message),
        // or the program's end closed it: then the change stays pending on
        // its page, to be asked about over that page on a later tick. The
        // reload, and what it tells, follow the answer as any answer's result
        // does.
        const std::optional<qv::MessageAnswer> answer = qv::ask_unasked(
            [this, asked] {
                return MayAskToReload() && asked != nullptr && qv::GetActiveViewOf<CQuillvaneView>(this) == asked;
            },
            [] {
                return qv::message_box(lang_text(kReloadQuestion), qv::MessageButtons::YesNo,
                                       qv::MessageIcon::Warning, lang_text(kReloadCaption));
            });
        CQuillvaneView* stillOpen = asked.data();
        CQuillvaneDoc* changed = stillOpen != nullptr ? stillOpen->GetPageDocument() : nullptr;
        if (changed != nullptr && answer) {
            changed->SetProjectChangePending(false);
            if (*answer == qv::MessageAnswer::Yes)
                changed->ReloadProject();
        }
        RestartFileWatchTimer(kFileWatchIntervalMs);
    } else if (!s_fileSettling) {
        if (document->IsPending() > 0) {
            s_fileSettling = true;
            RestartFileWatchTimer(kFileWatchSettleMs);
        }
    } else if (document->IsPending() == 0) {
        s_fileSettling = false;
        RestartFileWatchTimer(kFileWatchIntervalMs);
    }
}
