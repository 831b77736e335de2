#pragma once
// What the packer does, without a window: the start (the choice of index.efl,
// the scan and the page checks, or with "/verif" the archive check), Export
// ZIP and Verify ZIP. Every message and question goes through
// qv::user_messages(), so the dialog stays a thin layer and tests script it.

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bundlery/command_line.h"
#include "bundlery/page_map.h"
#include "bundlery/scan_job.h"

namespace qv::packer {

// Caption of the packer's message boxes.
inline constexpr const char* kPackerCaption = "Bundlery";
// The file filter of the archive choices.
inline constexpr const char* kZipFilter = "*.zip (*.zip *.ZIP)";

// One line of the page list.
struct page_line {
    std::string text;
    bool checked = true;
    bool enabled = true;              // the index page's line cannot be changed
    const _page_item* item = nullptr; // null for a left-out page shown in debug mode
};

enum class start_result {
    listed,    // the page list is filled
    stay_open, // debug mode, the choice of index.efl cancelled: an empty list
    close,     // the dialog closes (after "/verif", a failure or a cancel)
};

enum class export_result { written, cancelled, failed };

struct verify_zip_result {
    bool valid = false;
    bool cancelled = false; // no archive was chosen; nothing shown
    int code = -99;
    std::uint64_t total = std::numeric_limits<std::uint64_t>::max();
    std::string text;       // "OK (size N)." or "Error N.", after "Verify: " in mode 1
};

class packer_session {
public:
    explicit packer_session(command_line options);
    packer_session(const packer_session&) = delete;
    packer_session& operator=(const packer_session&) = delete;

    // The work of the dialog's first showing; fills lines when the pages are listed.
    start_result start(std::vector<page_line>& lines);

    // Export ZIP over the items of the checked lines, in list order.
    export_result export_zip(const std::vector<const _page_item*>& checked);

    // Verify ZIP: mode 1 shows the result in a message box, mode 2 and mode 0
    // leave the text to the caller. Without a path the user chooses the archive.
    verify_zip_result verify_zip(int mode, const std::string* path);

    const command_line& options() const { return options_; }
    const std::string& export_folder() const { return export_folder_; }
    const page_map& pages() const { return pages_; }
    const std::vector<left_out_page>& left_out() const { return left_out_; }
    // The result of the archive check of a "/verif" start.
    const std::optional<verify_zip_result>& start_verification() const { return start_verification_; }

    // Time budget of the folder walk and the walk itself (tests replace them).
    std::chrono::milliseconds scan_budget = kScanBudget;
    folder_walker walker = library_folder_walker();

private:
    enum class index_choice { chosen, cancelled };
    index_choice choose_index_list();
    start_result scan_and_check(std::vector<page_line>& lines);
    void fill_lines(std::vector<page_line>& lines);

    command_line options_;
    std::string export_folder_;
    page_map pages_;
    std::vector<left_out_page> left_out_;
    std::vector<std::shared_ptr<_page_item>> page_items_; // keeps every line's item alive
    std::optional<verify_zip_result> start_verification_;
};

} // namespace qv::packer
