#pragma once
// One page: the canvas document of its elements (widgets, shapes, link
// segments) together with the page's settings, which travel in the page line,
// the first line of the page file:
//
//   paper$<version>,<width>,<height>,<background image>,<snap>,<grid shown>,
//         <show outline>,<refresh>,<export folder>,<start page>,
//         <connection mode>,<IP address>,<IP port>,<password>,<local-PC port>,
//         <password enabled>,<mode-1 port>,<quiet export>,<show export dialog>,
//         <project path>,<grid size>,<error mode>,<app window mode>,<app title>,
//         <show-IP mode>,<page colour>,<log file>,<xyc>,<dto>,<removeAds>,
//         <HTML mode>,<extra files>,<page file path>,<short-address flag>;
//
// written at version 20 and read at versions 0 to 20 (a newer version is read
// as 20 after a warning). The page file is the page line and one line per
// element in z-order, each ended by CR LF, UTF-8 from version 20 and
// windows-1250 before.
//
// Elements of other packages than the current one come back from GetAt as the
// page's inert placeholder, so that indexes stay valid while loops over the
// page pass them by; "all" shows every element.

#include "canvas/diagram_entity_container.h"
#include "foundation/default_web_password.h"
#include "foundation/file_stamp.h"
#include "page/element_name_index.h"
#include "page/export_data.h"
#include "page/html_page_options.h"
#include "page/page_segments.h"
#include "page/page_window_hooks.h"
#include "page/plc_list_observer.h"
#include "page/uml_entity_dummy.h"
#include "plc/project_symbols.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class CProjectSymbols;
class CUMLEditor;
class CUMLEntity;
class CUMLLineSegment;

namespace qv {
class PageDocument;
}

class CUMLEntityContainer : public CDiagramEntityContainer {
public:
    // The page-line version written; it marks the page file as UTF-8.
    static constexpr int kPageLineVersion = 20;
    static constexpr int kUndoLimit = 10;
    // Makes a selected class shape import a class header.
    static constexpr unsigned kCommandImportClassHeader = 198;
    // The current package that shows every element.
    static constexpr const char* kAllPackages = "all";
    // Limits a page line's grid size and page size are held in when read, so
    // that no file can make the canvas divide by zero or draw billions of
    // grid lines.
    static constexpr int kMinGridSize = 1;
    static constexpr int kMaxGridSize = 1000;
    static constexpr int kMinPageWidth = 1;
    static constexpr int kMinPageHeight = 0;
    static constexpr int kMaxPageSide = 32767;

    // The settings' defaults; the application title is language text 22163.
    CUMLEntityContainer();
    ~CUMLEntityContainer() override;

    // --- canvas document operations -----------------------------------------

    // The page's own symbol object (never null): the PLC project its
    // bindings resolve against.
    CProjectSymbols* GetSymbolSet() const override;
    // The page line (without line end).
    std::string GetString() const override;
    // Reads a page line. False, and nothing changed, for a line that is not a
    // page line ("paper" before a single "$", with a version of 0 or more).
    bool FromString(const std::string& text) override;
    // The element at the index; the placeholder for an element of another
    // package than the current one; null outside the list.
    CDiagramEntity* GetAt(int index) const override;
    // Adds a new element on top under a page-unique name (a name no other
    // element of the page holds is kept).
    void Add(std::unique_ptr<CDiagramEntity> entity) override;
    // Gives the element exactly that name (duplicates allowed, as a page
    // file may hold them) and keeps the page's name index right. Every
    // rename of an element on the page goes through here: the position
    // page's name field, the naming of placed and pasted elements.
    void RenameEntity(CDiagramEntity& entity, const std::string& name) override;
    // The pasted elements get page-unique names; pasted link segments follow
    // the names of the elements pasted with them.
    void Paste() override;
    // Puts the newest snapshot back with the elements' names as they were, and
    // its page size, canvas colour and current package. The page is marked
    // modified through the elements it removes and adds, and then counts as
    // unmodified again when it is as its file (IsModified).
    void Undo() override;
    // The canvas document's text with the canvas colour and the current
    // package, which an undo puts back too.
    std::string EditStateText() const override;
    // Removes the object at the index: a link segment with its whole chain; an
    // element with every chain attached to it. The placeholder and indexes
    // outside the list do nothing. The object's check messages and PLC-list
    // records go with it. Marks the page modified.
    void RemoveAt(int index) override;
    // Removes every selected object (and the chains attached to them).
    void RemoveAllSelected() override;
    // What RemoveAt takes with the object: a segment's whole chain; an
    // element and every chain attached to it.
    void CollectLeaving(CDiagramEntity* entity, std::vector<const CDiagramEntity*>& leaving) const override;
    // Format 2 (kExportFormatApplet): the applet settings section
    // (ExportAppletIni). Any other format is a programming error: a debug
    // assertion, nothing appended, false.
    bool Export(std::vector<std::string>& out, unsigned format) override;

    // --- page file -----------------------------------------------------------

    // The complete page file text (CR LF line ends, UTF-8) for a page file of
    // that path, with the paths of the page and its elements written relative
    // to the file's folder. Changes nothing on the page. Always true.
    bool GetText(std::string& out, const std::string& file) const;
    // The page line as a page file of that path holds it: the background
    // image and the project path relative to the file's folder.
    std::string GetFileString(const std::string& file) const;
    // Writes the page file safely: a temporary file in the same folder, synced
    // and renamed over the target. On failure the target is left as it was, no
    // temporary file stays behind, the user is shown the file and the
    // system's error text, the text is kept (GetLastErrorText), and the result
    // is false. On success the page is no longer modified and remembers what
    // it wrote (GetFileStamp).
    bool Save(const std::string& file);
    // Clears the page (elements, undo, modified flag; not the settings) and
    // reads the page file. True when a page line was read; the elements read
    // stay in the page either way. False also when the file cannot be read
    // (the page stays cleared; GetLastErrorText tells why). The bytes read are
    // remembered (GetFileStamp). A page whose elements the removal gate keeps
    // reads nothing and stays as it was (false).
    bool Load(const std::string& file);
    // Load from the bytes of a page file; file is the path the bytes belong to
    // (paths in them are relative to it).
    bool LoadFromData(std::string_view data, const std::string& file);
    // Whether the page differs from its file: false when the modified flag is
    // clear; otherwise the document's page file is read into a second page and
    // the two texts compared (equal texts clear the flag). A file that cannot
    // be read, that is older than version 20, or a page without a document
    // counts as modified.
    // (CDiagramEntityContainer::IsModified is the flag alone.)
    bool IsModified();

    // Paths of the page and its elements made absolute again after reading.
    // (Writing needs no counterpart: GetText hands the file's path to the
    // writers, which write the paths relative to it.)
    void RelocatePaths(const std::string& file);
    // A stored relative path is made absolute against the page file; when the
    // file it names does not exist there but does where the page file lay when
    // it was last written (the earlier page path), the path becomes that.
    void RelocatePath(const std::string& newFile, std::string& path) const;

    // The system's text of the last failed Save or Load.
    const std::string& GetLastErrorText() const { return m_lastErrorText; }
    // The page file this page was last read from or saved to, with the bytes
    // it then held, to tell whether someone else has written it since.
    // Nothing is remembered for a page that was never read from a file or
    // saved, or that was read from bytes (LoadFromData).
    const qv::FileStamp& GetFileStamp() const { return m_fileStamp; }
    // A page read from a copy of its file (a recovery copy) takes what its
    // own file held when the copy was taken.
    void SetFileStamp(const qv::FileStamp& stamp) { m_fileStamp = stamp; }
    // The version of the last page line read (before it was limited to 20);
    // -1 when none was read.
    int GetPageLineVersion() const { return m_pageLineVersion; }

    // --- settings --------------------------------------------------------------
    // Only SetBackgroundImage and SetPageColor mark the page modified; the
    // callers of the other setters do that themselves.

    std::string GetBackgroundImage() const { return m_backgroundImage; }
    void SetBackgroundImage(const std::string& path);
    std::uint32_t GetPageColor() const { return m_pageColor; }
    void SetPageColor(std::uint32_t color);
    std::string GetProjectPath() const { return m_projectPath; }
    void SetProjectPath(const std::string& path) { m_projectPath = path; }
    // The four flags below keep the number the page line holds (any nonzero
    // number counts as set) and write it back as it was read.
    int GetShowExportDialog() const { return m_showExportDialog; }
    void SetShowExportDialog(int show) { m_showExportDialog = show; }
    // True: export as an HTML page; false: as the older applet files.
    bool GetHtmlMode() const { return m_htmlMode; }
    void SetHtmlMode(bool html) { m_htmlMode = html; }
    int GetQuietExport() const { return m_quietExport; }
    void SetQuietExport(int quiet) { m_quietExport = quiet; }
    // Stored in the page line as it is (a number the web connection checks).
    int GetPassword() const { return m_password; }
    void SetPassword(int password) { m_password = password; }
    std::string GetIpAddress() const { return m_ipAddress; }
    void SetIpAddress(const std::string& address) { m_ipAddress = address; }
    std::string GetIpPort() const { return m_ipPort; }
    void SetIpPort(const std::string& port) { m_ipPort = port; }
    std::string GetLocalPcPort() const { return m_localPcPort; }
    void SetLocalPcPort(const std::string& port) { m_localPcPort = port; }
    std::string GetMode1Port() const { return m_mode1Port; }
    void SetMode1Port(const std::string& port) { m_mode1Port = port; }
    int GetPasswordEnabled() const { return m_passwordEnabled; }
    void SetPasswordEnabled(int enabled) { m_passwordEnabled = enabled; }
    // 0 none; 1 and 2 (a line's mode 3 reads as 1 with the local-PC port).
    int GetConnectionMode() const { return m_connectionMode; }
    void SetConnectionMode(int mode) { m_connectionMode = mode; }
    std::string GetStartPage() const { return m_startPage; }
    void SetStartPage(const std::string& page) { m_startPage = page; }
    // The export folder made absolute: a relative or empty folder is joined to
    // the folder of the document's page file (as stored without a document).
    std::string GetExportDirectory() const;
    // The export folder as the page line holds it.
    std::string GetExportDirectoryAsStored() const { return m_exportDirectory; }
    void SetExportDirectory(const std::string& folder) { m_exportDirectory = folder; }
    int GetRefresh() const { return m_refresh; }
    void SetRefresh(int refresh) { m_refresh = refresh; }
    std::uint8_t GetErrorMode() const { return m_errorMode; }
    void SetErrorMode(std::uint8_t mode) { m_errorMode = mode; }
    int GetAppWindowMode() const { return m_appWindowMode; }
    void SetAppWindowMode(int mode) { m_appWindowMode = mode; }
    int GetShowIpMode() const { return m_showIpMode; }
    void SetShowIpMode(int mode) { m_showIpMode = mode; }
    int GetLogFile() const { return m_logFile; }
    void SetLogFile(int option) { m_logFile = option; }
    std::string GetAppTitle() const { return m_appTitle; }
    void SetAppTitle(const std::string& title) { m_appTitle = title; }
    // Multi-state widgets draw their frame over a picture too.
    int GetShowOutline() const { return m_showOutline; }
    void SetShowOutline(int show) { m_showOutline = show; }
    // Handed to the generators with the bindings.
    bool GetShortAddress() const { return m_shortAddress; }
    void SetShortAddress(bool shortAddress) { m_shortAddress = shortAddress; }
    // The page file's path when the page line was last written.
    std::string GetPreviousPagePath() const { return m_previousPagePath; }
    void SetPreviousPagePath(const std::string& path) { m_previousPagePath = path; }
    HTMLPAGEOPTIONS& GetHtmlPageOptions() { return m_htmlPageOptions; }
    const HTMLPAGEOPTIONS& GetHtmlPageOptions() const { return m_htmlPageOptions; }
    void SetHtmlPageOptions(const HTMLPAGEOPTIONS& options) { m_htmlPageOptions = options; }

    // The canvas window showing the page (not owned; null when none).
    CUMLEditor* GetEditor() const { return m_editor; }
    void SetEditor(CUMLEditor* editor) { m_editor = editor; }
    // The document owning the page (not owned; null when none).
    qv::PageDocument* GetDocument() const { return m_document; }
    void SetDocument(qv::PageDocument* document) { m_document = document; }

    // --- packages, display and the class-code hand-over ------------------------

    // Another package shows other elements: the canvas's observers are told.
    void SetCurrentPackage(const std::string& package)
    {
        if (package == m_currentPackage)
            return;
        m_currentPackage = package;
        TellEntityListChanged();
    }
    std::string GetCurrentPackage() const { return m_currentPackage; }
    // Stores the bits and hands them to every element.
    void SetDisplayOptions(int options);
    int GetDisplayOptions() const { return m_displayOptions; }
    // The canvas's colour for the page; not saved.
    void SetCanvasColor(std::uint32_t color) { m_canvasColor = color; }
    std::uint32_t GetCanvasColor() const { return m_canvasColor; }
    void SetGenerationFolder(const std::string& folder) { m_generationFolder = folder; }
    std::string GetGenerationFolder() const { return m_generationFolder; }
    void SetGenerationText(const std::string& text) { m_generationText = text; }
    std::string GetGenerationText() const { return m_generationText; }
    void SetGeneratorOptions(int options) { m_generatorOptions = options; }
    int GetGeneratorOptions() const { return m_generatorOptions; }
    void SetErrorText(const std::string& text) { m_errorText = text; }
    std::string GetErrorText() const { return m_errorText; }

    // --- check messages --------------------------------------------------------

    // The page's check messages and its PLC list; the page owns the records
    // and drops those of an element when the element leaves the page.
    qv::ExportDataList& GetCheckMessages() { return m_checkMessages; }
    const qv::ExportDataList& GetCheckMessages() const { return m_checkMessages; }
    qv::ExportDataList& GetPlcList() { return m_plcList; }
    bool HasCheckMessages() const { return !m_checkMessages.empty(); }
    // Number of check messages of that kind.
    int CountExportData(int kind) const;

    // --- applet settings section ------------------------------------------------

    // The export format of the applet settings section.
    static constexpr unsigned kExportFormatApplet = 2;
    // The file that stands for "no background picture" in the applet, taken
    // from the program folder.
    static constexpr const char* kNoPicture = "null.gif";

    // Appends the page's section of the applet settings: the page-wide lines
    // ("pocet_zon" counts every object of the page, link segments and all
    // packages included; "refresh", "kontejner_box", "pozadi", "editor_color",
    // "errormode", "appwindowmode", "apptitulek", "showipmode"), then the
    // parameter text of each element of the current package (class-diagram
    // shapes, which have no element kind, have none). The check
    // messages are rebuilt on the way: a background picture that cannot be
    // registered gives a warning naming the file (the applet then shows
    // null.gif), and an element whose check record is not kind 0 is left out
    // of the section and its record kept as a check message. False when an
    // element was left out. Link segments have no part in the section (a
    // debug assertion each); the placeholder is passed by.
    // The background picture is registered through the export's generator
    // (page/element_exporter.h), or checked on disk when none is installed.
    bool ExportAppletIni(std::vector<std::string>& out);

    // --- elements by name and link chains ----------------------------------------
    // Through GetAt, so only the current package is seen. A chain read from a
    // damaged file may run in a circle: walks stop after visiting every
    // segment once.

    CUMLEntity* GetUMLEntity(int index) const;
    // The first element whose name equals the name exactly; null when none.
    CUMLEntity* FindEntityByName(const std::string& name) const;
    // The segment joined to this one's end (its end link names it, or, with an
    // empty end link, the first segment whose start link names this one).
    CUMLLineSegment* GetNextSegment(const CUMLLineSegment* segment) const;
    // The mirror image at the start.
    CUMLLineSegment* GetPreviousSegment(const CUMLLineSegment* segment) const;
    // The first and last segment of the chain (the segment itself when alone).
    CUMLLineSegment* GetFirstSegment(CUMLLineSegment* segment) const;
    CUMLLineSegment* GetLastSegment(CUMLLineSegment* segment) const;
    // The element the chain starts at / ends at; null when none (a chain in a
    // circle has none).
    CUMLEntity* GetStartEntity(CUMLLineSegment* segment) const;
    CUMLEntity* GetEndEntity(CUMLLineSegment* segment) const;
    // With exactly one element selected and it a link segment: a one-segment
    // link is reversed end for end, a longer chain exchanges the style words of
    // its first and last segments (so the decorations change ends).
    void ReverseSelectedLink();

    // A link that starts at a and ends at b, or starts at b and ends at a: its
    // first segment in index order; null when none.
    CUMLLineSegment* FindLink(const CUMLEntity* a, const CUMLEntity* b) const;
    // A link's offset along an element's side as the page applies it: held
    // between 0 and the largest page side, so that an offset from a damaged
    // file neither stretches an element nor moves what it links to beyond
    // any page (kept as read; only its use is held).
    static int LinkOffsetOnSide(int offset);
    // Where the segment attaches to the element: on the side its link type
    // names, at its offset (LinkOffsetOnSide) along that side; (-1, -1) when
    // it does not attach to the element.
    qv::Point GetLinkPoint(const CUMLEntity* element, const CUMLLineSegment* segment) const;
    // After `moved` moved or changed size: the segment ends attached to it
    // follow, and whatever those segments attach to follows them, each object
    // once. `skip` (the object the change came from) and selected objects,
    // which move themselves, are left alone. Each call reads the link ends of
    // every segment of the page once.
    void AdjustLinks(CUMLEntity* moved, CUMLEntity* skip = nullptr);
    // The same for every object of a move of several (each as its own
    // AdjustLinks(object), in the given order), reading the segments' link
    // ends once for the whole move: the way to follow a moved selection.
    void AdjustLinks(const std::vector<CUMLEntity*>& moved);
    // Removes the segment's whole chain (its segments only) and lets its end
    // elements take their minimum size again. Does not mark the page modified.
    // Like every removal below, asks the removal gate first and changes
    // nothing when it is refused.
    void RemoveLinkChain(CUMLLineSegment* segment);
    // Removes every chain whose start or end element is missing.
    void RemoveDanglingLinks();
    // ApplyLinkStyle, then a segment running the same way as the one before it
    // absorbs it (keeping the outer ends' links).
    void MergeWithPrevious(CUMLLineSegment* segment);
    // A chain touching a "uml_note" is dotted; otherwise a chain ending at a
    // "uml_package" gets the circle end decoration and no other style.
    void ApplyLinkStyle(CUMLLineSegment* segment);
    // The segment, both end elements and every segment of its chain selected.
    bool IsChainSelected(CUMLLineSegment* segment) const;
    // Exactly one object selected, and it a link segment.
    bool IsSingleLinkSelected() const;
    // The largest attachment offsets (LinkOffsetOnSide) of links at the
    // element of that name: cx over horizontal segments, cy over vertical
    // ones (a point counts as horizontal); -1 where none. A segment lying
    // diagonally counts as horizontal where it attaches at a left or right
    // side, else as vertical.
    qv::Size GetLinkOffsets(const std::string& name) const;
    // Over the given objects: segments naming an object's copy source name
    // the object instead; the copy source names are cleared.
    static void ReLinkCopies(std::vector<std::unique_ptr<CDiagramEntity>>& objects);
    // The titles of the packages enclosing the element, outermost first,
    // joined by ":".
    std::string GetPackagePath(const CUMLEntity* element);

    // --- lookups and selection -------------------------------------------------

    // The first element whose title equals the title; null when none.
    CUMLEntity* FindEntityByTitle(const std::string& title) const;
    // Whether any element of the page (all packages) other than `except`
    // has that title.
    bool TitleExists(const std::string& title, const CUMLEntity* except);
    // The first selected object or null.
    CDiagramEntity* GetSelectedObject() const;
    // Makes obj the only selected object, redraws the canvas and lets a shown
    // property dialog follow to it (opening none). Its index; -1 (nothing
    // changed) for null or an object not on this page, or the placeholder.
    int SelectEntity(CDiagramEntity* obj);
    // Hands the message to the canvas window.
    void ShowPropertiesOnPage(CExportData* message);
    // The largest right and bottom sides of the current package (from 0).
    qv::Size GetUsedSize() const;
    // Rebuilds the PLC list: one record per object of the current package
    // (not the placeholder), "PLC:<n>" with the PLC of its first binding.
    // The registered observers hear of it once the new list is complete.
    bool BuildPlcList();
    // Registers someone to be told after each rebuild of the PLC list (not
    // owned; it must unregister before it goes).
    void AddPlcListObserver(qv::PlcListObserver* observer);
    void RemovePlcListObserver(qv::PlcListObserver* observer);

    // The windows showing the page (not owned; null when none).
    void SetWindowHooks(CPageWindowHooks* hooks) { m_hooks = hooks; }
    CPageWindowHooks* GetWindowHooks() const { return m_hooks; }
    // The placeholder standing in for elements of other packages.
    const CUMLEntityDummy* GetPlaceholder() const { return &m_placeholder; }

    // The names of every element of the page (all packages).
    const qv::ElementNameIndex& GetNameIndex() const { return m_names; }

protected:
    void OnRemovingEntity(CDiagramEntity* entity) override;
    void OnEntityAdded(CDiagramEntity* entity) override;
    // Clones of every element, those of other packages included, with the
    // canvas colour, the current package, the page colour and background.
    std::unique_ptr<CUndoItem> MakeUndoItem() const override;

private:
    // Reads the page line and the element lines of a page file's bytes.
    bool ReadPageText(std::string_view data, const std::string& file);
    // Every element's minimum size taken again after reading, round after
    // round until no object moves.
    void SettleMinimumSizes();
    // Shows the file and the system's error text of a failed save, keeps the
    // text, and gives false.
    bool SaveFailed(const std::string& file, const std::string& text);
    // The element of that name at a chain's end; null for none or a segment.
    CUMLEntity* ChainEndElement(const std::string& name) const;
    // Whether GetAt shows the object in the current package.
    bool IsShown(const CDiagramEntity* obj) const;
    // The segments of the current package, in index order.
    std::vector<CUMLLineSegment*> ShownSegments() const;
    // The shown segments whose start or end link names the object (index
    // order); from the map when one is given.
    std::vector<CUMLLineSegment*> SegmentsAttachedTo(const std::string& name, const qv::LinkEndMap* map) const;
    // The first shown segment other than `except` whose link at that end
    // names the object.
    CUMLLineSegment* FirstSegmentLinkedAt(int end, const std::string& name, const CUMLLineSegment* except) const;
    // RemoveAt of an element or segment once the removal gate was asked.
    void RemoveAsked(CDiagramEntity* obj);
    // RemoveLinkChain once the removal gate was asked.
    void RemoveLinkChainAsked(CUMLLineSegment* segment);
    // AdjustLinks, passing on the objects already adjusted.
    void AdjustLinksOnce(CUMLEntity* moved, CUMLEntity* skip,
                         std::unordered_set<const CDiagramEntity*>& visited, const qv::LinkEndMap* map);
    // The page line; paths relative to the page file when one is given.
    std::string PageLine(const std::string* file) const;

    // Set while elements are put on the page with the names they carry
    // (load, undo, the first step of a paste).
    bool m_keepNames = false;
    qv::ElementNameIndex m_names;
    // Mutable: the const lookups refresh it.
    mutable qv::PageSegments m_segments;

    std::string m_currentPackage;
    int m_displayOptions = 0;
    std::uint32_t m_canvasColor = 0;
    std::string m_generationFolder;
    std::string m_generationText;
    int m_generatorOptions = 0;
    mutable CUMLEntityDummy m_placeholder;
    CPageWindowHooks* m_hooks = nullptr;
    std::string m_errorText;
    CUMLEditor* m_editor = nullptr;

    int m_refresh = 5;
    std::uint8_t m_errorMode = 0;
    int m_appWindowMode = 0;
    int m_showIpMode = 1;
    std::string m_appTitle;
    int m_showOutline = 0;
    std::string m_exportDirectory;
    std::string m_startPage = "index.html";
    int m_connectionMode = 0;
    std::string m_ipAddress = "192.168.0.100";
    std::string m_ipPort = "10001";
    std::string m_localPcPort = "50000";
    std::string m_mode1Port = "10001";
    int m_passwordEnabled = 1;
    int m_password = default_web_password();
    int m_quietExport = 0;
    int m_showExportDialog = 1;
    bool m_htmlMode = true;
    std::string m_backgroundImage;
    std::string m_projectPath;
    std::uint32_t m_pageColor = 0xFFFFFF;
    int m_logFile = 0;
    std::string m_previousPagePath;
    HTMLPAGEOPTIONS m_htmlPageOptions;
    bool m_shortAddress = false;
    int m_pageLineVersion = -1;
    qv::PageDocument* m_document = nullptr;

    qv::ExportDataList m_checkMessages;
    qv::ExportDataList m_plcList;
    std::vector<qv::PlcListObserver*> m_plcListObservers;

    std::string m_lastErrorText;
    qv::FileStamp m_fileStamp;
    // Mutable: callers reach it through the const GetSymbolSet.
    mutable CProjectSymbols m_symbols;
};
