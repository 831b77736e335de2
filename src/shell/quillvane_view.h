#pragma once
// The page view: shows one page document in its child window. It owns the
// page canvas (a child that fills it and works on the document's page without
// owning it), carries out the commands of its command table
// (view_commands.h) on it, prints the page, and runs the page's tool
// commands: page properties, page background, generating the page, export
// settings, the generated page in a text editor, in the browser and as an
// applet, the export folder, the element list, copying the pictures, and the
// variables manager with its offer after a project failed to load.

#include "shell/view_commands.h"

#include "webexport/html_page_export.h"

#include "foundation/widgets/active_view.h"

#include <QWidget>

class CQuillvaneDoc;
class CUMLEditor;
class QPagedPaintDevice;
class QPrinter;

class CQuillvaneView : public QWidget, public qv::CView {
    Q_OBJECT

public:
    // The document must outlive the view.
    explicit CQuillvaneView(CQuillvaneDoc* document, QWidget* parent = nullptr);
    ~CQuillvaneView() override;

    qv::CDocument* GetDocument() const override;
    CQuillvaneDoc* GetPageDocument() const { return m_document; }
    CUMLEditor* GetEditor() const { return m_editor; }
    // The screen's resolution measured when the canvas was made (printing).
    int GetScreenDpi() const { return m_screenDpi; }

    // First update: makes the canvas over the document's page the first time
    // (later: resets its view state), then applies the page's background.
    void OnInitialUpdate();

    // ---- commands
    // Whether the command is in the view's table.
    static bool HandlesCommand(unsigned id);
    // Carries out a command of the table when its rules enable it; false for
    // a command the view does not handle or that is disabled.
    bool OnCommand(unsigned id);
    // What the rules look at now.
    qv::ViewState GetViewState() const;

    // ---- what the table's rows do
    void InsertElement(const char* type);
    void OnProperties();
    void OnObjectProperties();
    void OnPageProperties();
    // The background dialog on the page's picture and colour; OK stores
    // both as one undo step and applies them.
    void OnPageBackground();
    void OnFlipLink();
    void OnGeneratePage();
    // The page export; 1 complete, 0 stopped.
    int GeneratePage();
    void OnExportSettings();
    void OnOpenInTextEditor();
    void OnPreviewInBrowser();
    // The applet page of a page in applet mode: after the save question and
    // a new generation when asked, "java -jar Hobrel.jar" started in the
    // export folder; the user is told when Java cannot be started.
    void OnPreviewApplet();
    // The editor shows a page in applet mode whose generated page file and
    // "Hobrel.jar" in the export folder exist.
    bool CanPreviewApplet() const;
    void OnOpenExportFolder();
    void OnShowElementList();
    void OnCopyProject();
    void OnVariablesManager();
    // The offer after the page's PLC project failed to load: the message box,
    // and the variables manager when the user chose it there.
    void OnOfferVariablesManager();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

    // Prints the page on the device at the integer ratio of its resolution to
    // the screen's; false without a canvas or when the device cannot print.
    bool PrintTo(QPagedPaintDevice* device);
    // The same on a printer, with the copies asked of it: a printer that
    // makes no copies itself gets the page once for each (in the order asked).
    // A print to a file is saved whole or not at all (print_output.h); a
    // print that fails is told.
    bool PrintCopiesTo(QPrinter& printer);

    // What the page export asks of this view's windows.
    qv::HtmlExportHooks ExportHooks();

private:
    // Before a preview: the save question, then, when the generated page is
    // older than the page file or the page is still modified, whether to
    // generate it again. False when the user cancelled or the generation
    // stopped.
    bool RefreshGeneratedPage(const std::string& generated);

    CQuillvaneDoc* m_document;
    CUMLEditor* m_editor = nullptr;
    int m_screenDpi = 96;
};
