#pragma once
// The check that an archive is exactly one complete export: one top-level
// index.efl, every page list readable, every listed file present, no other
// files than a small allowance of page texts, scripts, style sheets and page
// project files, and every file within the limits of its kind.

#include <cstdint>

// Codes of verify_export_zip.
enum : int {
    verify_ok = 0,
    verify_list_unreadable = -15, // a page list cannot be extracted or read, lists nothing or a name outside the export
    verify_index_count = -16,     // not exactly one entry named index.efl at the top
    verify_extra_file = -17,      // a list of a wrong size, a file that may not be there, a name outside the export
                                  // or an entry without a name
    verify_file_kind = -18,       // a required file of unknown kind, a size outside its kind's limits, a bad picture
    verify_too_many = -19,        // too many extra page texts, scripts or style sheets, or a required file missing
    verify_not_zip_name = -99,    // (the verify command only) the name does not end in ".zip"
};

// 0 when the archive is valid, else a code above or the archive listing's
// code (-1 to -3). *total receives the summed size of the checked entries.
int verify_export_zip(const char* zip_path, std::uint64_t* total);

// Builds the locale of the comparisons without regard to letter case; called
// once per process before the first check (later calls do nothing).
void verify_locale_init();
