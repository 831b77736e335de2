// Screens of the main window: the window with the sample page open, as the
// program shows it after "quillvane samples/pages/sample.qvb".

#include "gallery.h"

#include "shell/main_frame.h"
#include "shell/quillvane_app.h"
#include "shell/quillvane_doc.h"

#include "widgets/widget_factories.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace {

// The application object comes first and goes last.
struct ApplicationFirst {
    CQuillvaneApp app;
};

// The main window of its own application object, with the sample page open.
class MainWindowScreen : private ApplicationFirst, public CMainFrame {
public:
    MainWindowScreen() : CMainFrame(&app)
    {
        register_widget_factories();
        OnCreate();
        SetBaseTitle(CQuillvaneApp::MainTitle());
        auto document = std::make_unique<CQuillvaneDoc>(&app.GetPasteList());
        if (document->OnOpenDocument(qv_screens::source_folder() + "/samples/pages/sample.qvb"))
            AddPage(std::move(document));
        resize(1100, 760);
        if (QMdiSubWindow* page = GetMdiArea()->currentSubWindow())
            page->showMaximized();
    }
};

} // namespace

QV_SCREEN(make_main_window, "shell-main-window")
{
    return std::make_unique<MainWindowScreen>();
}
