// Start-up of the main program with the sample page: settings, language
// bundle, splash screen, language texts, element classes, the main window with
// its toolbars and menus, the page read and shown, and the window painted
// once. Offscreen, with a profile of its own.

#include "shell/main_frame.h"
#include "shell/quillvane_app.h"
#include "support/widget_application.h"


#include <QApplication>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_StartupToFirstPaint(benchmark::State& state)
{
    qv_test::ensure_widget_application();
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
