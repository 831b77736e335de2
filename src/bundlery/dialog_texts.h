#pragma once
// The fixed texts of the packer's dialogs in both languages: the main dialog
// (102), the about box (100), the about entry (string 101) and the words of
// its file dialogs, which Qt's file dialog would otherwise take from a
// language bundle the packer does not have.

#include "bundlery/packer_language.h"

namespace qv::packer {

struct main_dialog_texts {
    const char* caption;
    const char* pages_label;
    const char* verify_button;
    const char* verify_result; // the result field before any check
    const char* export_button;
};

struct about_dialog_texts {
    const char* caption;
    const char* version_line;
    const char* notice_line;
    const char* ok_button;
};

// The labels of a file dialog, and the names of its two lists, which show
// none; and the file type of the export's index list that the packer asks for.
struct file_dialog_words {
    const char* look_in;
    const char* file_name;
    const char* file_type;
    const char* cancel;
    const char* places;
    const char* listing;
    const char* index_filter;
};

const main_dialog_texts& main_dialog_text(packer_language language);
const about_dialog_texts& about_dialog_text();
// The about entry of the dialog's menu.
const char* about_entry_text(packer_language language);
const file_dialog_words& file_dialog_text(packer_language language);
// The name a screen reader reads a message's text by.
const char* message_area_name(packer_language language);

} // namespace qv::packer
