/*
 * Builds the program on a generated page for the benchmarks. The constructor points settings and
 * state into its own temporary folder, writes the page file and starts the application on it,
 * recording whether the page loaded with every label. The accessors reach the active document,
 * editor and recovery through the application. The destructor takes the application down before
 * the folder goes.
 */
#pragma once
// The program started as main() starts it on a page of 10,000 labels (in a
// grid of 100 columns, 40 pixels apart), offscreen, with its profile, its
// state folder and the page in a temporary folder of its own.

#include "shell/main_frame.h"
#include "shell/quillvane_app.h"
#include "shell/quillvane_doc.h"
#include "shell/quillvane_view.h"
#include "shell/recovery.h"

#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "support/widget_application.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>

namespace qv_bench {

constexpr int kWidgets = 10000;

class BigPageProgram {
public:
    BigPageProgram()
    {
        qv_test::ensure_widget_application();
        // Both settings formats point at the temporary folder, so the program's profile stays out
        // of the user's.
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_folder.path());
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", "EN");
        qputenv("XDG_STATE_HOME", (m_folder.path() + "/state").toUtf8());
        const std::string page = m_folder.path().toStdString() + "/big.qvb";
        {
            // The scope closes the file before the application reads it.
            std::ofstream out(page, std::ios::binary);
            out << "paper$20,4000,4000,,1,1,0,5,,index.html,0,192.168.0.100,10001,907318,50000,1,10001,0,1,,10,0,"
                   "0,,1,16777215,0,0,0,0,1,,,0;\r\n";
            for (int i = 0; i < kWidgets; ++i) {
                // The grid has 100 labels a row, 40 apart, so label 250 sits at 2000,80 to
                // 2036,110.
                const int x = (i % 100) * 40;
                const int y = (i / 100) * 40;
                out << "uml_label$VERSION#0,1;POSITION#1," << x << "," << y << "," << x + 36 << "," << y + 30
                    << ",;STRARRAY#0,1,Čerpadlo č. " << i << ";\r\n";
            }
        }
        m_app = std::make_unique<CQuillvaneApp>();
        m_app->SetProgramFolder(QV_PROGRAM_DIR);
        // The program counts as started only if startup succeeded and the opened page holds all
        // kWidgets objects.
        m_started = m_app->InitInstance({QStringLiteral("quillvane"), QString::fromStdString(page)}) &&
                    Document() != nullptr && Document()->GetPage()->GetSize() == kWidgets;
    }
    ~BigPageProgram()
    {
        // The application goes first, and pending events are processed while the folder still
        // exists; m_folder, declared first, is destroyed last.
        m_app.reset();
        QApplication::processEvents();
    }

    bool Started() const { return m_started; }
    CQuillvaneDoc* Document() const { return m_app->GetMainFrame()->GetActiveDocument(); }
    CRecovery& Recovery() const { return m_app->GetRecovery(); }
    CUMLEditor* Editor() const { return m_app->GetMainFrame()->GetActiveView()->GetEditor(); }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<CQuillvaneApp> m_app;
    bool m_started = false;
};

} // namespace qv_bench
