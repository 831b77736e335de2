// The page background dialog on a page with a background picture and colour.

#include "gallery.h"

#include "webexport/qt/back_set_dlg.h"

#include <memory>

QV_SCREEN(make_page_background, "webexport-page-background")
{
    auto dialog = std::make_unique<CBackSetDlg>();
    dialog->m_picture = "/home/operator/Quillvane/pages/images/boiler.png";
    dialog->m_color = 0x00F0D8B0; // light blue

    dialog->DoDataExchange(false);
    return dialog;
}
