#include "shell/quillvane_view.h"

#include "shell/desktop_open.h"
#include "shell/html_message_box.h"
#include "shell/quillvane_doc.h"
#include "shell/shared_printer.h"
#include "shell/variables_manager.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/select_folder_dialog.h"
#include "page/widgets/page_commands.h"
#include "page/widgets/uml_editor.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <filesystem>

namespace {

constexpr int kOfferText = 22110;
constexpr int kPicturesCopiedText = 22220;
constexpr int kPicturesNotCopiedText = 22221;

} // namespace

CQuillvaneView::CQuillvaneView(CQuillvaneDoc* document, QWidget* parent) : QWidget(parent), m_document(document)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    if (m_editor != nullptr) {
        m_editor->Clear();
    } else {
        m_editor = new CUMLEditor(this);
        layout()->addWidget(m_editor);
        m_editor->Create(m_document->GetPage());
        m_screenDpi = logicalDpiX();
        m_editor->SetScrollWheelMode(1);
        m_editor->SetModified(false);
        connect(m_editor, &CUMLEditor::pageCommand, this, [this](unsigned command) {
            if (command == CommandVariablesManager)
                OnVariablesManager();
        });
        setFocusProxy(m_editor);
    }
    m_editor->ApplyBackground();
}

bool CQuillvaneView::HandlesCommand(unsigned id)
{
    return qv::find_view_command(id) != nullptr;
}

qv::ViewState CQuillvaneView::GetViewState() const
{
    qv::ViewState state;
    state.hasPath = !m_document->GetPathName().empty();
    if (m_editor == nullptr)
        return state;
    state.selectCount = m_editor->GetSelectCount();
    if (m_editor->IsDrawingObject())
        state.waitingType = m_editor->GetDrawingObject()->GetType();
    if (state.selectCount == 1)
        state.selectedType = m_editor->GetSelectedObject()->GetType();
    state.canReverseLink = m_editor->CanReverseLink();
    if (CDiagramEntityContainer* page = m_editor->GetDiagramEntityContainer()) {
        state.pasteWaiting = page->ObjectsInPaste() > 0;
        state.undoPossible = page->IsUndoPossible() > 0;
    }
    state.gridShown = m_editor->IsGridVisible();
    state.snapOn = m_editor->GetSnapToGrid();
    return state;
}

bool CQuillvaneView::OnCommand(unsigned id)
{
    const qv::ViewCommand* command = qv::find_view_command(id);
    if (command == nullptr || m_editor == nullptr || !qv::command_state(*command, GetViewState()).enabled)
        return false;
    command->action(*this);
    return true;
}

void CQuillvaneView::InsertElement(const char* type)
{
    m_editor->StartDrawingObject(qv::create_insert_element(type));
}

void CQuillvaneView::OnProperties()
{
    if (m_editor->GetSelectCount() == 1)
        m_editor->ShowProperties();
    else
        OnPageProperties();
}

void CQuillvaneView::OnObjectProperties()
{
    if (m_editor->GetSelectCount() == 1)
        m_editor->ShowProperties();
}

void CQuillvaneView::OnPageProperties()
{
    m_editor->RunPageProperties();
}

void CQuillvaneView::OnFlipLink()
{
    m_editor->ReverseLink();
    m_editor->RedrawWindow();
}

void CQuillvaneView::OnExportSettings()
{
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
    const std::string start = std::filesystem::path(m_document->GetPathName()).parent_path().string();
    CSelectFolderDialog picker(false, start, {}, this);
    if (picker.DoModal() != QDialog::Accepted)
        return;
    if (m_document->CopyProjectTo(picker.GetFolderPath()))
        qv::message_box("    " + lang_text(kPicturesCopiedText) + ".          ", qv::MessageButtons::Ok,
                        qv::MessageIcon::Information);
    else
        qv::message_box("  " + lang_text(kPicturesNotCopiedText) + ".          ", qv::MessageButtons::Ok,
                        qv::MessageIcon::Error);
}

void CQuillvaneView::OnVariablesManager()
{
    CUMLEditorSpravcePromDlg manager(m_document->GetProjectSymbols(), this);
    manager.m_path = m_editor->GetProjectPath();
    if (manager.exec() == QDialog::Accepted)
        m_editor->SetProjectPath(manager.m_path);
}

void CQuillvaneView::OnOfferVariablesManager()
{
    CMessageBoxDlg offer(this);
    offer.m_message = lang_text(kOfferText);
    offer.exec();
    if (offer.m_extraChosen)
        OnVariablesManager();
}

bool CQuillvaneView::PrintTo(QPagedPaintDevice* device)
{
    return m_editor != nullptr && m_editor->PrintPage(device, m_screenDpi);
}

void CQuillvaneView::OnFilePrint()
{
    QPrintDialog dialog(&qv::shared_printer(), this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(&qv::shared_printer());
}

void CQuillvaneView::OnFilePrintDirect()
{
    PrintTo(&qv::shared_printer());
}

void CQuillvaneView::OnFilePrintPreview()
{
    QPrintPreviewDialog preview(&qv::shared_printer(), this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintTo(printer); });
    preview.exec();
}
