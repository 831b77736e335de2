#pragma once
// The page document: one page file opened in the main program. It owns the
// page for its whole life, gives it the paste list that all pages share, is
// the file watch of the page's PLC project (polled by the main frame's timer)
// and keeps the page's check-message window. It reads the page file, saves
// through the page, tells whether the page differs from its file, asks the
// save question before the page closes, and copies the page's pictures into
// another folder.
//
// A page file that cannot be read (missing, unreadable, or holding neither a
// page line nor an element line) is refused with its reason, so no empty page
// stands in for the file; a file that loads in part opens with what it holds.

#include "page/page_document.h"
#include "page/uml_entity_container.h"
#include "plc/dir_watches.h"
#include "plc/project_symbols.h"

#include "foundation/widgets/active_view.h"

#include <QPointer>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CUMLClipboardHandler;
class COutputDlg;
class CQuillvaneView;

// The file name a page's title suggests: the title, with ".qvb" once (a
// title that is a file name already keeps it).
std::string page_file_name(const std::string& title);

class CQuillvaneDoc : public qv::CDocument, public qv::PageDocument, public CDirChangeWatchesVar {
public:
    // pasteList: the application's one paste list, shared by every page
    // (null: the page's own).
    explicit CQuillvaneDoc(CUMLClipboardHandler* pasteList);
    ~CQuillvaneDoc() override;

    CQuillvaneDoc(const CQuillvaneDoc&) = delete;
    CQuillvaneDoc& operator=(const CQuillvaneDoc&) = delete;

    // The page the document owns (never null).
    CUMLEntityContainer* GetPage() { return &m_page; }
    // The page's symbol object (never null).
    CProjectSymbols* GetProjectSymbols();

    // ---- file name and title
    std::string GetPathName() const override { return m_pathName; }
    void SetPathName(const std::string& path);
    // The file name of the path, or the title of a page not saved yet.
    std::string GetTitle() const { return m_title; }
    void SetTitle(const std::string& title);
    // Where Save As starts for a page without its path: the page's own file
    // as far as it is known (a page recovered from a copy that opens
    // untitled); "" (the title in the working folder) by default.
    void SetSaveSuggestion(const std::string& path) { m_saveSuggestion = path; }
    const std::string& GetSaveSuggestion() const { return m_saveSuggestion; }
    // Called whenever the title or the path changes.
    void SetTitleListener(std::function<void()> listener) { m_titleListener = std::move(listener); }

    // ---- views
    void AddView(CQuillvaneView* view);
    void RemoveView(CQuillvaneView* view);
    CQuillvaneView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }

    // ---- new, open, save
    // A new page: empty, no undo, not modified.
    bool OnNewDocument();
    // Reads the page file and then the page's PLC project (an offer of the
    // variables manager waits for the first view when nothing loads). False
    // when the file is refused: the reason was shown and is kept.
    bool OnOpenDocument(const std::string& path);
    // The same from the bytes of a copy of the page file (a recovery copy):
    // path is the page's own file ("" for a page never saved), relativeTo the
    // file the paths in the bytes are relative to; a refusal names the copy.
    bool OnOpenCopy(const std::string& copy, std::string_view data, const std::string& path,
                    const std::string& relativeTo);
    // The page saved to the file; on failure the page showed the file and the
    // system's reason and stays modified.
    bool OnSaveDocument(const std::string& path);
    // The page differs from its file (see CUMLEntityContainer::IsModified).
    bool IsModified();
    // The save question before the page closes: Yes saves, No discards,
    // Cancel keeps the page open. True when the page may close.
    bool SaveModified();
    // The questions before the page's window closes: first whether to apply
    // the edits not yet applied in the shown property dialog, when its object
    // is on this page (Yes applies them, so the save question includes them;
    // Cancel keeps the page and the edits), then SaveModified. True when the
    // page may close.
    bool CanCloseFrame();
    // Save to the page's file, or under a chosen name when it has none.
    bool OnFileSave();
    // Save under a chosen name.
    bool OnFileSaveAs();
    // Saves to path (empty: asks for a name); on success the document takes
    // the path and tells the saved listener. False when cancelled or failed.
    // When the file is the page's own and someone else has written it since
    // this document read or saved it, the user is asked first; No keeps the
    // file and leaves the page modified (and a closing page open).
    bool DoSave(const std::string& path);
    // Called with the path after every save, whichever command or question
    // saved the page (the main frame puts it at the top of Recent pages).
    void SetSavedListener(std::function<void(const std::string& path)> listener)
    {
        m_savedListener = std::move(listener);
    }

    // Why the last open was refused.
    const std::string& GetOpenError() const { return m_openError; }
    // Whether an offer of the variables manager waits for the first view.
    bool IsVariablesManagerOfferPending() const { return m_offerPending; }

    // ---- the page's PLC project
    // Loads the page's project again after its files changed: forced, and a
    // failure shown by the symbol object. A reload that fails leaves the symbols
    // unloaded and their watches gone; the page then goes on watching the
    // project's descriptor, the device files it watched and every file the
    // failed load read or could not read (hardware model, symbol files, device
    // files), and the next reload takes that project again, so a repaired
    // project is offered and loads. True when the project loaded; false also
    // when there was none to reload.
    bool ReloadProject();
    // The project a failed reload left unloaded and watched; "" when none.
    const std::string& GetUnloadedProject() const { return m_unloadedProject; }
    // Whether a change of the project's files, seen by this page's watch,
    // waits for its reload question. It stays with the page until the
    // question about it is answered: a question put off, or a change seen
    // while another page became active, is asked about over this page, never
    // over another.
    bool IsProjectChangePending() const { return m_projectChangePending; }
    void SetProjectChangePending(bool pending) { m_projectChangePending = pending; }
    // After the variables manager, with the project it chose on OK (null after
    // Cancel): a project left by a failed reload is watched again while the
    // symbols stay unloaded and the choice names that project (a look at the
    // variables may have removed the watches); otherwise it is forgotten.
    void OnVariablesManagerClosed(const std::string* chosen);

    // Copies the page's background picture and the pictures of its
    // multi-state images into the folder and points the page at the copies.
    bool CopyProjectTo(const std::string& folder);

    // The page's check-message window, made on first use over the window
    // that shows the page.
    COutputDlg* GetCheckMessageWindow();
    // What each failed export does: the window filled from the page's
    // messages, owned by the window that shows the page (so it stays above
    // that window), shown, raised and made active.
    void ShowCheckMessageWindow();

private:
    void NotifyTitle();
    // What every open does: read reads the page; a refusal is shown with the
    // source read and failedText; then the page takes path (unless "") and
    // its PLC project.
    bool OpenPage(const std::string& path, const std::string& source, const char* failedText,
                  const std::function<bool()>& read);
    void PostOffer();
    // Whether the save may replace the file at target: true unless it is the
    // page's own file, changed on disk since the page read or wrote it, and
    // the user declines to overwrite it.
    bool MayReplace(const std::string& target);
    // Adds the watches of the unloaded project's files that are missing.
    void WatchUnloadedProject();

    std::string m_pathName;
    std::string m_title;
    std::string m_saveSuggestion;
    std::string m_openError;
    bool m_offerPending = false;
    bool m_projectChangePending = false;
    // What a failed reload left: the project and the files to watch.
    std::string m_unloadedProject;
    std::vector<std::string> m_unloadedFiles;
    std::vector<CQuillvaneView*> m_views;
    std::function<void()> m_titleListener;
    std::function<void(const std::string&)> m_savedListener;
    CUMLEntityContainer m_page;
    // Goes before the page it shows. Its parent, the main window, may take it
    // along first; the guard then knows it is gone.
    QPointer<COutputDlg> m_checkWindow;
};
