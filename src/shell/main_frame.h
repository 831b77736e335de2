#pragma once
// The main window: a multiple-document window with the main toolbar, the
// second (widget) toolbar, the status bar, the menus and one child window per
// open page. Every command of the menus and toolbars is an action carrying
// its numeric id; a command goes to the active page's view, then to its
// document, then to this window and last to the application, and the same
// route decides whether it is enabled.
//
// The window also owns the help command, the settings dialog, the start of
// the export packer, the routing of a request to open a page's variables
// manager, and timer 9, which polls the active page's project watches and
// asks once per change whether to load that page's project symbols again;
// while a modal dialog of the program is open nothing is polled, so a change
// is asked about once its own page is active and no dialog is open. A change
// seen stays pending on its page until its question is answered.

#include "shell/view_commands.h"

#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CChildFrame;
class CCopyNotice;
class CDirChangeWatch_Generic;
class CProjectSymbols;
class CQuillvaneApp;
class CQuillvaneDoc;
class CQuillvaneView;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kFileWatchTimer = 9;
    static constexpr int kFileWatchIntervalMs = 1400;
    static constexpr int kFileWatchSettleMs = 233;
    static constexpr int kMainToolbarTitle = 22078;
    static constexpr int kSecondToolbarTitle = 22079;
    static constexpr int kReloadCaption = 22222;
    static constexpr int kReloadQuestion = 22223;
    // How much wider than its first size the window opens.
    static constexpr int kExtraWidth = 40;

    explicit CMainFrame(CQuillvaneApp* app);
    ~CMainFrame() override;

    // Builds the toolbars, the status bar and the menus and starts timer 9;
    // false when any of them cannot be made.
    bool OnCreate();

    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    QToolBar* GetMainToolBar() const { return m_mainToolBar; }
    QToolBar* GetSecondToolBar() const { return m_secondToolBar; }
    QMenu* GetMenu(const std::string& key) const;
    // The action of a command; null for one the window does not carry.
    QAction* GetAction(unsigned id) const;

    // ---- pages
    // A new child window for the document (taken over), shown and active.
    CChildFrame* AddPage(std::unique_ptr<CQuillvaneDoc> document);
    CChildFrame* GetActiveChild() const;
    CQuillvaneView* GetActiveView() const;
    CQuillvaneDoc* GetActiveDocument() const;
    std::vector<CChildFrame*> GetChildren() const;
    // The child window of the page file (compared as absolute paths); null when none.
    CChildFrame* FindPage(const std::string& path) const;

    // ---- commands
    void OnCommand(unsigned id);
    qv::CommandState UpdateCommand(unsigned id) const;
    // Sets every action's enabled and checked state.
    void UpdateCommandUI();

    // ---- the window's own commands
    void OnHelpContents();
    void OnSettings();
    void OnViewSecondToolbar();
    void StartExportPacker(bool verify);
    // The variables manager of the open page whose symbol object this is;
    // nothing for a symbol object of no open page.
    void OnShowVariablesManager(CProjectSymbols* symbols);

    // ---- timer 9
    void FileWatchTimerProc();
    // The watch callback: marks the change pending on the page document
    // (user) whose watch saw it.
    static void OnWatchedFileChanged(CDirChangeWatch_Generic* watch, void* user);
    const QTimer& FileWatchTimer() const { return m_fileWatchTimer; }
    // Whether the active page's watch waits for its folders' quiet time (the
    // timer then ticks faster).
    static bool s_fileSettling;

    // The title ("KORVESSA Quillvane 3.003"); the active page's name follows it.
    void SetBaseTitle(const std::string& title);
    void UpdateTitle();

    // Whether the questions of the program's end are open (AskToEnd runs).
    bool IsAskingToClose() const { return m_askingToClose; }
    // What closing the window asks before the program ends, in order: whether
    // the edits not yet applied in the shown property dialog are to be
    // applied, then, for each modified page, whether to save it. False when a
    // Cancel keeps the program running. Nothing is remembered of the answers.
    bool AskToEnd();
    // Closes the window as the session's end closes it: nothing is asked, the
    // pages and the property dialog go as they are.
    void CloseUnasked();

    // The Window menu's tilings: the page windows (not the minimised ones) in
    // strips one above the other (Qt::Vertical, "Tile horizontally") or side by
    // side (Qt::Horizontal, "Tile vertically"), filling the area.
    void TileInStrips(Qt::Orientation stacking);
    // The Window menu's cascade: the page windows (not the minimised ones),
    // each the area less the cascade's offsets, each next one a title bar
    // lower and further right, the active one last and on top.
    void Cascade();

    // The status bar's caps-lock, num-lock and scroll-lock panes (none where
    // the platform does not tell the keys' state); each shows its text while
    // its key is on.
    const std::vector<QLabel*>& GetLockIndicators() const { return m_lockIndicators; }
    void UpdateLockIndicators();

    // The status bar's notice that the recovery copies cannot be written
    // (the text says why, the tip why and where); "" takes it away.
    void ShowCopyNotice(const std::string& text, const std::string& tip);
    const CCopyNotice* GetCopyNotice() const { return m_copyNotice; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString ComposeTitle() const;
    QAction* MakeAction(unsigned id);
    QMenu* BuildMenu(const std::string& key, const std::vector<unsigned>& commands);
    QToolBar* BuildToolBar(const std::vector<unsigned>& commands, int titleText, const char* objectName);
    void FillRecentMenu();
    void FillWindowMenu();
    void RestartFileWatchTimer(int ms);
    // Whether the reload question may come now (FileWatchTimerProc).
    bool MayAskToReload() const;
    bool OnFrameCommand(unsigned id);
    bool IsFrameCommand(unsigned id) const;
    // UpdateCommand with the active view's state already read (null: read it here).
    qv::CommandState UpdateCommand(unsigned id, const qv::ViewState* viewState) const;
    // Whether the command's menu item and button show a checked state.
    static bool IsCheckCommand(unsigned id);

    CQuillvaneApp* m_app;
    std::string m_baseTitle;
    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_secondToolBar = nullptr;
    QLabel* m_statusMessage = nullptr;
    std::vector<QLabel*> m_lockIndicators;
    CCopyNotice* m_copyNotice = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    std::map<unsigned, QAction*> m_actions;
    std::map<std::string, QMenu*> m_menus;
    std::vector<QAction*> m_windowActions;
    QTimer m_fileWatchTimer;
    QTimer m_updateTimer;
    bool m_askingToClose = false;
    bool m_closingUnasked = false;
};
