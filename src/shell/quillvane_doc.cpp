#include "shell/quillvane_doc.h"

#include "shell/check_messages_wnd.h"
#include "shell/page_picture_copy.h"
#include "shell/project_offer_batch.h"
#include "shell/quillvane_view.h"
#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "page/uml_clipboard_handler.h"
#include "page/widgets/uml_editor.h"

#include <QMetaObject>

#include <algorithm>
#include <filesystem>

namespace {

// The file name of a path ("" for an empty path).
std::string file_name_of(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// The window that shows the page: the main window in the program.
QWidget* page_window(CUMLEntityContainer& page)
{
    CUMLEditor* editor = page.GetEditor();
    return editor != nullptr ? editor->window() : nullptr;
}

} // namespace

CQuillvaneDoc::CQuillvaneDoc(CUMLClipboardHandler* pasteList)
{
    m_page.SetClipboardHandler(pasteList);
    m_page.SetDocument(this);
    GetProjectSymbols()->SetDocument(this);
}

CQuillvaneDoc::~CQuillvaneDoc()
{
    delete m_checkWindow.data();
    GetProjectSymbols()->SetDocument(nullptr);
}

CProjectSymbols* CQuillvaneDoc::GetProjectSymbols()
{
    return m_page.GetSymbolSet();
}

void CQuillvaneDoc::SetPathName(const std::string& path)
{
    m_pathName = path;
    m_title = file_name_of(path);
    NotifyTitle();
}

void CQuillvaneDoc::SetTitle(const std::string& title)
{
    m_title = title;
    NotifyTitle();
}

void CQuillvaneDoc::NotifyTitle()
{
    if (m_titleListener)
        m_titleListener();
}

void CQuillvaneDoc::AddView(CQuillvaneView* view)
{
    if (view == nullptr || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    if (m_offerPending && m_views.size() == 1)
        PostOffer();
}

void CQuillvaneDoc::RemoveView(CQuillvaneView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CQuillvaneDoc::PostOffer()
{
    // Like a posted window message: the view offers the variables manager
    // once the page is shown and the open has finished.
    m_offerPending = false;
    CQuillvaneView* view = GetFirstView();
    // Pages that open together make one offer.
    if (CProjectOfferBatch::Take(*view))
        return;
    QMetaObject::invokeMethod(
        view, [view] { view->OnOfferVariablesManager(); }, Qt::QueuedConnection);
}

bool CQuillvaneDoc::OnNewDocument()
{
    m_page.Clear();
    return true;
}

bool CQuillvaneDoc::OnOpenDocument(const std::string& path)
{
    return OpenPage(path, path, "open_failed", [this, &path] { return m_page.Load(path); });
}

bool CQuillvaneDoc::OnOpenCopy(const std::string& copy, std::string_view data, const std::string& path,
                               const std::string& relativeTo)
{
    return OpenPage(path, copy, "recovery_open_failed",
                    [this, data, &relativeTo] { return m_page.LoadFromData(data, relativeTo); });
}

bool CQuillvaneDoc::OpenPage(const std::string& path, const std::string& source, const char* failedText,
                             const std::function<bool()>& read)
{
    m_openError.clear();
    if (!read()) {
        // No page line: a file read in part opens with the elements it
        // holds; one that could not be read, or that holds nothing of a page,
        // is refused so that no empty page is saved over it later.
        if (!m_page.GetLastErrorText().empty())
            m_openError = m_page.GetLastErrorText();
        else if (m_page.GetSize() == 0)
            m_openError = shell_text("no_page_content");
    }
    if (!m_openError.empty()) {
        m_page.Clear();
        qv::message_box(format_text(shell_text(failedText), {source, m_openError}), qv::MessageButtons::Ok,
                        qv::MessageIcon::Error);
        return false;
    }
    if (!path.empty())
        SetPathName(path);

    // The page's project: its symbols resolve the page's bindings and its
    // files are watched; when it does not load, the variables manager is
    // offered once the page is shown.
    const std::string project = m_page.GetProjectPath();
    if (!project.empty() && GetProjectSymbols()->LoadProject(project, 0, 0).empty()) {
        m_offerPending = true;
        if (GetFirstView() != nullptr)
            PostOffer();
    }
    return true;
}

bool CQuillvaneDoc::ReloadProject()
{
    CProjectSymbols* symbols = GetProjectSymbols();
    const std::string project = symbols->IsLoaded() ? symbols->GetProjectPath() : m_unloadedProject;
    // Nothing to load again (an empty path would ask for a file).
    if (project.empty())
        return false;
    // Loaded as the page names it, as its first load took it: a descriptor
    // gone from beside the page's ".prj" is told as it is there.
    const std::string named = m_page.GetProjectPath();
    const std::string& loaded = !named.empty() && same_project(named, project) ? named : project;
    std::vector<std::string> watched = GetWatchedFiles();
    if (!symbols->LoadProject(loaded, 1, 1).empty()) {
        m_unloadedProject.clear();
        m_unloadedFiles.clear();
        return true;
    }
    // A missing descriptor leaves a loaded project as it was, watches included.
    if (symbols->IsLoaded())
        return false;
    m_unloadedProject = project;
    // Watched until the project loads: what was watched before (the device
    // files of the last load), and every file this load read or could not
    // read, so the repair of whichever file failed is noticed.
    if (watched.empty())
        watched = m_unloadedFiles;
    for (const std::string& file : symbols->GetLastLoadFiles())
        if (std::find(watched.begin(), watched.end(), file) == watched.end())
            watched.push_back(file);
    m_unloadedFiles = std::move(watched);
    WatchUnloadedProject();
    return false;
}

void CQuillvaneDoc::WatchUnloadedProject()
{
    std::vector<std::string> watched = GetWatchedFiles();
    std::vector<std::string> files = m_unloadedFiles;
    files.insert(files.begin(), m_unloadedProject);
    for (const std::string& file : files) {
        if (std::find(watched.begin(), watched.end(), file) != watched.end())
            continue;
        AddWatch(file);
        watched.push_back(file);
    }
}

void CQuillvaneDoc::OnVariablesManagerClosed(const std::string* chosen)
{
    if (m_unloadedProject.empty())
        return;
    if (!GetProjectSymbols()->IsLoaded() && (chosen == nullptr || same_project(*chosen, m_unloadedProject))) {
        WatchUnloadedProject();
        return;
    }
    // Another project was chosen, or none, or the symbols loaded meanwhile.
    if (!GetProjectSymbols()->IsLoaded())
        RemoveAll();
    m_unloadedProject.clear();
    m_unloadedFiles.clear();
}

bool CQuillvaneDoc::OnSaveDocument(const std::string& path)
{
    return m_page.Save(path);
}

bool CQuillvaneDoc::IsModified()
{
    return m_page.IsModified();
}

bool CQuillvaneDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const std::string name = m_pathName.empty() ? m_title : m_pathName;
    switch (qv::message_box(format_text(shell_text("save_question"), {name}), qv::MessageButtons::YesNoCancel,
                            qv::MessageIcon::Warning)) {
    case qv::MessageAnswer::Yes:
        return OnFileSave();
    case qv::MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

bool CQuillvaneDoc::CanCloseFrame()
{
    // The page's objects leave with its window: the canvas that shows them
    // asks its property dialog's question, as before any removal.
    return m_page.MayEntitiesLeave(m_page.AllObjects(), qv::EntityLeaving::Closing) && SaveModified();
}

bool CQuillvaneDoc::OnFileSave()
{
    return DoSave(m_pathName);
}

bool CQuillvaneDoc::OnFileSaveAs()
{
    return DoSave({});
}

std::string page_file_name(const std::string& title)
{
    return std::filesystem::path(title).extension() == ".qvb" ? title : title + ".qvb";
}

bool CQuillvaneDoc::DoSave(const std::string& path)
{
    std::string target = path;
    // The file dialog asked already whether to replace a file of that name:
    // one question, never two.
    bool replaceAgreed = false;
    if (target.empty()) {
        qv::FileChoice choice;
        choice.caption = shell_text("save_caption");
        choice.start = !m_pathName.empty()         ? m_pathName
                       : !m_saveSuggestion.empty() ? m_saveSuggestion
                                                   : page_file_name(m_title);
        choice.filter = shell_text("page_filter");
        choice.for_saving = true;
        choice.ending = "qvb";
        const std::optional<std::string> chosen = qv::choose_file(choice);
        if (!chosen || chosen->empty())
            return false;
        target = *chosen;
        replaceAgreed = qv::user_messages().asks_before_replacing() && std::filesystem::exists(target);
    }
    if ((!replaceAgreed && !MayReplace(target)) || !OnSaveDocument(target))
        return false;
    if (target != m_pathName)
        SetPathName(target);
    if (m_savedListener)
        m_savedListener(target);
    return true;
}

bool CQuillvaneDoc::MayReplace(const std::string& target)
{
    // Another window or program may have saved the page file since this one
    // read or wrote it; its work is not overwritten unasked. A file deleted
    // meanwhile is simply written again: nothing of anyone's is lost.
    const qv::FileStamp& stamp = m_page.GetFileStamp();
    if (!stamp.is_for(target) || stamp.check() != qv::FileChange::Changed)
        return true;
    return qv::message_box(format_text(shell_text("changed_on_disk"), {target}), qv::MessageButtons::YesNo,
                           qv::MessageIcon::Warning) == qv::MessageAnswer::Yes;
}

bool CQuillvaneDoc::CopyProjectTo(const std::string& folder)
{
    if (!qv::copy_page_pictures(m_page, folder))
        return false;
    if (!m_page.GetBackgroundImage().empty()) {
        if (CUMLEditor* editor = m_page.GetEditor())
            editor->ApplyBackground();
    }
    return true;
}

COutputDlg* CQuillvaneDoc::GetCheckMessageWindow()
{
    if (COutputDlg* shown = m_checkWindow.data())
        return shown;
    auto* window = new COutputDlg(&m_page, page_window(m_page));
    window->m_pMessageList = &m_page.GetCheckMessages();
    CUMLEntityContainer* page = &m_page;
    window->SetEditorSource([page]() -> CDiagramEditor* { return page->GetEditor(); });
    m_checkWindow = window;
    return window;
}

void CQuillvaneDoc::ShowCheckMessageWindow()
{
    GetCheckMessageWindow()->ShowOver(page_window(m_page));
}
