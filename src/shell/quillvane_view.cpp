/*
 * Binds one page document to a Qt widget holding a CUMLEditor canvas, and turns menu commands into
 * editor, export, preview and print actions. The constructor registers the view with the document
 * and the destructor unregisters it. OnInitialUpdate creates the canvas over the document's page.
 * Most handlers dereference m_editor and so depend on that call having run, which OnCommand checks
 * before dispatching. OnCommand looks the id up in the view command table, evaluates the row's
 * rule against a fresh GetViewState snapshot, and runs the row's action on this view. Export and
 * previews go through qv::ExportHTML with hooks that capture the editor and document; printing
 * goes through the shared printer with a copy plan.
 */
#include "shell/quillvane_view.h"

#include "shell/check_messages_wnd.h"
#include "shell/desktop_open.h"
#include "shell/html_message_box.h"
#include "shell/quillvane_doc.h"
#include "shell/process_launch.h"
#include "shell/quillvane_app.h"
#include "shell/print_copies.h"
#include "shell/print_output.h"
#include "shell/shared_printer.h"
#include "shell/shell_texts.h"
#include "shell/text_editor_launch.h"
#include "shell/variables_manager.h"

#include "foundation/lang_strings.h"
#include "foundation/paths.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_owner.h"
#include "foundation/widgets/select_folder_dialog.h"
#include "page/widgets/page_commands.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "webexport/applet_generator.h"
#include "webexport/qt/back_set_dlg.h"

#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// Text ids looked up through lang_text for the variables-manager offer, the copy results and the
// two regenerate questions below.
constexpr int kOfferText = 22110;
constexpr int kPicturesCopiedText = 22220;
constexpr int kPicturesNotCopiedText = 22221;
constexpr int kRegenerateModifiedText = 22217;
constexpr int kRegenerateOlderText = 22218;
// The program that runs the applet runtime in the export folder.
constexpr const char* kJavaProgram = "java";

// Whether the generated page must be asked about: it or the page file has no
// readable time, or it is older than the page file.
bool generated_page_outdated(const std::string& generated, const std::string& pageFile)
{
    // One error_code serves both calls; an unreadable generated page returns early, so the second
    // call's error can only come from the page file, and neither call throws.
    std::error_code error;
    const auto generatedTime = std::filesystem::last_write_time(generated, error);
    if (error)
        return true;
    const auto pageTime = std::filesystem::last_write_time(pageFile, error);
    // An empty or unreadable page file path also sets the error, so the question is asked in that
    // case too.
    return error || generatedTime < pageTime;
}

} // namespace

// The document is stored, not owned.
CQuillvaneView::CQuillvaneView(CQuillvaneDoc* document, QWidget* parent) : QWidget(parent), m_document(document)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Qt does not erase the background before painting, since the canvas added to the zero-margin
    // layout covers the whole view.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Paired with RemoveView in the destructor.
    m_document->AddView(this);
}

CQuillvaneView::~CQuillvaneView()
{
    m_document->RemoveView(this);
    // The canvas goes before the page it works on.
    delete m_editor;
    m_editor = nullptr;
}

qv::CDocument* CQuillvaneView::GetDocument() const
{
    return m_document;
}

void CQuillvaneView::OnInitialUpdate()
{
    // A repeat call only clears the existing canvas, so the view never holds more than one editor.
    if (m_editor != nullptr) {
        m_editor->Clear();
    } else {
        m_editor = new CUMLEditor(this);
        layout()->addWidget(m_editor);
        m_editor->Create(m_document->GetPage());
        // The horizontal logical DPI at canvas creation is what printing scales from; until this
        // line runs it stays at the default 96.
        m_screenDpi = logicalDpiX();
        m_editor->SetScrollWheelMode(1);
        m_editor->SetModified(false);
        // Only the variables-manager id is picked up from the canvas's pageCommand signal; other
        // ids are ignored here.
        connect(m_editor, &CUMLEditor::pageCommand, this, [this](unsigned command) {
            if (command == CommandVariablesManager)
                OnVariablesManager();
        });
        // Focus given to the view passes on to the canvas.
        setFocusProxy(m_editor);
    }
    // Runs on both paths, so a reset canvas gets the page background again.
    m_editor->ApplyBackground();
}

bool CQuillvaneView::HandlesCommand(unsigned id)
{
    // Table membership only; whether the command is enabled is decided in OnCommand.
    return qv::find_view_command(id) != nullptr;
}

qv::ViewState CQuillvaneView::GetViewState() const
{
    // hasPath is filled even without a canvas; every other field keeps its default until the
    // editor exists.
    qv::ViewState state;
    state.hasPath = !m_document->GetPathName().empty();
    if (m_editor == nullptr)
        return state;
    state.selectCount = m_editor->GetSelectCount();
    if (m_editor->IsDrawingObject())
        state.waitingType = m_editor->GetDrawingObject()->GetType();
    // The selected type is read only when exactly one object is selected.
    if (state.selectCount == 1)
        state.selectedType = m_editor->GetSelectedObject()->GetType();
    state.canReverseLink = m_editor->CanReverseLink();
    if (const std::string generated = m_editor->GetExportFilePath(); !generated.empty()) {
        std::error_code error;
        // The error_code overload makes a failing check count as "not there" instead of throwing.
        state.generatedPageExists = std::filesystem::exists(generated, error);
    }
    if (CDiagramEntityContainer* page = m_editor->GetDiagramEntityContainer()) {
        state.pasteWaiting = page->ObjectsInPaste() > 0;
        state.undoPossible = page->IsUndoPossible() > 0;
    }
    state.canPreviewApplet = CanPreviewApplet();
    state.gridShown = m_editor->IsGridVisible();
    state.snapOn = m_editor->GetSnapToGrid();
    state.inPackage = m_editor->IsInPackage();
    return state;
}

bool CQuillvaneView::OnCommand(unsigned id)
{
    const qv::ViewCommand* command = qv::find_view_command(id);
    // False for an unknown id, for a view whose canvas is not made yet, and for a row whose rule
    // disables it now.
    if (command == nullptr || m_editor == nullptr || !qv::command_state(*command, GetViewState()).enabled)
        return false;
    command->action(*this);
    return true;
}

void CQuillvaneView::InsertElement(const char* type)
{
    m_editor->StartDrawingObject(qv::create_insert_element(type));
    // The keys finish what the command armed (Enter places, Escape leaves),
    // wherever they were when it was chosen.
    m_editor->setFocus(Qt::OtherFocusReason);
}

void CQuillvaneView::OnProperties()
{
    // With exactly one object selected, its properties open; with none or several, the page's
    // properties open instead.
    if (m_editor->GetSelectCount() == 1)
        m_editor->ShowProperties();
    else
        OnPageProperties();
}

void CQuillvaneView::OnObjectProperties()
{
    // Unlike OnProperties, this does nothing unless exactly one object is selected.
    if (m_editor->GetSelectCount() == 1)
        m_editor->ShowProperties();
}

void CQuillvaneView::OnPageProperties()
{
    m_editor->RunPageProperties();
}

void CQuillvaneView::OnPageBackground()
{
    const CUMLEntityContainer* page = m_editor->GetUMLContainer();
    if (page == nullptr)
        return;
    // The dialog starts with the page's current picture and colour; cancelling leaves the page
    // unchanged.
    CBackSetDlg dialog(this);
    dialog.m_picture = page->GetBackgroundImage();
    dialog.m_color = page->GetPageColor();
    if (dialog.DoModal() == QDialog::Accepted)
        m_editor->SetPageBackground(dialog.m_picture, dialog.m_color);
}

void CQuillvaneView::OnFlipLink()
{
    m_editor->ReverseLink();
    m_editor->RedrawWindow();
}

qv::HtmlExportHooks CQuillvaneView::ExportHooks()
{
    qv::HtmlExportHooks hooks;
    // The hooks capture copies of the two pointers, not this, so they work only while the editor
    // and document live.
    CUMLEditor* editor = m_editor;
    CQuillvaneDoc* document = m_document;
    hooks.editExportSettings = [editor] { return editor->EditExportSettings() == QDialog::Accepted; };
    hooks.showCheckMessages = [editor, document] {
        document->ShowCheckMessageWindow();
        editor->RedrawNow();
    };
    hooks.showWarnings = [document] {
        // A modal list over the page's check messages, filled before it is shown.
        COutputDlg warnings(document->GetPage());
        warnings.m_pMessageList = &document->GetPage()->GetCheckMessages();
        warnings.FillList();
        warnings.exec();
    };
    hooks.pageSize = [editor] { return editor->GetVirtualSize(); };
    hooks.writeAppletPage = [editor](std::vector<std::string>& lines, const std::string& title) {
        editor->WriteAppletPage(lines, title);
    };
    return hooks;
}

void CQuillvaneView::OnGeneratePage()
{
    GeneratePage();
}

int CQuillvaneView::GeneratePage()
{
    // A nonzero result means the export completed; RefreshGeneratedPage relies on this.
    return qv::ExportHTML(m_editor->GetUMLContainer(), ExportHooks());
}

void CQuillvaneView::OnOpenInTextEditor()
{
    const std::string generated = m_editor->GetExportFilePath();
    // Both the export folder and the generated file path must be set, or nothing happens.
    if (m_editor->GetExportDirectory().empty() || generated.empty())
        return;
    std::string programFolder;
    // The program folder comes from the application instance when there is one, otherwise from
    // GetModuleFolder.
    if (const CQuillvaneApp* app = CQuillvaneApp::Instance())
        programFolder = app->GetProgramFolder();
    else
        GetModuleFolder(programFolder);
    // When text_editor_launch yields no launch, nothing is started and nothing is said.
    if (const std::optional<qv::ProcessLaunch> launch = qv::text_editor_launch(programFolder, generated))
        qv::start_detached(*launch);
}

void CQuillvaneView::OnPreviewInBrowser()
{
    const std::string generated = m_editor->GetExportFilePath();
    if (m_editor->GetExportDirectory().empty() || generated.empty())
        return;
    if (!RefreshGeneratedPage(generated))
        return;
    qv::open_on_desktop_or_tell(generated);
}

bool CQuillvaneView::RefreshGeneratedPage(const std::string& generated)
{
    // The save question comes first, so the page file's time compared next is that of the saved
    // page.
    if (!m_document->SaveModified())
        return false;
    bool regenerate = false;
    // Only one question is asked. The age check wins; the modified question is asked only for a
    // generated page that is not older than the page file.
    if (generated_page_outdated(generated, m_document->GetPathName()))
        regenerate = qv::message_box(lang_text(kRegenerateOlderText), qv::MessageButtons::YesNo,
                                     qv::MessageIcon::Question) == qv::MessageAnswer::Yes;
    else if (m_document->IsModified())
        regenerate = qv::message_box(lang_text(kRegenerateModifiedText), qv::MessageButtons::YesNo,
                                     qv::MessageIcon::Question) == qv::MessageAnswer::Yes;
    // Declining leaves the existing generated page in use and returns true. Answering Yes returns
    // true only if the export completes, so a stopped export returns false.
    return !regenerate || GeneratePage() != 0;
}

void CQuillvaneView::OnPreviewApplet()
{
    const CUMLEntityContainer* page = m_editor->GetUMLContainer();
    const std::string folder = m_editor->GetExportDirectory();
    const std::string generated = m_editor->GetExportFilePath();
    // A page in HTML mode has no applet to preview.
    if (page == nullptr || page->GetHtmlMode() || folder.empty() || generated.empty())
        return;
    // Rechecked after a possible regeneration, which may have just written the files it looks for.
    if (!RefreshGeneratedPage(generated) || !CanPreviewApplet())
        return;
    // The runtime reads its files beside the jar, so it runs in the export folder.
    qv::ProcessLaunch launch;
    launch.program = kJavaProgram;
    // The first entry of the applet file list is what -jar runs.
    launch.arguments = {"-jar", CJAVAgenerator::AppletFiles().front()};
    launch.workingFolder = folder;
    if (!qv::start_detached(launch))
        qv::message_box(shell_text("java_not_started"), qv::MessageButtons::Ok, qv::MessageIcon::Error);
}

bool CQuillvaneView::CanPreviewApplet() const
{
    // Safe without a canvas, since GetViewState calls it before OnInitialUpdate too.
    const CUMLEntityContainer* page = m_editor != nullptr ? m_editor->GetUMLContainer() : nullptr;
    if (page == nullptr || page->GetHtmlMode())
        return false;
    const std::string folder = m_editor->GetExportDirectory();
    // Both the generated page and the first applet file inside the export folder must exist.
    return !folder.empty() && qv::is_existing_file(m_editor->GetExportFilePath()) &&
           qv::is_existing_file((std::filesystem::path(folder) / CJAVAgenerator::AppletFiles().front()).string());
}

void CQuillvaneView::OnShowElementList()
{
    m_editor->ShowElementList();
}

void CQuillvaneView::OnExportSettings()
{
    // An untitled page must be saved first; cancelling the save stops the command.
    if (m_document->GetPathName().empty() && !m_document->OnFileSave())
        return;
    m_editor->EditExportSettings();
}

void CQuillvaneView::OnOpenExportFolder()
{
    const std::string folder = m_editor->GetExportDirectory();
    if (!folder.empty())
        qv::open_on_desktop_or_tell(folder);
}

void CQuillvaneView::OnCopyProject()
{
    // The picker starts in the page file's folder, or with an empty start for an untitled page.
    const std::string start = std::filesystem::path(m_document->GetPathName()).parent_path().string();
    CSelectFolderDialog picker(false, start, {}, this);
    if (picker.DoModal() != QDialog::Accepted)
        return;
    // The padding spaces around the texts are part of what the message box shows.
    if (m_document->CopyProjectTo(picker.GetFolderPath()))
        qv::message_box("    " + lang_text(kPicturesCopiedText) + ".          ", qv::MessageButtons::Ok,
                        qv::MessageIcon::Information);
    else
        qv::message_box("  " + lang_text(kPicturesNotCopiedText) + ".          ", qv::MessageButtons::Ok,
                        qv::MessageIcon::Error);
}

void CQuillvaneView::OnVariablesManager()
{
    // Over the window it was asked from: the main window, or the property
    // dialog whose channel button opened it.
    QWidget* owner = qv::dialog_owner();
    // Falls back to this view as parent when no dialog owner is set.
    CUMLEditorSpravcePromDlg manager(m_document->GetProjectSymbols(), owner != nullptr ? owner : this);
    manager.m_path = m_editor->GetProjectPath();
    const bool accepted = manager.exec() == QDialog::Accepted;
    if (accepted)
        m_editor->SetProjectPath(manager.m_path);
    // The document is told in both cases: the path when accepted, null when cancelled.
    m_document->OnVariablesManagerClosed(accepted ? &manager.m_path : nullptr);
}

void CQuillvaneView::OnOfferVariablesManager()
{
    CMessageBoxDlg offer(this);
    offer.m_message = lang_text(kOfferText);
    offer.exec();
    // The manager opens only when the box's extra button was chosen.
    if (offer.m_extraChosen)
        OnVariablesManager();
}

bool CQuillvaneView::PrintTo(QPagedPaintDevice* device)
{
    // False without a canvas, so printing before the first update does nothing.
    return m_editor != nullptr && m_editor->PrintPage(device, m_screenDpi);
}

bool CQuillvaneView::PrintCopiesTo(QPrinter& printer)
{
    if (m_editor == nullptr)
        return false;
    // The page is one sheet.
    const int copies = printer.copyCount();
    // The page counts as one sheet. The plan splits the requested copies into printerCopies, which
    // the printer makes itself, and the page list whose size is how many times PrintPage draws the
    // page.
    const qv::CopyPlan plan = qv::plan_copies(1, copies, printer.collateCopies(), printer.supportsMultipleCopies());
    printer.setCopyCount(plan.printerCopies);
    // print_on wraps the drawing and reports whether it printed, and why not.
    const qv::PrintOutcome outcome = qv::print_on(printer, [&] {
        return m_editor->PrintPage(&printer, m_screenDpi, static_cast<int>(plan.pages.size()));
    });
    // The next print dialog offers the count the user chose.
    printer.setCopyCount(copies);
    if (!outcome.printed)
        qv::message_box(qv::print_failure_text(printer, outcome), qv::MessageButtons::Ok, qv::MessageIcon::Error);
    return outcome.printed;
}

void CQuillvaneView::OnFilePrint()
{
    // The shared printer keeps the choices made in this dialog for direct printing and later
    // dialogs.
    QPrintDialog dialog(&qv::shared_printer(), this);
    if (dialog.exec() == QDialog::Accepted)
        PrintCopiesTo(qv::shared_printer());
}

void CQuillvaneView::OnFilePrintDirect()
{
    // No dialog: prints with the shared printer's current settings and copy count.
    PrintCopiesTo(qv::shared_printer());
}

void CQuillvaneView::OnFilePrintPreview()
{
    QPrintPreviewDialog preview(&qv::shared_printer(), this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        // The preview draws through a picture engine of its own and shows the
        // page once; its print button prints on the printer, with the copies.
        if (printer->paintEngine() != nullptr && printer->paintEngine()->type() == QPaintEngine::Picture)
            PrintTo(printer);
        else
            PrintCopiesTo(*printer);
    });
    // Modal; each paintRequested goes through the lambda above.
    preview.exec();
}
