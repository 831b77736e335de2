// The page canvas: creation, the page's entry points, packages, the
// background picture and the dialogs of the page. Drawing and the picture
// export are in uml_editor_draw.cpp, mouse and keys in uml_editor_links.cpp.

#include "page/widgets/uml_editor.h"

#include "canvas/widgets/canvas_accessibility.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/qt/load_image.h"
#include "foundation/user_messages.h"
#include "page/page_document.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "page/widgets/page_commands.h"
#include "page/widgets/uml_editor_property_dialog.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "page/widgets/uml_menu.h"

#include <QDialog>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Text id passed to lang_text for the yes/no question that ApplyBackground asks when the picture
// is larger than the page.
constexpr int kTextPictureLargerThanPage = 22137;

// Function-local static made on first use: one runner shared by every canvas in the program,
// replaced through SetExportSettingsRunner and empty until then.
CUMLEditor::ExportSettingsRunner& export_settings_runner()
{
    static CUMLEditor::ExportSettingsRunner runner;
    return runner;
}

// One writer shared by all canvases; WriteAppletPage and HasAppletPageWriter test it for emptiness
// before calling it.
CUMLEditor::AppletPageWriter& applet_page_writer()
{
    static CUMLEditor::AppletPageWriter writer;
    return writer;
}

// One shower shared by all canvases; ShowElementList still rebuilds the list and redraws when it
// is empty.
CUMLEditor::ElementListShower& element_list_shower()
{
    static CUMLEditor::ElementListShower shower;
    return shower;
}

// Compares through QString with Qt::CaseInsensitive, so "Proj" and "PROJ" count as equal;
// SetProjectPath relies on this.
bool equal_ignoring_case(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

CUMLEditor::CUMLEditor(QWidget* parent) : CDiagramEditor(parent)
{
    SetBackgroundColor(kDefaultBackground);
    SetRestraints(RestraintMargin);
    SetMarginColor(kDefaultMarginColor);
    SetPopupMenu(std::make_unique<CUMLMenu>());
}

// The destruction order below matters: ReleasePage hands the page's hooks back while the page is
// still reachable. Clearing the background picture stops the base from keeping a pointer to
// m_picture, which is destroyed before the base destructor runs.
CUMLEditor::~CUMLEditor()
{
    // The canvas's interface tells no one of each element as the page goes.
    qv::canvas_going(*this);
    ReleasePage();
    SetBackgroundPicture(nullptr);
    // The base forgets the document before the own page goes.
    SetDiagramEntityContainer(nullptr);
    // The own page goes last, after the base has stopped pointing at it; a page that was passed in
    // to Create is never deleted here.
    m_ownPage.reset();
}

// ------------------------------------------------------------------ creation

bool CUMLEditor::Create(CDiagramEntityContainer* objs)
{
    // A non-null container of another kind fails the assertion and is refused. A null one falls
    // through to a page the canvas makes for itself.
    auto* page = dynamic_cast<CUMLEntityContainer*>(objs);
    if (objs != nullptr && !QV_ASSERT(page != nullptr))
        return false;
    std::unique_ptr<CUMLEntityContainer> own;
    if (page == nullptr) {
        own = std::make_unique<CUMLEntityContainer>();
        page = own.get();
    }
    // The previous page gets its hooks and editor back before the base binds the new one.
    ReleasePage();
    if (!CDiagramEditor::Create(page))
        return false;
    // A page of the canvas's own from before goes only now that the base
    // has let it go.
    m_ownPage.swap(own);
    page->SetEditor(this);
    m_hookedPage = page;
    // The previous hooks are never this canvas itself. Otherwise RemoveEntityItems would forward
    // to itself without end.
    m_previousHooks = page->GetWindowHooks() != this ? page->GetWindowHooks() : nullptr;
    page->SetWindowHooks(this);
    // The page keeps the canvas colour for its undo steps.
    page->SetCanvasColor(GetBackgroundColor());
    return true;
}

void CUMLEditor::ReleasePage()
{
    // The link dialogs go first, while their segments still know them.
    for (auto& [segment, dialog] : m_linkDialogs) {
        segment->SetPropertyDialog(nullptr, CUMLLinkPropertyDialog::kTemplate);
        dialog->DestroyWindow();
    }
    m_linkDialogs.clear();
    // Any link that is half drawn is abandoned, because its segment and start element belong to
    // the page being let go.
    m_linkDrawing = false;
    m_drawnSegment = nullptr;
    m_linkStart = nullptr;
    if (m_hookedPage != nullptr) {
        // The hooks and editor are restored only if they are still this canvas's, so a later owner
        // that installed itself is not overwritten.
        if (m_hookedPage->GetWindowHooks() == this)
            m_hookedPage->SetWindowHooks(m_previousHooks);
        if (m_hookedPage->GetEditor() == this)
            m_hookedPage->SetEditor(nullptr);
    }
    m_hookedPage = nullptr;
    m_previousHooks = nullptr;
}

CUMLEntityContainer* CUMLEditor::Page() const
{
    // Null both without a container and when the base holds a container that is not a
    // CUMLEntityContainer.
    return dynamic_cast<CUMLEntityContainer*>(GetDiagramEntityContainer());
}

CUMLEntityContainer* CUMLEditor::GetUMLContainer() const
{
    return Page();
}

void CUMLEditor::StartDrawingObject(std::unique_ptr<CDiagramEntity> obj)
{
    // Ending placing leaves the selection (the object just placed) alone.
    if (obj != nullptr)
        UnselectAll();
    // Any start chosen for a link drawn by keys is dropped whenever a new drawing tool is armed.
    m_keyLinkStart = nullptr;
    if (auto* element = dynamic_cast<CUMLEntity*>(obj.get())) {
        // The new element belongs to the package being shown and takes the page's display options,
        // so it appears where it is placed.
        element->SetPackage(GetCurrentPackage());
        element->SetDisplayOptions(GetDisplayOptions());
    }
    CDiagramEditor::StartDrawingObject(std::move(obj));
}

void CUMLEditor::SelectAll()
{
    // Walks the base's object count through GetObjectAt, which reads the page's GetAt, and skips
    // null entries.
    for (int i = 0; i < GetObjectCount(); ++i) {
        if (CDiagramEntity* obj = GetObjectAt(i))
            obj->Select(true);
    }
    Redraw();
}

void CUMLEditor::OnObjectCommand(unsigned command)
{
    CDiagramEntity* selected = GetSelectedObject();
    // Opening needs exactly this case: the command, a selected object, and the type "uml_package".
    // The package's name becomes the current package, and the return keeps the base from handling
    // the command too.
    if (command == CommandOpenPackage && selected != nullptr && selected->IsSelected() &&
        selected->GetType() == "uml_package") {
        UnselectAll();
        SetCurrentPackage(selected->GetName());
        Redraw();
        return;
    }
    if (command == CommandProperties)
        LinkDialogOfSelection();
    CDiagramEditor::OnObjectCommand(command);
}

void CUMLEditor::OnCommand(unsigned command)
{
    switch (command) {
    case CommandPackageUp:
        LeavePackage();
        break;
    case CommandEditUndo:
        Undo();
        break;
    case CommandEditSelectAll:
        SelectAll();
        break;
    case CommandInsertLink:
        StartDrawingObject(std::make_unique<CUMLLineSegment>());
        break;
    case CommandPageProperties:
        RunPageProperties();
        break;
    default:
        CDiagramEditor::OnCommand(command);
        break;
    }
}

void CUMLEditor::Undo()
{
    // The base undo restores the page, then the canvas copies the page's colour back.
    CDiagramEditor::Undo();
    CUMLEntityContainer* page = Page();
    if (page == nullptr)
        return;
    SetBackgroundColor(page->GetCanvasColor());
    // An undone background change: the earlier picture again, at the page
    // size the undo put back.
    if (page->GetBackgroundImage() != m_picturePath) {
        LoadBackgroundPicture();
        Redraw();
    }
}

void CUMLEditor::RedrawWindow()
{
    Redraw();
}

// ------------------------------------------------------------------ the page's hooks

void CUMLEditor::RedrawNow()
{
    // Paints synchronously, unlike Redraw, which the other entry points use.
    viewport()->repaint();
}

void CUMLEditor::SyncPropertyDialog()
{
    // The page's hook and the canvas's are one; ShowProperties makes a link dialog.
    CDiagramEditor::SyncPropertyDialog();
}

void CUMLEditor::ShowProperties()
{
    LinkDialogOfSelection();
    CDiagramEditor::ShowProperties();
}

void CUMLEditor::ShowPropertiesOnPage(CExportData* message)
{
    LinkDialogOfSelection();
    CDiagramEditor::ShowPropertiesOnPage(message);
}

void CUMLEditor::RemoveEntityItems(CDiagramEntity* entity)
{
    // Forwarded only to the hooks the page had before; the canvas itself keeps no per-element
    // items.
    if (m_previousHooks != nullptr)
        m_previousHooks->RemoveEntityItems(entity);
}

// ------------------------------------------------------------------ page wrappers

std::string CUMLEditor::GetCurrentPackage() const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr ? page->GetCurrentPackage() : std::string();
}

bool CUMLEditor::IsInPackage() const
{
    const std::string package = GetCurrentPackage();
    // Both "" and kAllPackages mean the top level is shown.
    return !package.empty() && package != CUMLEntityContainer::kAllPackages;
}

void CUMLEditor::LeavePackage()
{
    if (!IsInPackage())
        return;
    // The open package lives in the enclosing package, which GetAt does not show, so it is
    // searched for across all packages.
    auto* open = dynamic_cast<CUMLEntity*>(FindObjectInAllPackages(GetCurrentPackage()));
    UnselectAll();
    // Example: inside "Drives", whose package is "Plant", the current package becomes "Plant".
    // When the package is not found, or is not a CUMLEntity, the top level "" is shown.
    SetCurrentPackage(open != nullptr ? open->GetPackage() : std::string());
    // The package left is the one selected and shown, where the keys go on from.
    if (open != nullptr)
        SelectObjectInView(open);
    Redraw();
}

void CUMLEditor::SetCurrentPackage(const std::string& package)
{
    if (CUMLEntityContainer* page = Page())
        page->SetCurrentPackage(package);
}

CDiagramEntity* CUMLEditor::GetObjectAt(int index) const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr ? page->GetAt(index) : nullptr;
}

void CUMLEditor::SetProjectPath(const std::string& path)
{
    CUMLEntityContainer* page = Page();
    // A path that differs only in case is ignored and does not mark the page modified.
    if (page == nullptr || equal_ignoring_case(page->GetProjectPath(), path))
        return;
    page->SetProjectPath(path);
    page->SetModified(true);
}

std::string CUMLEditor::GetProjectPath() const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr ? page->GetProjectPath() : std::string();
}

qv::Size CUMLEditor::GetUsedSize() const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr ? page->GetUsedSize() : qv::Size{};
}

std::string CUMLEditor::GetExportDirectory() const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr ? page->GetExportDirectory() : std::string();
}

void CUMLEditor::SetStartPage(const std::string& startPage)
{
    CUMLEntityContainer* page = Page();
    // As with refresh and outline, only a real change marks the page modified. SetDisplayOptions
    // never marks it.
    if (page == nullptr || page->GetStartPage() == startPage)
        return;
    page->SetStartPage(startPage);
    page->SetModified(true);
}

std::string CUMLEditor::GetStartPage() const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr ? page->GetStartPage() : std::string();
}

std::string CUMLEditor::GetExportFilePath() const
{
    const std::string folder = GetExportDirectory();
    const std::string start = GetStartPage();
    if (folder.empty() || start.empty())
        return {};
    // Example: "/out" and "index.htm" give "/out/index.htm". Under std::filesystem rules an
    // absolute start page replaces the folder.
    return (std::filesystem::path(folder) / start).string();
}

void CUMLEditor::SetRefresh(int refresh)
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr || page->GetRefresh() == refresh)
        return;
    page->SetRefresh(refresh);
    page->SetModified(true);
}

int CUMLEditor::GetRefresh() const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr ? page->GetRefresh() : 0;
}

void CUMLEditor::SetShowOutline(int show)
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr || page->GetShowOutline() == show)
        return;
    page->SetShowOutline(show);
    page->SetModified(true);
}

int CUMLEditor::GetShowOutline() const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr ? page->GetShowOutline() : 0;
}

void CUMLEditor::SetDisplayOptions(int options)
{
    if (CUMLEntityContainer* page = Page())
        page->SetDisplayOptions(options);
}

int CUMLEditor::GetDisplayOptions() const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr ? page->GetDisplayOptions() : 0;
}

void CUMLEditor::SetCanvasColor(std::uint32_t color)
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr)
        return;
    // The snapshot is taken before the change, so an undo gives back the old colour through the
    // page's canvas colour.
    page->Snapshot();
    SetBackgroundColor(color);
    page->SetCanvasColor(color);
}

bool CUMLEditor::CanReverseLink() const
{
    const CUMLEntityContainer* page = Page();
    return page != nullptr && page->IsSingleLinkSelected();
}

void CUMLEditor::ReverseLink()
{
    if (CUMLEntityContainer* page = Page()) {
        // Reverses the page's selected link if there is one; CanReverseLink reports whether
        // exactly one link is selected.
        page->ReverseSelectedLink();
        Redraw();
    }
}

void CUMLEditor::ImportClassHeader()
{
    // The popup menu's route: an undo step before the import, a redraw after.
    OnObjectCommand(CUMLEntityContainer::kCommandImportClassHeader);
}

// ------------------------------------------------------------------ packages

CDiagramEntity* CUMLEditor::FindObjectInAllPackages(const std::string& name) const
{
    const CUMLEntityContainer* page = Page();
    if (page == nullptr)
        return nullptr;
    // The object array itself: every package counts, not only what GetAt shows.
    for (const std::unique_ptr<CDiagramEntity>& obj : page->GetData()) {
        if (obj->GetName() == name)
            return obj.get();
    }
    return nullptr;
}

CDiagramEntity* CUMLEditor::FindObjectByName(const std::string& name) const
{
    CDiagramEntity* found = nullptr;
    // Keeps looping after a match, so the last object of that name in the shown objects is
    // returned.
    for (int i = 0; i < GetObjectCount(); ++i) {
        CDiagramEntity* obj = GetObjectAt(i);
        if (obj != nullptr && obj->GetName() == name)
            found = obj;
    }
    return found;
}

std::string CUMLEditor::GetPackagePath() const
{
    // A package that lies (directly or further out) inside itself would make
    // the walk endless: each package is visited once.
    std::string path;
    std::vector<const CDiagramEntity*> visited;
    std::string name = GetCurrentPackage();
    while (!name.empty()) {
        const CDiagramEntity* package = FindObjectInAllPackages(name);
        // An unknown name or a package already visited ends the walk. The path then holds only the
        // part gathered so far.
        if (package == nullptr || std::find(visited.begin(), visited.end(), package) != visited.end())
            break;
        visited.push_back(package);
        // Builds the path from titles, innermost first, each followed by ":". Example: current "B"
        // inside "A" at top level gives "TitleB:" then "TitleA:TitleB:". The pop_back then leaves
        // "TitleA:TitleB".
        path = package->GetTitle() + ":" + path;
        const auto* element = dynamic_cast<const CUMLEntity*>(package);
        name = element != nullptr ? element->GetPackage() : std::string();
    }
    if (!path.empty())
        path.pop_back();
    return path;
}

// ------------------------------------------------------------------ background

void CUMLEditor::ApplyBackground()
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr)
        return;
    // The page colour becomes both the shown background and the page's canvas colour, so Undo
    // later reads back the same value.
    SetBackgroundColor(page->GetPageColor());
    page->SetCanvasColor(page->GetPageColor());
    // A missing or unreadable picture leaves the page without one.
    if (LoadBackgroundPicture()) {
        const qv::Size size = GetVirtualSize();
        // Asks only when the picture is wider or taller than the page. On Yes the page takes the
        // picture's width and height exactly, for example 1200x900 on a 1000x1000 page gives
        // 1200x900.
        if ((m_picture->width() > size.cx || m_picture->height() > size.cy) &&
            qv::message_box(lang_text(kTextPictureLargerThanPage), qv::MessageButtons::YesNo,
                            qv::MessageIcon::Question) == qv::MessageAnswer::Yes)
            SetVirtualSize({m_picture->width(), m_picture->height()});
    }
    Redraw();
}

bool CUMLEditor::LoadBackgroundPicture()
{
    // The base's pointer is cleared before m_picture is freed, so the base never holds a freed
    // image.
    SetBackgroundPicture(nullptr);
    m_picture.reset();
    const CUMLEntityContainer* page = Page();
    // The path is recorded even when loading fails, so Undo does not retry the same unreadable
    // path.
    m_picturePath = page != nullptr ? page->GetBackgroundImage() : std::string();
    if (m_picturePath.empty())
        return false;
    QImage image = load_image_file(m_picturePath);
    if (image.isNull())
        return false;
    m_picture = std::make_unique<QImage>(std::move(image));
    SetBackgroundPicture(m_picture.get());
    return true;
}

void CUMLEditor::SetPageBackground(const std::string& picture, std::uint32_t color)
{
    CUMLEntityContainer* page = Page();
    // Nothing happens, and no undo step is made, when both the picture and the colour already
    // match the page.
    if (page == nullptr || (page->GetBackgroundImage() == picture && page->GetPageColor() == color))
        return;
    // One snapshot covers both the picture and the colour, so a single undo restores both.
    page->Snapshot();
    page->SetBackgroundImage(picture);
    page->SetPageColor(color);
    ApplyBackground();
}

// ------------------------------------------------------------------ dialogs and lists

void CUMLEditor::RunPageProperties()
{
    if (Page() == nullptr)
        return;
    CUMLEditorPropertyDialog dialog(this);
    dialog.FillFrom(*this);
    // Commands from the dialog, such as the variables manager, leave through the pageCommand
    // signal while the modal dialog runs; the connection ends with the dialog on the stack.
    connect(&dialog, &CUMLEditorPropertyDialog::commandRequested, this, &CUMLEditor::pageCommand);
    if (dialog.exec() == QDialog::Accepted)
        dialog.ApplyTo(*this);
}

ExportSettingsValues CUMLEditor::GetExportSettings() const
{
    ExportSettingsValues values;
    const CUMLEntityContainer* page = Page();
    if (page == nullptr)
        return values;
    if (const qv::PageDocument* document = page->GetDocument())
        values.pageFilePath = document->GetPathName();
    values.exportFolder = page->GetExportDirectory();
    values.startPage = page->GetStartPage();
    values.refresh = page->GetRefresh();
    values.password = page->GetPassword();
    values.passwordOn = page->GetPasswordEnabled() != 0;
    // Inverted: a page with quiet export 0 asks questions.
    values.askQuestions = page->GetQuietExport() == 0;
    values.showDialogFirst = page->GetShowExportDialog() != 0;
    values.htmlMode = page->GetHtmlMode() ? 1 : 0;
    values.appTitle = page->GetAppTitle();
    values.showIpMode = page->GetShowIpMode();
    values.connectionMode = page->GetConnectionMode();
    values.ipAddress = page->GetIpAddress();
    values.ipPort = page->GetIpPort();
    values.localPcPort = page->GetLocalPcPort();
    values.mode1Port = page->GetMode1Port();
    values.errorMode = page->GetErrorMode();
    values.appWindowMode = page->GetAppWindowMode();
    values.logFile = page->GetLogFile();
    values.htmlPageOptions = page->GetHtmlPageOptions();
    values.shortAddress = page->GetShortAddress() ? 1 : 0;
    return values;
}

void CUMLEditor::StoreExportSettings(const ExportSettingsValues& values)
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr)
        return;
    page->SetExportDirectory(values.exportFolder);
    page->SetStartPage(values.startPage);
    page->SetConnectionMode(values.connectionMode);
    page->SetIpAddress(values.ipAddress);
    page->SetIpPort(values.ipPort);
    page->SetLocalPcPort(values.localPcPort);
    page->SetMode1Port(values.mode1Port);
    page->SetPassword(values.password);
    page->SetPasswordEnabled(values.passwordOn ? 1 : 0);
    // Inverse of GetExportSettings: asking questions is stored as quiet export 0.
    page->SetQuietExport(values.askQuestions ? 0 : 1);
    page->SetShowExportDialog(values.showDialogFirst ? 1 : 0);
    // Only the value 1 turns HTML mode on; any other value turns it off.
    page->SetHtmlMode(values.htmlMode == 1);
    page->SetRefresh(values.refresh);
    // Narrowed to 8 bits, so only 0 to 255 survive unchanged.
    page->SetErrorMode(static_cast<std::uint8_t>(values.errorMode));
    page->SetAppWindowMode(values.appWindowMode);
    page->SetAppTitle(values.appTitle);
    page->SetShowIpMode(values.showIpMode);
    page->SetLogFile(values.logFile);
    page->SetHtmlPageOptions(values.htmlPageOptions);
    page->SetShortAddress(values.shortAddress != 0);
    // Marks the page modified even when no value differs.
    page->SetModified(true);
}

int CUMLEditor::EditExportSettings()
{
    // Without a page or an installed runner, the dialog is reported as rejected without being
    // shown.
    if (Page() == nullptr || !export_settings_runner())
        return QDialog::Rejected;
    ExportSettingsValues values = GetExportSettings();
    // The runner edits the values in place; the page is changed only after it returns true.
    if (!export_settings_runner()(values, this))
        return QDialog::Rejected;
    StoreExportSettings(values);
    return QDialog::Accepted;
}

void CUMLEditor::SetExportSettingsRunner(ExportSettingsRunner runner)
{
    export_settings_runner() = std::move(runner);
}

CUMLEditor::ExportSettingsRunner CUMLEditor::GetExportSettingsRunner()
{
    return export_settings_runner();
}

bool CUMLEditor::ShowElementList()
{
    CUMLEntityContainer* page = Page();
    // A failed rebuild of the PLC list returns false before anything is shown or redrawn.
    if (page == nullptr || !page->BuildPlcList())
        return false;
    if (element_list_shower())
        element_list_shower()(*page);
    Redraw();
    return true;
}

void CUMLEditor::SetElementListShower(ElementListShower shower)
{
    element_list_shower() = std::move(shower);
}

CUMLEditor::ElementListShower CUMLEditor::GetElementListShower()
{
    return element_list_shower();
}

void CUMLEditor::WriteAppletPage(std::vector<std::string>& lines, const std::string& startPage)
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr || !applet_page_writer())
        return;
    const std::uint32_t colour = page->GetPageColor();
    // Six hex digits plus the terminator fit the eight bytes. The colour keeps red in its low
    // byte, and the digits are written red, green, blue: 0x336699 gives "996633".
    char hex[8] = {};
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", static_cast<unsigned>(colour & 0xFF),
                  static_cast<unsigned>((colour >> 8) & 0xFF), static_cast<unsigned>((colour >> 16) & 0xFF));
    const qv::Size size = GetVirtualSize();
    // Passes the virtual page size, not the size in use, as the applet's width and height.
    applet_page_writer()(size.cx, size.cy, page->GetAppTitle(), startPage, lines, hex);
}

void CUMLEditor::SetAppletPageWriter(AppletPageWriter writer)
{
    applet_page_writer() = std::move(writer);
}

CUMLEditor::AppletPageWriter CUMLEditor::GetAppletPageWriter()
{
    return applet_page_writer();
}

bool CUMLEditor::HasAppletPageWriter()
{
    return static_cast<bool>(applet_page_writer());
}
