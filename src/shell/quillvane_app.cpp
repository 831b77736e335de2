#include "shell/quillvane_app.h"

#include "shell/about_box.h"
#include "shell/child_frame.h"
#include "shell/end_requests.h"
#include "shell/main_frame.h"
#include "shell/program_hooks.h"
#include "shell/program_version.h"
#include "shell/quillvane_doc.h"
#include "shell/recovery.h"
#include "shell/shared_printer.h"
#include "shell/session_state_window.h"
#include "shell/shell_texts.h"
#include "shell/splash.h"

#include "foundation/command_line_file.h"
#include "foundation/command_line_page.h"
#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/paths.h"
#include "foundation/qt/app_prop.h"
#include "foundation/qt/qt_translations.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/keys_to_owner.h"
#include "foundation/widgets/screen_fit.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QThread>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

CQuillvaneApp* g_app = nullptr;

// Said in both languages: without its bundle the program knows neither.
constexpr char kBundleMissing[] =
    "Jazykové texty programu (%s) nelze načíst. Quillvane se ukončí.\n\n"
    "The language texts of the program (%s) cannot be read. Quillvane will close.";

} // namespace

std::string CQuillvaneApp::MainTitle()
{
    return std::string(kMaker) + " " + kProgramName + " " + kQuillvaneVersion;
}

std::string CQuillvaneApp::SplashText()
{
    return std::string(kProgramName) + " " + kQuillvaneVersion;
}

CQuillvaneApp::CQuillvaneApp()
    : m_recentFiles(kRecentFileCount, kRecentFileWidth), m_recovery(std::make_unique<CRecovery>(*this))
{
    QV_ASSERT(g_app == nullptr);
    g_app = this;
}

CQuillvaneApp::~CQuillvaneApp()
{
    m_endRequests.reset();
    remove_program_hooks();
    // The pages go before the paste list their clones came from.
    m_mainFrame.reset();
    m_recovery->End();
    delete m_pSplash;
    if (g_app == this)
        g_app = nullptr;
}

CQuillvaneApp* CQuillvaneApp::Instance()
{
    return g_app;
}

std::string CQuillvaneApp::GetProgramFolder() const
{
    if (!m_programFolder.empty())
        return m_programFolder;
    std::string folder;
    GetModuleFolder(folder);
    return folder;
}

int CQuillvaneApp::Run(const QStringList& arguments)
{
    if (!InitInstance(arguments))
        return m_exitCode;
    m_running = true;
    m_endRequests->SetEventLoopLevel(QThread::currentThread()->loopLevel() + 1);
    QApplication::exec();
    m_running = false;
    return ExitInstance();
}

void CQuillvaneApp::OnMainWindowClosed()
{
    // Not left to Qt's count of open windows: a window that is shown and
    // owned by no other one would keep the loop, and the program, alive.
    if (m_running)
        QCoreApplication::exit(0);
}

bool CQuillvaneApp::InitInstance(const QStringList& arguments)
{
    m_exitCode = kStartFailed;
    // Every window, the splash screen and the messages of the start on, keeps
    // within the screen's free area, its frame included.
    m_withinScreen = std::make_unique<qv::WindowsWithinScreen>();
    // A window that closes hands the keys to the window it stood over.
    qv::hand_keys_to_owners();
    // A request to end that comes during the start-up is acted on once the
    // main window is shown.
    m_endRequests = std::make_unique<CEndRequests>(*this);
    SetRegistryKey();
    LoadStdProfileSettings();
    LoadSettings();
    if (!LoadLanguageBundle())
        return false;
    StartSplash();
    LoadLanguageTexts();
    RegisterDocumentClasses();
    if (!CreateMainFrame())
        return false;
    if (!ProcessShellCommand(arguments))
        return false;
    RestoreSession();
    ShowMainWindow();
    // Once the main window shows: what runs that did not end normally left.
    m_recovery->PostOffer();
    m_exitCode = 0;
    m_endRequests->StartUpFinished();
    return true;
}

int CQuillvaneApp::ExitInstance()
{
    SaveSettings();
    // A normal end: this run's recovery copies go, unless the end kept them.
    m_recovery->End();
    return m_exitCode;
}

void CQuillvaneApp::SaveSettings()
{
    g_appProp.Save();
    m_recentFiles.WriteList();
}

void CQuillvaneApp::SetRegistryKey()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kMaker));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
}

void CQuillvaneApp::LoadStdProfileSettings()
{
    m_recentFiles.ReadList();
}

void CQuillvaneApp::LoadSettings()
{
    const std::string folder = GetProgramFolder();
    g_appProp.SetProgramFolderSource([folder] { return folder; });
    g_appProp.Load();
    QV_ASSERT(!g_appProp.m_uiLanguage.empty());
}

bool CQuillvaneApp::LoadLanguageBundle()
{
    const std::string bundle = lang_bundle_path(GetProgramFolder(), g_appProp.m_uiLanguage);
    if (set_lang_bundle(bundle)) {
        // Qt's own buttons and dialogs speak the same language.
        if (!install_qt_translations(g_appProp.m_uiLanguage))
            qv::trace_message(("Qt's translation for " + g_appProp.m_uiLanguage + " is not installed").c_str());
        return true;
    }
    qv::message_box(format_text(kBundleMissing, {bundle, bundle}), qv::MessageButtons::Ok, qv::MessageIcon::Error,
                    kProgramName);
    return false;
}

void CQuillvaneApp::StartSplash()
{
    m_pSplash = new CSplash(kSplashBitmap, kSplashDisplayMs, SplashText(), 0, &m_pSplash);
    QApplication::processEvents();
}

void CQuillvaneApp::LoadLanguageTexts()
{
    LoadLangStrings();
}

void CQuillvaneApp::RegisterDocumentClasses()
{
    install_program_hooks(*this);
}

bool CQuillvaneApp::CreateMainFrame()
{
    m_mainFrame = std::make_unique<CMainFrame>(this);
    if (!m_mainFrame->OnCreate()) {
        m_mainFrame.reset();
        return false;
    }
    m_mainFrame->SetBaseTitle(MainTitle());
    return true;
}

bool CQuillvaneApp::ProcessShellCommand(const QStringList& arguments)
{
    // A start without a page file opens no page. A page file that cannot be
    // opened was refused with its reason, as File > Open refuses it; the
    // program goes on without a page. One page is opened; the words that are
    // not are named on the terminal.
    std::vector<std::string> words;
    for (int i = 1; i < arguments.size(); ++i)
        words.push_back(arguments[i].toStdString());
    const qv::CommandLinePage named = qv::command_line_page(words);
    if (!named.not_opened.empty())
        std::cerr << "quillvane: " << format_text(shell_text("command_line_not_opened"), {qv::quoted_words(named.not_opened)})
                  << std::endl;
    if (!named.page)
        return true;
    using Kind = qv::CommandLineFile::Kind;
    const std::string& word = *named.page;
    const qv::CommandLineFile page = qv::command_line_file(word);
    if (page.kind == Kind::Path)
        OpenDocumentFile(QFileInfo(QString::fromStdString(word)).absoluteFilePath().toStdString());
    else if (page.kind == Kind::LocalFile)
        OpenDocumentFile(page.path);
    else
        qv::message_box(format_text(shell_text("open_failed"),
                                    {word, shell_text(page.kind == Kind::BadAddress ? "page_address_bad"
                                                                                    : "page_address_not_local")}),
                        qv::MessageButtons::Ok, qv::MessageIcon::Error);
    return true;
}

void CQuillvaneApp::RestoreSession()
{
    // Started by the desktop session (-session NAME): the pages and the window
    // of the record it saved, before any offer of recovery copies, so the
    // copies it reopens are this run's.
    // The name as the session started the program (a save during the start
    // gives the session a new key).
    const std::string& name = m_endRequests->RestartedFrom();
    if (name.empty())
        return;
    std::string error;
    const std::optional<qv::SessionState> state = qv::read_session_state(name, error);
    if (!state) {
        std::cerr << "quillvane: the session's record cannot be read: " << error << std::endl;
        return;
    }
    qv::restore_session_state(*this, *state);
}

void CQuillvaneApp::ShowMainWindow()
{
    m_mainFrame->show();
}

CQuillvaneDoc* CQuillvaneApp::OpenDocumentFile(const std::string& path)
{
    if (CChildFrame* open = m_mainFrame->FindPage(path)) {
        m_mainFrame->GetMdiArea()->setActiveSubWindow(open);
        return open->GetDocument();
    }
    auto document = std::make_unique<CQuillvaneDoc>(&m_pasteList);
    if (!document->OnOpenDocument(path)) {
        m_recentFiles.Remove(path);
        return nullptr;
    }
    m_recentFiles.Add(path);
    return m_mainFrame->AddPage(std::move(document))->GetDocument();
}

CQuillvaneDoc* CQuillvaneApp::OnFileNew()
{
    auto document = std::make_unique<CQuillvaneDoc>(&m_pasteList);
    document->OnNewDocument();
    document->SetTitle(UnusedTitle());
    return m_mainFrame->AddPage(std::move(document))->GetDocument();
}

std::string CQuillvaneApp::UnusedTitle(const std::string& wanted, const std::function<std::string(int)>& again)
{
    const auto taken = [this](const std::string& title) {
        for (const CChildFrame* child : m_mainFrame->GetChildren())
            if (child->GetDocument()->GetTitle() == title)
                return true;
        return false;
    };
    if (!wanted.empty() && !taken(wanted))
        return wanted;
    for (int count = 2; !wanted.empty() && again; ++count)
        if (std::string title = again(count); !taken(title))
            return title;
    std::string title;
    do
        title = shell_text("untitled") + std::to_string(++m_untitledCount);
    while (taken(title));
    return title;
}

void CQuillvaneApp::OnFileOpen()
{
    qv::FileChoice choice;
    choice.caption = shell_text("open_caption");
    if (CQuillvaneDoc* active = m_mainFrame->GetActiveDocument())
        choice.start = active->GetPathName();
    choice.filter = shell_text("page_filter");
    if (const std::optional<std::string> chosen = qv::user_messages().choose_file(choice); chosen && !chosen->empty())
        OpenDocumentFile(*chosen);
}

void CQuillvaneApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&qv::shared_printer(), m_mainFrame.get());
    dialog.exec();
}

void CQuillvaneApp::OnAppAbout()
{
    CAboutDlg about(m_mainFrame.get());
    about.exec();
}
