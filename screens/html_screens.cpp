// The HTML message dialogs with the formatted-text control, in the language
// of the gallery run.

#include "gallery.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/html_message_box.h"
#include "foundation/widgets/html_message_list.h"

#include <memory>
#include <string>

namespace {

// The run counts as Czech when the language bundle folder's name ends in "CZ", as in a folder
// named lang_CZ. A name shorter than two characters is never Czech.
bool czech()
{
    const std::string folder = lang_bundle_folder();
    return folder.size() >= 2 && folder.compare(folder.size() - 2, 2, "CZ") == 0;
}

} // namespace

QV_SCREEN(make_html_message_box, "html-message-box")
{
    auto box = std::make_unique<CHTMLMessageBox>();
    // The message mixes bold, coloured and italic text with a link, so the screen shows what the
    // formatted-text control can render.
    box->m_message = czech()
        ? "<b>Export dokončen</b><br>Stránka <font color=#0000C0>kotelna.qvb</font> byla exportována do "
          "složky<br><i>/home/operator/export/kotelna</i>.<br><br>Balíček nahrajete službou "
          "<a href=\"https://cloud.example.com/\">Korvessa.Cloud</a>."
        : "<b>Export finished</b><br>The page <font color=#0000C0>boiler_room.qvb</font> was exported to the "
          "folder<br><i>/home/operator/export/boiler_room</i>.<br><br>Upload the package with the "
          "<a href=\"https://cloud.example.com/\">Korvessa.Cloud</a> service.";
    box->m_twoButtons = 0;
    return box;
}

QV_SCREEN(make_html_message_box_clock, "html-message-box-clock")
{
    auto box = std::make_unique<CHTMLMessageBox>();
    box->m_message = czech()
        ? "<font color=red><b>Čas PLC 2 se liší od času počítače.</b></font><br>Nastavit hodiny PLC na:<br>"
        : "<font color=red><b>The clock of PLC 2 differs from this computer's.</b></font><br>Set the PLC clock to:<br>";
    box->m_twoButtons = 1;
    box->m_clock = 1;
    // The clock source returns a fixed time, so the time shown is the same in every run.
    box->SetClockSource([] { return QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)); });
    return box;
}

QV_SCREEN(make_html_message_list, "html-message-list")
{
    auto list = std::make_unique<CHTMLMessageList>();
    // Both branches fill the same three fields: only the language of the title, the message and
    // the four entries differs.
    if (czech()) {
        list->m_title = "Výběr PLC";
        list->m_message = "<b>Stránka používá proměnné několika PLC.</b><br>Vyberte PLC, jehož symboly se načtou:";
        list->m_items = {"PLC 1 – kotelna", "PLC 2 – čerpací stanice", "PLC 3 – výměník tepla", "PLC 4 – hala"};
    } else {
        list->m_title = "Choose a PLC";
        list->m_message = "<b>The page uses variables of several PLCs.</b><br>Choose the PLC whose symbols are loaded:";
        list->m_items = {"PLC 1 – boiler room", "PLC 2 – pumping station", "PLC 3 – heat exchanger",
                         "PLC 4 – hall"};
    }
    return list;
}
