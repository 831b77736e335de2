#pragma once
// The page canvas: the canvas window of one page (CUMLEntityContainer). On
// top of the generic canvas it
// - shows only the current package's elements, with the package path and a
//   "back to the enclosing package" icon in the top-left corner;
// - draws link lines (chains of axis-parallel CUMLLineSegment objects) by
//   mouse from a side of one element to a side of another, segment by
//   segment, and draws a small arc where a later segment crosses an earlier one;
// - keeps links attached while elements and segments move, refuses to move a
//   selection that holds only part of a link, and removes links left without
//   an element at either end;
// - shows the page's background picture and colour, runs the page
//   properties dialog and the page popup menu, opens the link dialog, exports
//   the page as an SVG picture, and is the view's entry point to the page's
//   settings, the element list, the export settings and the applet page.
//
// The canvas works on the page it is given and never owns it (a page of its
// own only when Create is given none). It is the page's window hooks while it
// shows the page, so the page's selection from the check-message and element
// lists redraws it and opens property dialogs; hooks the page had before (the
// check-message window's) still hear of removed elements and get their place
// back when the canvas lets the page go. Link dialogs belong to the canvas:
// one per segment, made when the segment's properties are first shown.

#include "canvas/widgets/diagram_editor.h"
#include "page/html_page_options.h"
#include "page/page_window_hooks.h"
#include "page/widgets/link_crossings.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CUMLEntity;
class CUMLEntityContainer;
class CUMLLineSegment;
class CUMLLinkPropertyDialog;
class QPaintDevice;

// The page's export settings as the export settings dialog edits them.
struct ExportSettingsValues {
    std::string pageFilePath; // shown only
    std::string exportFolder;
    std::string startPage;
    int refresh = 0;
    int password = 0;
    bool passwordOn = false;
    bool askQuestions = false;
    bool showDialogFirst = false;
    int htmlMode = 0;
    std::string appTitle;
    int showIpMode = 0;
    int connectionMode = 0;
    std::string ipAddress;
    std::string ipPort;
    std::string localPcPort;
    std::string mode1Port;
    int errorMode = 0;
    int appWindowMode = 0;
    int logFile = 0;
    HTMLPAGEOPTIONS htmlPageOptions;
    int shortAddress = 0;
};

class CUMLEditor : public CDiagramEditor, public CPageWindowHooks {
    Q_OBJECT

public:
    // The cursors of link drawing and of the package icon.
    static constexpr Qt::CursorShape kNoLinkPointCursor = Qt::ForbiddenCursor;
    static constexpr Qt::CursorShape kLinkPointCursor = Qt::PointingHandCursor;
    static constexpr Qt::CursorShape kPackageUpCursor = Qt::UpArrowCursor;
    // Canvas defaults of a page canvas.
    static constexpr std::uint32_t kDefaultBackground = 0xE6FAFA;
    static constexpr std::uint32_t kDefaultMarginColor = 0x808080;
    // Resource id of the package icon.
    static constexpr int kPackageIcon = 113;

    // The export settings dialog: true when it ended with OK (the values then
    // hold the user's settings). The web export installs its dialog here.
    using ExportSettingsRunner = std::function<bool(ExportSettingsValues& values, QWidget* parent)>;
    // The applet generator's page writer: page width and height, the page's
    // title, the path of the page file being written (the applet reads its
    // parameters from it), the lines to append to and the page colour as six
    // hexadecimal digits, red first.
    using AppletPageWriter = std::function<void(int width, int height, const std::string& title,
                                                const std::string& pagePath, std::vector<std::string>& lines,
                                                const std::string& colour)>;
    // The page's element-list window: refilled from the page's PLC list and shown.
    using ElementListShower = std::function<void(CUMLEntityContainer& page)>;
    // The folder picker of the class-code command: the chosen folder, "" on
    // cancel; start: where browsing starts.
    using GenerationFolderChooser = std::function<std::string(const std::string& start, QWidget* parent)>;

    explicit CUMLEditor(QWidget* parent = nullptr);
    ~CUMLEditor() override;

    // ---- creation and drawing
    // Binds the page (null: a page of the canvas's own) and tells the page its
    // canvas. Another kind of canvas document is refused.
    bool Create(CDiagramEntityContainer* objs = nullptr) override;
    void DrawObjects(QPainter* dc, double zoom) override;
    // The same grid as any canvas, drawn only where it can show.
    void DrawGrid(QPainter* dc, const qv::Rect& rect, double zoom) override;
    void Print(QPainter* dc, const qv::Rect& rect, double zoom) override;
    // Unselects all and gives the object the current package and the page's
    // display options before it waits to be placed.
    void StartDrawingObject(std::unique_ptr<CDiagramEntity> obj) override;
    // Every element of the current package.
    void SelectAll() override;
    // Command 199 on a selected package opens it; the rest as on any canvas.
    void OnObjectCommand(unsigned command) override;
    // A link segment's menu is the segment's own (segment_menu_entries);
    // inside a package every menu ends with the way back out.
    qv::CanvasMenuEntries ObjectMenuEntries(const CDiagramEntity& obj) const override;
    // The page popup menu's commands besides the edit commands.
    void OnCommand(unsigned command) override;
    // The page's undo, which also takes back the canvas colour and the open package.
    void Undo() override;
    std::optional<Qt::CursorShape> UpdateCursor() const override;

    // ---- mouse and keys
    void OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    void OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point) override;
    void OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point) override;
    void OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    void OnRButtonUp(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void EntityRemoving(CDiagramEntity* entity) override;
    // An element placed by keys as a click places it; with the link tool
    // armed, Enter takes the one element selected (Tab reaches it) as the
    // link's start, then as its end, and the link is drawn between them.
    bool PlaceDrawingObjectInView() override;
    QString DrawingToolHint() const override;
    // The element a link drawn by keys starts at, once chosen; else null.
    CUMLEntity* GetKeyLinkStart() const { return m_keyLinkStart; }

    // ---- the page (each does nothing or gives 0, "" or false without one)
    CUMLEntityContainer* GetUMLContainer() const;
    std::string GetCurrentPackage() const;
    void SetCurrentPackage(const std::string& package);
    // Whether the canvas shows the inside of a package.
    bool IsInPackage() const;
    // Back to the package that holds the open one (the package icon, the
    // Backspace key, the menu's command), the package left selected.
    void LeavePackage();
    // The page's GetAt: elements of other packages come back as the placeholder.
    CDiagramEntity* GetObjectAt(int index) const;
    // Stores a path that differs from the page's (ignoring case) and marks
    // the page modified.
    void SetProjectPath(const std::string& path);
    std::string GetProjectPath() const;
    qv::Size GetUsedSize() const;
    std::string GetExportDirectory() const;
    // Start page, refresh and frames over pictures are saved with the page: a
    // change marks it modified.
    void SetStartPage(const std::string& page);
    std::string GetStartPage() const;
    // The export folder joined with the start page; "" when either is empty.
    std::string GetExportFilePath() const;
    void SetRefresh(int refresh);
    int GetRefresh() const;
    void SetShowOutline(int show);
    int GetShowOutline() const;
    void SetDisplayOptions(int options);
    int GetDisplayOptions() const;
    // An undo step, then the canvas background and the page's canvas colour.
    void SetCanvasColor(std::uint32_t color);
    bool CanReverseLink() const;
    void ReverseLink();
    // Object command 198 to the selected objects (a class shape imports a
    // header), as the class's popup menu sends it: one undo step, then a redraw.
    void ImportClassHeader();
    // Option bits for the class-code generation of class diagrams (nonzero:
    // included class names lose their first character, "CMotor" -> "Motor").
    void SetGeneratorOptions(int options) { m_generatorOptions = options; }
    int GetGeneratorOptions() const { return m_generatorOptions; }
    // The class code of the page's classes: a folder is chosen (nothing
    // happens on cancel), the classes are prepared (a change marks the page
    // modified), the page takes the options, the text and the folder, and the
    // code files are written (kind 0 headers, other kinds headers and
    // implementations). A failure shows the page's error text, success
    // string 219. Without the class diagrams installed nothing is written.
    void GenerateClassCode(const std::string& text, int kind);
    // The folder picker (caption string 209) opening at the folder chosen
    // last; a chosen folder is remembered and returned, a cancel gives "".
    std::string ChooseGenerationFolder();
    static void SetGenerationFolderChooser(GenerationFolderChooser chooser);
    static GenerationFolderChooser GetGenerationFolderChooser();
    const std::string& GetGenerationFolder() const { return m_generationFolder; }

    // ---- packages
    // The object of that name in any package (the first), or null.
    CDiagramEntity* FindObjectInAllPackages(const std::string& name) const;
    // The last object of the current package with that name, or null.
    CDiagramEntity* FindObjectByName(const std::string& name) const;
    // The path of the current package, outermost first, titles joined by ":".
    std::string GetPackagePath() const;
    // Inside a package: the package path the canvas draws at its top left, as
    // a screen reader names it ("package Drives").
    std::string GetShownPartCaption() const override;

    // ---- links
    bool IsLinkDrawing() const { return m_linkDrawing; }
    // Links attached to the selected elements follow them.
    void AdjustSelectedLinks();
    static bool IsSegmentLinkedAtBothEnds(const CUMLLineSegment* segment);
    // More than one but not every object is selected, and a selected segment
    // belongs to a link that is not selected whole (segments and both ends).
    bool IsLinkPartlySelected() const;
    // Chooses the cursor for the client point (link points while drawing a
    // link, the package icon) and sets it at once.
    void UpdateLinkCursor(QPoint client);
    std::optional<Qt::CursorShape> GetCurrentCursor() const { return m_currentCursor; }
    // The link dialog of the selected segment, made on first use (null when
    // the selection is not one segment).
    CUMLLinkPropertyDialog* LinkDialogOfSelection();

    // ---- background, settings, lists, export
    // The page colour as the canvas background, and the page's background
    // picture (asking to take its size when it is larger than the page).
    void ApplyBackground();
    const QImage* GetBackgroundPicture() const { return m_picture.get(); }
    // Stores a new background picture path and page colour in the page as
    // one undo step (the page is then modified) and applies them; nothing
    // when both are the page's already.
    void SetPageBackground(const std::string& picture, std::uint32_t color);
    // The page properties dialog: filled, run, applied on OK.
    void RunPageProperties();
    // The export settings dialog on the page's settings; QDialog::Accepted
    // when it ended with OK (the page is then changed and modified).
    int EditExportSettings();
    ExportSettingsValues GetExportSettings() const;
    void StoreExportSettings(const ExportSettingsValues& values);
    static void SetExportSettingsRunner(ExportSettingsRunner runner);
    static ExportSettingsRunner GetExportSettingsRunner();
    // Rebuilds the page's PLC list and shows the element list; false without
    // a page or when the list cannot be built.
    bool ShowElementList();
    static void SetElementListShower(ElementListShower shower);
    static ElementListShower GetElementListShower();
    // The applet page's lines for the page exported as startPage.
    void WriteAppletPage(std::vector<std::string>& lines, const std::string& startPage);
    static void SetAppletPageWriter(AppletPageWriter writer);
    static AppletPageWriter GetAppletPageWriter();
    static bool HasAppletPageWriter();
    // Asks for a file and writes the page as an SVG picture into it.
    void ExportPicture();
    // The page rectangle on white at scale 1 as an SVG file; false (with the
    // system's text in error) when it cannot be written, the file then untouched.
    bool ExportPictureTo(const std::string& path, std::string& error);
    // The SVG text of the page picture.
    std::string RenderPictureSvg();

    // Repaints the canvas (the property dialogs and the view call it after a change).
    void RedrawWindow();

    // ---- what the page asks of its canvas
    // Repaints at once.
    void RedrawNow() override;
    // A shown property dialog follows the selection (to a segment's link
    // dialog too); both the canvas and the page ask for it.
    void SyncPropertyDialog() override;
    // The selected object's property dialog; a selected segment's link
    // dialog is made first.
    void ShowProperties() override;
    // The selected object's property dialog on the page the message names.
    using CDiagramEditor::ShowPropertiesOnPage;
    void ShowPropertiesOnPage(CExportData* message) override;
    // Passed on to the hooks the page had before the canvas.
    void RemoveEntityItems(CDiagramEntity* entity) override;

signals:
    // A command for the program (the variables manager from the page
    // properties dialog); the view carries it out.
    void pageCommand(unsigned command);

private:
    // The page's background picture into m_picture and the canvas (none when
    // the page has none or it cannot be read); true when one was loaded.
    bool LoadBackgroundPicture();
    CUMLEntityContainer* Page() const;
    // The canvas lets go of its page: the link dialogs go, the page's hooks
    // and canvas are what they were before.
    void ReleasePage();
    // The page point of a client point.
    qv::Point PagePoint(QPoint client) const;
    // The package icon's corner: a client point left of and above it.
    bool InPackageCorner(QPoint client) const;
    // The first element of the current package with a side (1, 2, 4, 8) at
    // the page point, and that side; an accepted mask narrows the sides.
    CUMLEntity* FindLinkPoint(qv::Point page, int accepted, const CDiagramEntity* except, int& code) const;
    // Records the attachment of a segment end to an element side and keeps
    // the attachment point on the element (its minimum size).
    void AttachEnd(CUMLLineSegment* segment, int end, CUMLEntity* element, int code, qv::Point page);
    // The one selected segment, or null.
    CUMLLineSegment* SelectedSegment() const;
    // A segment being drawn that is still a point gets its direction from the
    // mouse: along its start's side, or across the segment before it.
    void OrientNewSegment(CUMLLineSegment* segment, qv::Point page);
    // Ends a segment being drawn: attaches it or starts the next one.
    void FinishSegment(CUMLLineSegment* segment);
    // The popup menu of the one selected segment when the client point lies
    // on its line; false (nothing shown) otherwise.
    bool ShowSegmentPopup(QPoint client);
    // The link drawn by keys from m_keyLinkStart to the element: false (and
    // a screen reader told why) when none can be drawn between them.
    bool DrawLinkByKeys(CUMLEntity* end);
    // The page removes every link without an element at an end; a removal
    // marks the page modified.
    void DropDanglingLinks();
    void DrawPackagePath(QPainter* dc, double zoom);
    // The arcs where a later segment crosses an earlier one (segments in z-order).
    void DrawCrossings(QPainter* dc, double zoom, const std::vector<qv::AxisSegment>& segments);
    // The rectangle of a segment moved or keyed on its own, kept so that it
    // moves only across its own direction.
    struct RememberedSegment {
        CUMLLineSegment* segment = nullptr;
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
    };
    RememberedSegment RememberLoneSegment() const;
    void RestoreLoneSegment(const RememberedSegment& remembered);

    bool m_linkDrawing = false;
    // The segment whose end follows the mouse while a link is drawn.
    CUMLLineSegment* m_drawnSegment = nullptr;
    CUMLEntity* m_linkStart = nullptr;
    int m_linkStartCode = 0;
    CUMLEntity* m_keyLinkStart = nullptr;
    std::optional<Qt::CursorShape> m_currentCursor;
    int m_generatorOptions = 0;
    std::string m_generationFolder;
    std::unique_ptr<CUMLEntityContainer> m_ownPage;
    // The page whose hooks the canvas is, and the hooks it had before.
    CUMLEntityContainer* m_hookedPage = nullptr;
    CPageWindowHooks* m_previousHooks = nullptr;
    std::unique_ptr<QImage> m_picture;
    // The path m_picture was loaded from.
    std::string m_picturePath;
    bool m_printing = false;
    QPixmap m_packageIcon;
    std::unordered_map<CDiagramEntity*, std::unique_ptr<CUMLLinkPropertyDialog>> m_linkDialogs;
};
