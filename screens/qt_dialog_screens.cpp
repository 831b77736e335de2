// The dialogs the programs open that Qt builds: the file dialog of a file
// choice (open and save), the font dialog, the print dialog, its preview and
// Page Setup, over the printer the program prints on.

#include "gallery.h"

#include "foundation/widgets/qt_dialog_messages.h"
#include "shell/shared_printer.h"
#include "shell/shell_texts.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

namespace {

std::unique_ptr<QWidget> file_dialog(bool for_saving)
{
    qv::FileChoice choice;
    choice.caption = shell_text(for_saving ? "save_caption" : "open_caption");
    choice.start = qv_screens::source_folder() + "/samples/pages";
    choice.filter = shell_text("page_filter");
    choice.for_saving = for_saving;
    return qv::make_file_dialog(choice, true, nullptr);
}

} // namespace

QV_SCREEN(make_file_open_dialog, "controls-file-open-dialog")
{
    return file_dialog(false);
}

QV_SCREEN(make_file_save_dialog, "controls-file-save-dialog")
{
    return file_dialog(true);
}

QV_SCREEN(make_font_dialog, "qt-font-dialog")
{
    return std::make_unique<QFontDialog>(QFont(QStringLiteral("Arial"), 10));
}

QV_SCREEN(make_print_dialog, "qt-print-dialog")
{
    return std::make_unique<QPrintDialog>(&qv::shared_printer());
}

QV_SCREEN(make_print_preview, "qt-print-preview")
{
    return std::make_unique<QPrintPreviewDialog>(&qv::shared_printer());
}

QV_SCREEN(make_page_setup, "qt-page-setup")
{
    return std::make_unique<QPageSetupDialog>(&qv::shared_printer());
}
