// qv_export_page PAGE OUTDIR [CANVAS.png]
//
// Exports a page file as the program's generate command does, into OUTDIR,
// without questions (the folder is made and a page there overwritten), and
// writes the page canvas's own picture of the page when asked. A page set to
// export without a PLC connection exports as if connected to the local PC.
// Messages go to stderr. Exit status 0 when the export is complete.

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "webexport/html_page_export.h"
#include "webexport/webexport_startup.h"
#include "widgets/widget_factories.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// Prints every message; answers every question No (with a quiet export the
// only question left is whether to stop over unsupported settings).
class StderrMessages : public qv::UserMessages {
public:
    qv::MessageAnswer show(const std::string& text, const std::string&, qv::MessageButtons buttons,
                           qv::MessageIcon) override
    {
        std::fprintf(stderr, "qv_export_page: %s\n", text.c_str());
        switch (buttons) {
        case qv::MessageButtons::Ok:
            return qv::MessageAnswer::Ok;
        case qv::MessageButtons::OkCancel:
            return qv::MessageAnswer::Cancel;
        default:
            return qv::MessageAnswer::No;
        }
    }
    std::optional<std::string> choose_file(const qv::FileChoice&) override { return std::nullopt; }
};

void print_check_messages(const CUMLEntityContainer& page)
{
    for (const auto& message : page.GetCheckMessages())
        std::fprintf(stderr, "qv_export_page: check (%d): %s\n", message->kind, message->message.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: qv_export_page PAGE OUTDIR [CANVAS.png]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StderrMessages messages;
    qv::ScopedUserMessages scope(messages);
    set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, "EN"));
    LoadLangStrings();
    register_widget_factories();
    // The runtime files come from the program folder of the build.
    qv::install_web_export(QV_PROGRAM_DIR);

    CUMLEntityContainer page;
    if (!page.Load(argv[1])) {
        std::fprintf(stderr, "qv_export_page: cannot read %s\n", argv[1]);
        return 1;
    }
    page.SetExportDirectory(argv[2]);
    page.SetQuietExport(1);
    page.SetShowExportDialog(0);
    page.SetHtmlMode(true);
    if (page.GetConnectionMode() == 0)
        page.SetConnectionMode(1);

    CUMLEditor editor;
    editor.Create(&page);
    qv::HtmlExportHooks hooks;
    hooks.editExportSettings = [] { return false; };
    hooks.showCheckMessages = [&page] { print_check_messages(page); };
    hooks.showWarnings = [&page] { print_check_messages(page); };
    hooks.pageSize = [&editor] { return editor.GetVirtualSize(); };
    const int result = qv::ExportHTML(&page, hooks);
    if (result != 1) {
        std::fprintf(stderr, "qv_export_page: the export stopped\n");
        return 1;
    }

    if (argc == 4) {
        const qv::Size size = editor.GetVirtualSize();
        QImage image(size.cx, size.cy, QImage::Format_RGB32);
        image.fill(Qt::white);
        // On the page's own colour, as the exported page shows it.
        const std::uint32_t colour = page.GetPageColor();
        editor.SetBackgroundColor((colour & 0x80000000u) != 0 ? 0xFFFFFFu : colour);
        {
            QPainter painter(&image);
            editor.Print(&painter, {0, 0, size.cx, size.cy}, 1.0);
        }
        if (!image.save(QString::fromLocal8Bit(argv[3]))) {
            std::fprintf(stderr, "qv_export_page: cannot write %s\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
