// Start-up of the main program with the sample page: settings, language
// bundle, splash screen, language texts, element classes, the main window with
// its toolbars and menus, the page read and shown, and the window painted
// once. Offscreen, with a profile of its own.

#include "shell/main_frame.h"
#include "shell/quillvane_app.h"


#include <QApplication>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace {

void ensure_application()
{
    static int argc = 1;
    static char name[] = "shell_startup_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    std::setlocale(LC_NUMERIC, "C");
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    ensure_application();
    QTemporaryDir profile;
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, profile.path());
    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", "EN");
    const QStringList arguments = {QStringLiteral("quillvane"),
                                   QStringLiteral(QV_SOURCE_DIR "/samples/pages/sample.qvb")};
    for (auto _ : state) {
        auto app = std::make_unique<CQuillvaneApp>();
        app->SetProgramFolder(QV_PROGRAM_DIR);
        if (!app->InitInstance(arguments)) {
            state.SkipWithError("the program did not start");
            break;
        }
        const QPixmap painted = app->GetMainFrame()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        app.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
