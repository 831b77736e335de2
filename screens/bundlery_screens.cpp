// The packer's dialogs: the main dialog with the pages of a small export
// listed, the same in debug mode (its check controls shown and a faulty page
// listed with its fault), and the about box.

#include "gallery.h"

#include "arkhive/expstrings.h"
#include "bundlery/app/about_dlg.h"
#include "bundlery/app/bundlery_dlg.h"
#include "bundlery/packer_language.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <list>
#include <memory>
#include <string>

namespace {

// The packer chooses its language from the system; here it follows the gallery's.
void use_gallery_language()
{
    const std::string folder = lang_bundle_folder();
    const bool czech = folder.size() >= 2 && folder.compare(folder.size() - 2, 2, "CZ") == 0;
    qv::packer::set_current_language(czech ? qv::packer::packer_language::czech
                                           : qv::packer::packer_language::english);
}

void write_file(const std::string& path, std::size_t size)
{
    std::ofstream(path, std::ios::binary) << std::string(size, ' ');
}

void write_picture(const std::string& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    image.save(QString::fromStdString(path), "PNG");
}

void write_list(const std::string& path, const std::list<std::string>& names)
{
    expstrings::ToFile(path.c_str(), names);
}

// An export of a start page and three pages; the last one's list names a
// picture that is missing.
void write_export(const std::string& e)
{
    QDir().mkpath(QString::fromStdString(e + "/stranky"));
    write_file(e + "/index.html", 5200);
    write_file(e + "/viz.js", 48000);
    write_file(e + "/viz.css", 6100);
    write_picture(e + "/logo.png", 180, 60);
    write_list(e + "/index.efl", {"index.html", "viz.js", "viz.css", "logo.png"});
    const char* pages[] = {"kotelna", "cerpadla", "vetrani"};
    for (const char* page : pages) {
        const std::string base = e + "/stranky/" + page;
        write_file(base + ".html", 9400);
        write_picture(base + ".png", 800, 480);
        write_list(base + ".efl", {std::string(page) + ".html", std::string(page) + ".png"});
    }
    write_list(e + "/stranky/zasobniky.efl", {"zasobniky.html", "chybi.png"});
    write_file(e + "/stranky/zasobniky.html", 3000);
}

// The dialog after its start: the index list chosen, the export scanned.
std::unique_ptr<QWidget> listed_dialog(const std::string& switches)
{
    use_gallery_language();
    QTemporaryDir dir;
    const std::string e = dir.path().toStdString() + "/export";
    write_export(e);
    qv::ScriptedUserMessages ui;
    ui.files = {e + "/index.efl"};
    qv::ScopedUserMessages installed(ui);
    auto dialog = std::make_unique<qv::packer::CBundleryDlg>(switches + "\"" + e + "\"");
    dialog->OnWindowPosChanged();
    return dialog;
}

} // namespace

QV_SCREEN(make_bundlery_dialog, "bundlery-dialog")
{
    return listed_dialog("");
}

QV_SCREEN(make_bundlery_dialog_debug, "bundlery-dialog-debug")
{
    return listed_dialog("/dbg ");
}

QV_SCREEN(make_bundlery_about, "bundlery-about")
{
    use_gallery_language();
    return std::make_unique<qv::packer::CAboutDlg>();
}
