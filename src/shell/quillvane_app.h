#pragma once
// The application object: the root of the main program for the whole run. Its
// start-up brings the program up in a fixed order (profile and settings, the
// language bundle, the splash screen, the language texts, the element
// classes, the main window with its title, the command line), and its exit
// writes back the settings that changed and the recent-page list. It owns the
// one paste list that all pages share, so that elements copied on one page
// can be pasted into another, and it opens and creates the page documents.
// A request to end from outside (a signal, the desktop session's end) asks
// what File > Exit asks (end_requests.h), watched from the start-up on, and
// every window keeps within the screen (screen_fit.h). The pages' recovery
// copies (recovery.h) are kept from the start-up on, and the copies that a
// run which did not end normally left are offered once the main window shows.
//
// Construct it after the QApplication and let it go before that.

#include "shell/recent_file_list.h"

#include "page/uml_clipboard_handler.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace qv {
class WindowsWithinScreen;
}

class CEndRequests;
class CRecovery;
class CMainFrame;
class CQuillvaneDoc;
class CSplash;

class CQuillvaneApp {
public:
    // The maker word: the profile's organisation and the title's first word.
    static constexpr char kMaker[] = "KORVESSA";
    static constexpr char kProgramName[] = "Quillvane";
    static constexpr int kSplashBitmap = 231;
    static constexpr unsigned kSplashDisplayMs = 1500;
    static constexpr int kRecentFileCount = 10;
    static constexpr int kRecentFileWidth = 80;
    // Exit code of a start that could not finish.
    static constexpr int kStartFailed = 1;

    // "KORVESSA Quillvane 3.003" and the splash screen's "Quillvane 3.003".
    static std::string MainTitle();
    static std::string SplashText();

    CQuillvaneApp();
    virtual ~CQuillvaneApp();

    CQuillvaneApp(const CQuillvaneApp&) = delete;
    CQuillvaneApp& operator=(const CQuillvaneApp&) = delete;

    // The one application object; null when there is none.
    static CQuillvaneApp* Instance();

    // The start-up, in order; true when the main window is shown and the
    // event loop may run, false when the program is to end with ExitCode().
    // arguments: the program's arguments, the program name first.
    bool InitInstance(const QStringList& arguments);
    // The exit: the settings that changed and the recent-page list go to the
    // profile; the program's exit code.
    int ExitInstance();
    // Writes the settings that changed and the recent-page list to the profile.
    void SaveSettings();
    // Start-up, event loop, exit.
    int Run(const QStringList& arguments);
    // The main window has closed (Exit, or its close button, every page
    // answered): the event loop of Run ends, whatever small windows are
    // still open (check messages, an element list, a property dialog).
    void OnMainWindowClosed();
    int ExitCode() const { return m_exitCode; }

    // The folder of the program's files (language bundles, help pages, the
    // export packer); the executable's folder unless set. No trailing "/".
    std::string GetProgramFolder() const;
    void SetProgramFolder(const std::string& folder) { m_programFolder = folder; }

    CUMLClipboardHandler& GetPasteList() { return m_pasteList; }
    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    RecentFileList& GetRecentFiles() { return m_recentFiles; }
    // The requests to end the program from outside (signals, the desktop
    // session); null before the start-up.
    CEndRequests* GetEndRequests() const { return m_endRequests.get(); }
    // The recovery copies of the pages (never null).
    CRecovery& GetRecovery() const { return *m_recovery; }
    // The splash screen's owner object, null once it closed.
    CSplash* m_pSplash = nullptr;

    // ---- documents
    // Opens a page file in a new child window, or activates the window that
    // shows it already; null when the file is refused (its reason was shown).
    CQuillvaneDoc* OpenDocumentFile(const std::string& path);
    // A new, empty page in a new child window.
    CQuillvaneDoc* OnFileNew();
    // The title of a page not saved yet that no open page has: wanted when
    // it is free, else the first of again(2), again(3)... that is, else
    // (without again) the next numbered "Page" that is.
    std::string UnusedTitle(const std::string& wanted = {}, const std::function<std::string(int)>& again = {});
    // Asks for a page file and opens it.
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppAbout();

protected:
    // The steps of the start-up, in their order (a test records them).
    virtual void SetRegistryKey();
    virtual void LoadStdProfileSettings();
    virtual void LoadSettings();
    // False when the language bundle cannot be read (the message is shown).
    virtual bool LoadLanguageBundle();
    virtual void StartSplash();
    virtual void LoadLanguageTexts();
    // The element classes, their dialogs and every other hook (program_hooks.h).
    virtual void RegisterDocumentClasses();
    virtual bool CreateMainFrame();
    virtual bool ProcessShellCommand(const QStringList& arguments);
    virtual void ShowMainWindow();

private:
    // Started by the desktop session: reopens what its record holds.
    void RestoreSession();

    int m_exitCode = 0;
    // Whether Run's event loop runs.
    bool m_running = false;
    int m_untitledCount = 0;
    std::string m_programFolder;
    CUMLClipboardHandler m_pasteList;
    RecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<CEndRequests> m_endRequests;
    std::unique_ptr<CRecovery> m_recovery;
    std::unique_ptr<qv::WindowsWithinScreen> m_withinScreen;
};
