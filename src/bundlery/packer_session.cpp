/*
 * Runs one packer session. With /verif, start only verifies an archive. Otherwise it asks for the
 * export's index.efl, walks the export folder, reads and checks the pages, and fills the page
 * lines. export_zip then packs the checked pages into a chosen zip and verifies it; verify_zip
 * checks an existing archive. The export folder, pages_ and page_items_ are kept between steps, so
 * export_zip needs items from a start that returned listed.
 */
#include "bundlery/packer_session.h"

#include <charconv>
#include <cstdint>
#include <list>
#include <map>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/system/error_code.hpp>

#include "arkhive/expstrings.h"
#include "arkhive/zip_archive.h"
#include "bundlery/dialog_texts.h"
#include "bundlery/file_kinds.h"
#include "bundlery/msg_table.h"
#include "bundlery/pack_list.h"
#include "bundlery/page_checks.h"
#include "bundlery/page_reading.h"
#include "bundlery/text_compare.h"
#include "bundlery/verify_export_zip.h"
#include "foundation/encoding.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"

namespace fs = boost::filesystem;

namespace qv::packer {
namespace {

void show_error(const std::string& text)
{
    // Errors carry the packer's caption. Warnings use message 409 as their caption and have Yes/No
    // buttons.
    user_messages().show(text, kPackerCaption, MessageButtons::Ok, MessageIcon::Error);
}

bool ask_warning(const std::string& text)
{
    return user_messages().show(text, msg(409), MessageButtons::YesNo, MessageIcon::Warning) == MessageAnswer::Yes;
}

// A size in MB as exactly as a double holds it; message 408 rounds it itself.
std::string megabytes_text(std::uint64_t bytes)
{
    char buffer[32];
    // Divides by 10^6, so 4194305 bytes gives "4.194305".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(bytes) / 1000000.0);
    return std::string(buffer, result.ptr);
}

bool is_existing_folder(const std::string& path)
{
    boost::system::error_code ec;
    // An error from is_directory counts as not being a folder.
    return !path.empty() && fs::is_directory(fs::path(path), ec) && !ec;
}

// The list path as shown in the page list: relative to the export folder,
// without ".efl".
std::string shown_page_path(const std::string& list_path, const std::string& export_folder)
{
    std::string shown = list_path;
    // The prefix is cut only when the export folder is followed by "/", so "/exp2/a.efl" is not
    // shortened against "/exp".
    if (list_path.size() > export_folder.size() + 1 && list_path.compare(0, export_folder.size(), export_folder) == 0
        && list_path[export_folder.size()] == '/')
        shown = list_path.substr(export_folder.size() + 1);
    // The last four characters are dropped unconditionally, taken to be ".efl". For example,
    // "/exp/sub/p.efl" with the folder "/exp" shows "sub/p".
    if (shown.size() >= 4)
        shown.resize(shown.size() - 4);
    return shown;
}

} // namespace

packer_session::packer_session(command_line options) : options_(std::move(options)) {}

start_result packer_session::start(std::vector<page_line>& lines)
{
    lines.clear();
    if (options_.verif) {
        // Mode 1 shows the result in a message box. The result is kept in start_verification_, and
        // the dialog closes either way.
        start_verification_ = verify_zip(1, options_.path.empty() ? nullptr : &options_.path);
        return start_result::close;
    }
    if (choose_index_list() == index_choice::cancelled)
        return options_.dbg ? start_result::stay_open : start_result::close;
    return scan_and_check(lines);
}

packer_session::index_choice packer_session::choose_index_list()
{
    FileChoice choice;
    choice.caption = msg(400) + "index.efl" + msg(401);
    // A folder given on the command line is used only when it exists; otherwise the dialog starts
    // at the bare file name.
    choice.start = is_existing_folder(options_.path) ? options_.path + "/index.efl" : std::string("index.efl");
    choice.filter = file_dialog_text(current_language()).index_filter;
    choice.for_saving = false;
    while (true) {
        auto chosen = user_messages().choose_file(choice);
        if (!chosen)
            return index_choice::cancelled;
        // Any other name is ignored silently and the dialog is shown again, until index.efl (in
        // any letter case) is chosen or the dialog is cancelled.
        if (!icase_equal(last_component(*chosen), "index.efl"))
            continue;
        // index.efl is read only up to the size limit of every other page list.
        auto size = regular_file_size(*chosen);
        std::list<std::string> strings;
        // A list that is too small, too large, unreadable or unparsable shows message 402, and the
        // dialog asks again.
        if (!size || *size < kSmallestPageList || *size > kLargestPageList
            || !expstrings::FromFile(strings, utf8_to_wide(*chosen).c_str())) {
            show_error(msg(402));
            continue;
        }
        boost::system::error_code ec;
        fs::path absolute = fs::absolute(fs::path(*chosen), ec);
        if (ec)
            absolute = fs::path(*chosen);
        // The export folder is stored in generic "/" form, which the later prefix comparisons
        // against list paths rely on.
        export_folder_ = absolute.lexically_normal().parent_path().generic_string();
        return index_choice::chosen;
    }
}

start_result packer_session::scan_and_check(std::vector<page_line>& lines)
{
    _scan_job job;
    job.dir = export_folder_;
    // Any non-zero result of the walk ends the session with message 403.
    if (run_folder_walk(job, scan_budget, walker) != 0) {
        show_error(msg(403));
        return start_result::close;
    }

    // Clearing both lets a repeated scan start from empty results.
    pages_.clear();
    left_out_.clear();
    read_pages(export_folder_, job.files, pages_, left_out_);

    auto index_page = find_index_page(pages_, export_folder_);
    if (index_page == pages_.end()) {
        show_error(msg(405));
        return start_result::close;
    }
    // check_pages fills this when the index page fails; its text is shown only in debug mode.
    page_fault index_fault{page_fault_kind::list_empty, {}};
    if (check_pages(pages_, index_page, left_out_, &index_fault) == check_outcome::index_bad) {
        std::string text = msg(404);
        if (options_.dbg)
            text += "\n\n" + describe_page_fault(index_fault, current_language());
        show_error(text);
        return start_result::close;
    }
    fill_lines(lines);
    return start_result::listed;
}

void packer_session::fill_lines(std::vector<page_line>& lines)
{
    // Kept pages with their totals, and in debug mode the left-out pages with
    // their reasons, all in the order of their list paths.
    std::multimap<std::string, page_line> ordered;
    const auto index_page = find_index_page(pages_, export_folder_);
    for (auto it = pages_.begin(); it != pages_.end(); ++it) {
        // Each item is shared and kept in page_items_, so the raw pointer in its line lives as
        // long as the session. Its position is an iterator into pages_.
        auto item = std::make_shared<_page_item>();
        item->position = it;
        item->total = it->second.total;
        item->export_folder = &export_folder_;
        page_items_.push_back(item);
        page_line line;
        line.text = " " + shown_page_path(it->first, export_folder_) + " [" + std::to_string(item->total) + " B]";
        line.checked = true;
        // The index page is always packed: it starts checked and cannot be unchecked.
        line.enabled = it != index_page;
        line.item = item.get();
        // A multimap keeps both lines when two share a list path, such as a kept page and a
        // left-out page.
        ordered.emplace(it->first, std::move(line));
    }
    if (options_.dbg) {
        for (const left_out_page& page : left_out_) {
            page_line line;
            line.text = " " + shown_page_path(page.list_path, export_folder_) + ": "
                + describe_page_fault(page.fault, current_language());
            line.checked = false;
            // Left-out pages are listed for information only: they are unchecked, disabled and
            // have no item.
            line.enabled = false;
            ordered.emplace(page.list_path, std::move(line));
        }
    }
    for (auto& [path, line] : ordered)
        lines.push_back(std::move(line));
}

export_result packer_session::export_zip(const std::vector<const _page_item*>& checked)
{
    pack_list list;
    const pack_failure failure = build_pack_list(list, checked);
    if (failure.error == pack_error::relative_path) {
        show_error(format_text("%s\n\n", {failure.path}) + msg(406) + format_text("\n%S.", {failure.export_folder}));
        return export_result::failed;
    }
    if (failure.error == pack_error::file_size) {
        show_error(format_text("%S\n\n", {failure.path}) + msg(407));
        return export_result::failed;
    }
    // The warning is asked when the total exceeds 4 MiB or any page exceeds 2 MiB; answering No
    // cancels the export.
    if (needs_size_warning(list)) {
        if (!ask_warning(format_text(msg(408), {megabytes_text(list.grand_total)})))
            return export_result::cancelled;
    }

    FileChoice choice;
    choice.caption = msg(410);
    choice.filter = kZipFilter;
    choice.for_saving = true;
    choice.ending = "zip";
    auto chosen = choose_file(choice);
    // An empty name counts as a cancelled choice.
    if (!chosen || chosen->empty())
        return export_result::cancelled;
    const std::string& path = *chosen;
    boost::system::error_code ec;
    // The overwrite question is asked here because the save dialog's own question is turned off.
    // An error from exists counts as no file.
    if (fs::exists(fs::path(path), ec) && !ask_warning(msg(415)))
        return export_result::cancelled;

    std::string reason;
    const int code = zip_create(path.c_str(), list.items, 0, reason);
    if (code != 0) {
        // The system's reason, where it gave one, after the code.
        show_error(format_text("%s\n\n" + msg(411), {path, std::to_string(code)}) +
                   (reason.empty() ? std::string() : "\n" + reason));
        return export_result::failed;
    }
    verify_locale_init();
    std::uint64_t total = 0;
    // The new archive is read back and verified; a non-zero result shows message 412 with that
    // code.
    const int verified = verify_export_zip(path.c_str(), &total);
    if (verified != 0) {
        show_error(format_text("%s\n\n" + msg(412), {path, std::to_string(verified)}));
        return export_result::failed;
    }
    user_messages().show(msg(413), kPackerCaption, MessageButtons::Ok, MessageIcon::Information);
    return export_result::written;
}

verify_zip_result packer_session::verify_zip(int mode, const std::string* path)
{
    verify_zip_result result;
    std::string name;
    if (path) {
        name = *path;
    } else {
        FileChoice choice;
        choice.caption = msg(414);
        choice.filter = kZipFilter;
        choice.for_saving = false;
        auto chosen = user_messages().choose_file(choice);
        if (!chosen) {
            result.cancelled = true;
            return result;
        }
        name = *chosen;
    }
    // A name without the ".zip" ending, in any letter case, is never opened, and the result stays
    // not valid.
    if (name.size() >= 4 && icase_ends_with(name, ".zip")) {
        verify_locale_init();
        result.code = verify_export_zip(name.c_str(), &result.total);
        result.valid = result.code == 0;
    }
    // Only mode 1 adds the "Verify: " prefix and shows a box. Other modes just return the text,
    // such as "OK (size 1234).".
    result.text = mode == 1 ? "Verify: " : "";
    result.text += result.valid ? "OK (size " + std::to_string(result.total) + ")."
                                : "Error " + std::to_string(result.code) + ".";
    if (mode == 1)
        user_messages().show(result.text, kPackerCaption, MessageButtons::Ok,
                             result.valid ? MessageIcon::Question : MessageIcon::Error);
    return result;
}

} // namespace qv::packer
