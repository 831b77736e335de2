// Gallery program: qv_screens OUTPUT_FOLDER LANGUAGE [NAME-FILTER]
// Opens every registered window offscreen in the given language ("CZ" or "EN")
// and writes OUTPUT_FOLDER/<name>-<language>.png.

#include "gallery.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/qt_translations.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // Without a folder and a language the exit status is 2, apart from the 1 used for an
    // unreadable bundle or an unwritable picture.
    if (argc < 3) {
        std::fprintf(stderr, "usage: qv_screens OUTPUT_FOLDER LANGUAGE [NAME-FILTER]\n");
        return 2;
    }
    QApplication app(argc, argv);
    // Set after QApplication, whose construction adopts the system locale, so numbers keep a dot
    // as decimal point.
    std::setlocale(LC_NUMERIC, "C");
    const std::string out = argv[1];
    const std::string language = argv[2];
    // An empty filter keeps every screen; otherwise it matches as a substring, so "shell" picks
    // both shell-splash and shell-about.
    const std::string filter = argc > 3 ? argv[3] : "";
    QDir().mkpath(QString::fromStdString(out));

    // The bundle must load before the strings and translations are installed, so every window
    // built later shows the chosen language.
    if (!set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, language))) {
        std::fprintf(stderr, "language bundle %s cannot be read\n", language.c_str());
        return 1;
    }
    LoadLangStrings();
    install_qt_translations(language);

    int written = 0;
    for (const auto& screen : qv_screens::registry()) {
        if (!filter.empty() && screen.name.find(filter) == std::string::npos)
            continue;
        std::unique_ptr<QWidget> window = screen.make();
        if (!window) {
            std::fprintf(stderr, "%s: no window\n", screen.name.c_str());
            continue;
        }
        window->show();
        // Several event passes let showing, layout and deferred painting settle before the grab.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QString file =
            QString::fromStdString(out + "/" + screen.name + "-" + language + ".png");
        // A failed save ends the whole run, unlike a screen without a window, which is skipped and
        // not counted.
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "%s: cannot write %s\n", screen.name.c_str(), qPrintable(file));
            return 1;
        }
        window->close();
        ++written;
    }
    std::printf("%d screens written to %s\n", written, out.c_str());
    return 0;
}
