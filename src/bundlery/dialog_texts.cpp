/*
 * Holds the packer's fixed dialog texts in function-local static tables, one per language, and
 * returns references or pointers into them. Callers may therefore keep them for the life of the
 * process.
 */
#include "bundlery/dialog_texts.h"

namespace qv::packer {

const main_dialog_texts& main_dialog_text(packer_language language)
{
    static const main_dialog_texts czech{
        "Bundlery pro Korvessa.Cloud",
        "Stránky vizualizace [velikost všech souborů stránky]:",
        "Kontrola ZIP:",
        "?",
        "Export ZIP",
    };
    static const main_dialog_texts english{
        "Bundlery for Korvessa.Cloud",
        "Visualization pages to pack [size of files required by the page]:",
        "Verify ZIP:",
        "?",
        "Export ZIP",
    };
    // Any language other than Czech gets the English table; every function below makes the same
    // choice.
    return language == packer_language::czech ? czech : english;
}

const about_dialog_texts& about_dialog_text()
{
    // The about box has a single set of texts, shown unchanged in both languages.
    static const about_dialog_texts texts{
        "INFO",
        "Bundlery, Version 1.0",
        "Copyright (C) KORVESSA",
        "OK",
    };
    return texts;
}

const char* about_entry_text(packer_language language)
{
    // The '&' marks the entry's keyboard mnemonic letter in the menu.
    return language == packer_language::czech ? "&O aplikaci..." : "&About app...";
}

const file_dialog_words& file_dialog_text(packer_language language)
{
    static const file_dialog_words czech{
        "Hledat v:", "Název souboru:", "Typ souborů:", "Storno", "Místa", "Obsah složky",
        "Export Quillvane (index.efl INDEX.EFL)",
    };
    static const file_dialog_words english{
        "Look in:", "File name:", "Files of type:", "Cancel", "Places", "Folder contents",
        "Quillvane export (index.efl INDEX.EFL)",
    };
    return language == packer_language::czech ? czech : english;
}

const char* message_area_name(packer_language language)
{
    return language == packer_language::czech ? "Zpráva" : "Message";
}

} // namespace qv::packer
