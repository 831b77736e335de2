#pragma once
// The fixed texts of the packer's dialogs in both languages: the main dialog
// (102), the about box (100) and the about entry (string 101).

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

const main_dialog_texts& main_dialog_text(packer_language language);
const about_dialog_texts& about_dialog_text();
// The about entry of the dialog's menu.
const char* about_entry_text(packer_language language);

} // namespace qv::packer
