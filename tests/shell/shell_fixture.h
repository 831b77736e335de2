#pragma once
// The main program started in a test: its profile in a temporary folder, its
// files from the program folder of the build, messages and questions answered
// from a script; the settings, profile folders and language texts that the
// program's start changes come back when the test ends.

#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "shell/quillvane_app.h"
#include "shell/quillvane_doc.h"
#include "shell/quillvane_view.h"
#include "shell/splash.h"

#include "foundation/qt/app_prop.h"
#include "foundation/qt/qt_translations.h"
#include "foundation/user_messages.h"
#include "canvas/export_data.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "support/english_texts.h"
#include "support/scoped_env.h"
#include "support/scoped_value.h"
#include "support/settings_folder.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "support/widget_application.h"

#include <QApplication>
#include <QMdiArea>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shell_test {

// The sample page of the project.
inline std::string sample_page()
{
    return std::string(QV_SOURCE_DIR) + "/samples/pages/sample.qvb";
}

// The program started with a profile of its own that says "EN".
class ShellProgram : public qv_test::WidgetApplication {
public:
    ShellProgram() { QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", "EN"); }
    ~ShellProgram() { m_app.reset(); }

    // Starts the program as "quillvane ARGS...": true when its window is up.
    // A program started before must be stopped first (one application object
    // at a time).
    bool Start(const QStringList& arguments = {}, std::unique_ptr<CQuillvaneApp> app = nullptr)
    {
        NewApp(std::move(app));
        return m_app->InitInstance(QStringList{QStringLiteral("quillvane")} + arguments);
    }

    // Runs the program as main() does, as "quillvane ARGS...": start-up,
    // event loop, exit. Once its main window is shown, act does what the
    // user does in the running program. The program's exit code.
    int RunProgram(const QStringList& arguments, const std::function<void()>& act,
                   std::unique_ptr<CQuillvaneApp> app = nullptr)
    {
        NewApp(std::move(app));
        QTimer shown;
        shown.setInterval(1);
        QObject::connect(&shown, &QTimer::timeout, [&] {
            if (m_app->GetMainFrame() == nullptr || !m_app->GetMainFrame()->isVisible())
                return;
            shown.stop();
            act();
        });
        shown.start();
        return m_app->Run(QStringList{QStringLiteral("quillvane")} + arguments);
    }

    // Ends the start-up splash's display time now: when it closes, it hands
    // the keys to the main window, which 1.5 s after the start (later on a
    // loaded machine) would come in the middle of a walk with the keys. True
    // once no splash is shown.
    static bool CloseSplash()
    {
        const auto splashes = [] {
            std::vector<CSplashWnd*> shown;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* splash = qobject_cast<CSplashWnd*>(window); splash != nullptr && splash->isVisible())
                    shown.push_back(splash);
            return shown;
        };
        for (CSplashWnd* splash : splashes())
            splash->OnTimer();
        return qv_test::wait_until([&] { return splashes().empty(); });
    }

    // Ends the program without its exit steps.
    void Stop() { m_app.reset(); }

    // Closes the active page's window as the user does; false when it stays open.
    bool CloseActivePage()
    {
        const bool closed = Frame().GetActiveChild()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closed;
    }

    // The keys on the main window, as a click on it gives them: true once
    // it is the active window.
    bool KeysToTheMainWindow() { return KeysTo(Frame()); }
    // Gives the keys to a window of the program; false when it does not get
    // them. Asked again while an activation queued before (a closed modal
    // dialog's owner's, late on a loaded machine) takes them elsewhere.
    static bool KeysTo(QWidget& window)
    {
        return qv_test::wait_until([&] {
            if (QApplication::activeWindow() == &window)
                return true;
            window.activateWindow();
            return false;
        });
    }

    CQuillvaneApp& App() { return *m_app; }
    CMainFrame& Frame() { return *m_app->GetMainFrame(); }
    CQuillvaneView* View() { return Frame().GetActiveView(); }
    CUMLEditor* Editor() { return View()->GetEditor(); }
    CUMLEntityContainer* Page() { return Frame().GetActiveDocument()->GetPage(); }
    // A warning about each of the active page's first elements among its
    // check messages.
    void AddCheckMessages(int count)
    {
        CUMLEntityContainer& page = *Page();
        for (int i = 0; i < count; ++i) {
            auto message = std::make_unique<CExportData>();
            message->kind = CExportData::Warning;
            message->message = "Check it.";
            message->entity = page.GetAt(i);
            page.GetCheckMessages().push_back(std::move(message));
        }
    }
    // The active page's selected elements, in the page's order.
    std::vector<CDiagramEntity*> SelectedElements()
    {
        std::vector<CDiagramEntity*> out;
        for (int i = 0; CDiagramEntity* obj = Page()->GetAt(i); ++i)
            if (obj->IsSelected())
                out.push_back(obj);
        return out;
    }

    // The property dialog of the active page's element with that name, shown
    // as the page shows it for the element (selected, its dialog moved to it)
    // and asked to be active; null, and the case failed, when it is not shown.
    CDiagramPropertyDlg* ShowDialogOf(const std::string& name)
    {
        CUMLEntity* element = Page()->FindEntityByName(name);
        if (element == nullptr) {
            ADD_FAILURE() << "no element " << name;
            return nullptr;
        }
        Page()->SelectEntity(element);
        CExportData message;
        message.entity = element;
        Page()->ShowPropertiesOnPage(&message);
        CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::GetShownDialog();
        if (dialog == nullptr || !dialog->isVisible() || dialog->GetEntity() != element) {
            ADD_FAILURE() << "no property dialog opened for " << name;
            return nullptr;
        }
        dialog->activateWindow();
        return dialog;
    }

    // The dialog of the active page's element with that title, opened by a
    // double click on it as the user does; null when there is no such
    // element or its dialog is of another kind.
    template <class Dialog = CDiagramPropertyDlg>
    Dialog* OpenByDoubleClick(const std::string& title)
    {
        CUMLEntity* shape = Page()->FindEntityByTitle(title);
        if (shape == nullptr)
            return nullptr;
        const qv::Rect place = shape->GetRect();
        qv_test::mouse_double_click(Editor()->viewport(),
                                    {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
        return dynamic_cast<Dialog*>(CDiagramPropertyDlg::GetShownDialog());
    }
    const std::string& ProfileFolder() const { return m_profile.path(); }
    std::string ProfileFile() const { return m_profile.path() + "/KORVESSA/Quillvane.conf"; }

    // A copy of the sample page in a folder of the test's own ("pages"),
    // laid out as the sample lies: its pictures beside it and its PLC project
    // in "plant" next to the page folder, where the page file names it.
    std::string CopyOfSample(const std::string& name = "page.qvb")
    {
        CopySampleFolders();
        return m_files.write("pages/" + name, qv_test::TempFolder::read(sample_page()));
    }
    void CopySampleFolders()
    {
        const std::filesystem::path samples = std::filesystem::path(sample_page()).parent_path().parent_path();
        const std::filesystem::path copies(m_files.path());
        for (const char* folder : {"pages/images", "plant"}) {
            std::filesystem::create_directories(copies / folder);
            std::filesystem::copy(samples / folder, copies / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
    }
    // A copy of the sample page NAME (samples/pages) laid out as the samples
    // lie, as CopyOfSample does.
    std::string CopyOfSamplePage(const std::string& name)
    {
        CopySampleFolders();
        return m_files.write("pages/" + name,
                             qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/" + name));
    }
    // Starts the program in the interface language ("EN", "CZ") on a copy
    // of the sample page NAME: true once its window is up, without the splash.
    bool StartOnSamplePage(const std::string& name, const char* language)
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
        return Start({QString::fromStdString(CopyOfSamplePage(name))}) && CloseSplash();
    }
    // The folder of the sample's copies.
    std::string SampleCopyFolder() const { return m_files / "pages"; }
    const qv_test::TempFolder& Files() const { return m_files; }
    // The state folder the program's recovery copies go to ($XDG_STATE_HOME).
    const std::string& StateFolder() const { return m_state.path(); }

    qv::ScriptedUserMessages messages;

protected:
    std::string m_programFolder;

private:
    void NewApp(std::unique_ptr<CQuillvaneApp> app)
    {
        m_app = app ? std::move(app) : std::make_unique<CQuillvaneApp>();
        if (m_programFolder.empty())
            m_programFolder = QV_PROGRAM_DIR;
        m_app->SetProgramFolder(m_programFolder);
    }

    qv_test::TempFolder m_profile{"qv-shell-profile"};
    qv_test::TempFolder m_files{"qv-shell-files"};
    // The recovery copies go to a state folder of the test's own.
    qv_test::TempFolder m_state{"qv-shell-state"};
    const qv_test::ScopedSetting<qv_test::EnvValue> m_stateHome = qv_test::scoped_env("XDG_STATE_HOME", m_state.path());
    // The profile folder, and what the program's start changes of the process, put back afterwards.
    qv_test::ScopedSettingsFolder m_settings{QString::fromStdString(m_profile.path())};
    qv_test::ScopedValue<CAppProp> m_appProp{g_appProp};
    const qv_test::ScopedSetting<std::shared_ptr<const LangStringsState>> m_texts = qv_test::keep_language_texts();
    const qv_test::ScopedSetting<std::string> m_qtTexts{installed_qt_translations, install_qt_translations};
    qv::ScopedUserMessages m_scope{messages};
    std::unique_ptr<CQuillvaneApp> m_app;
};

} // namespace shell_test
