/*
 * Keeps the 16 messages as one fixed table of Czech and English texts, searched by id. A
 * _msg_table copies every text once, in the language current when it is built. One shared table,
 * guarded by a mutex, is either published or built on first use for msg(). A later language change
 * only shows after a new table is published.
 */
#include "bundlery/msg_table.h"

#include <mutex>
#include <string>

#include "foundation/debug_assert.h"

namespace qv::packer {
namespace {

struct message_texts {
    int id;
    const char* czech;
    const char* english;
};

// The ids must cover 400 to 415, since _msg_table loads every id in that range and
// find_message_text searches this array linearly.
const message_texts kMessages[kMessageCount] = {
    {400, "Zvolte soubor ", "Select the file "},
    {401, " - byl vygenerován při exportu index.html (úvodní stánky vizualizace) ve Quillvane",
     " - was created when exporting index.html (visualization start page) from Quillvane"},
    {402, "Vybraný soubor nemá očekávaný formát.", "The selected file has wrong format."},
    {403, "Chyba při procházení obsahu adresáře.", "An error occured during browsing the directory."},
    {404, "Zjištěna chyba exportu index.html (úvodní stránky vizualizace).",
     "The export of index.html (visualization start page) is not valid."},
    {405, "Nebyl nalezen export index.html (úvodní stránky vizualizace).",
     "Missing the export of index.html (visualization start page)."},
    {406, "Chyba převodu absolutní na relativní cestu",
     "An error occured during the conversion between absolute and relative path"},
    {407, "Chyba získání velikosti souboru.", "An error occured during calculating the file size."},
    {408,
     "Velikost obsahu pro ZIP archiv je %5.3f MB.\nPřesto pokračovat?\n\nDoporučujeme zmenšit obrázky, "
     "přítomnost velkých souborů může zpomalit zobrazování vizualizace.",
     "The size of files to pack is %5.3f MB.\nContinue anyway?\n\nWe recommend reducing the size of images. "
     "The presence of big images can slow down the pages."},
    {409, "Upozornění", "Warning"},
    {410, "Vytvořit ZIP archiv s vizualizací", "Create a ZIP archive with visualization files"},
    {411, "Chyba %d při vytváření ZIP archivu.", "An error %d occured when creating the ZIP archive."},
    {412, "Ověření vytvořeného ZIP archivu skončilo chybou %d.",
     "The verification of the created ZIP archive failed with error %d."},
    {413, "ZIP archiv byl úspěšně vytvořen.", "The ZIP archive was created successfully."},
    {414, "Zkontrolovat ZIP archiv s vizualizací", "Verify the ZIP archive of visualization files"},
    {415, "Přepsat již existující soubor?", "Overwrite the existing file?"},
};

std::mutex g_table_mutex;
// The shared table: publish_msg_table replaces it, and msg_table creates it when it is still
// empty.
std::unique_ptr<_msg_table> g_table;

} // namespace

const char* find_message_text(int id, packer_language language)
{
    for (const auto& m : kMessages)
        if (m.id == id)
            return language == packer_language::czech ? m.czech : m.english;
    return nullptr;
}

void publish_msg_table(std::unique_ptr<_msg_table> table)
{
    std::lock_guard lock(g_table_mutex);
    g_table = std::move(table);
}

const _msg_table& msg_table()
{
    std::lock_guard lock(g_table_mutex);
    // The table is built on first use, with the texts of the language current at that moment.
    if (!g_table)
        g_table = std::make_unique<_msg_table>();
    return *g_table;
}

const std::string& msg(int id) { return msg_table().text(id); }

} // namespace qv::packer

std::string MsgLoad(int id)
{
    const char* text = qv::packer::find_message_text(id, qv::packer::current_language());
    if (!text) {
        qv::trace_message(("Unknown resource string id : " + std::to_string(id) + "\n").c_str());
        QV_ASSERT(text != nullptr);
        return "???";
    }
    return text;
}

_msg_table::_msg_table()
{
    for (int i = 0; i < qv::packer::kMessageCount; ++i)
        texts[static_cast<std::size_t>(i)] = MsgLoad(qv::packer::kFirstMessageId + i);
}

const std::string& _msg_table::text(int id) const
{
    static const std::string unknown = "???";
    if (!QV_ASSERT(id >= qv::packer::kFirstMessageId && id <= qv::packer::kLastMessageId))
        return unknown;
    return texts[static_cast<std::size_t>(id - qv::packer::kFirstMessageId)];
}
