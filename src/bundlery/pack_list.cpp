#include "bundlery/pack_list.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/system/error_code.hpp>

#include "bundlery/file_kinds.h"

namespace qv::packer {
namespace {

// The folder of the page relative to the export folder ("" for the export
// folder itself); nothing when the page folder does not lie inside it.
std::optional<std::string> relative_folder(const std::string& page_folder, const std::string& export_folder)
{
    const auto rel = boost::filesystem::path(page_folder).lexically_normal().lexically_relative(
        boost::filesystem::path(export_folder).lexically_normal());
    std::string text = rel.generic_string();
    if (text.empty())
        return std::nullopt;
    if (text == ".")
        return std::string();
    if (text == ".." || text.rfind("../", 0) == 0)
        return std::nullopt;
    return text;
}

// Adds a file item unless its archive name is in the list already.
bool add_file(pack_list& list, const std::string& path, const std::string& archive_name)
{
    if (list.archive_names.count(archive_name))
        return true;
    boost::system::error_code ec;
    const auto size = boost::filesystem::file_size(boost::filesystem::path(path), ec);
    if (ec)
        return false;
    list.items.emplace_back(false, path.c_str(), archive_name.c_str());
    list.archive_names.insert(archive_name);
    list.grand_total += static_cast<std::uint64_t>(size);
    return true;
}

} // namespace

pack_failure add_page_to_pack_list(pack_list& list, const _page_item& page)
{
    const std::string& list_path = page.position->first;
    const page_entry& entry = page.position->second;
    const std::string& export_folder = *page.export_folder;
    if (page.total > kLargePage)
        list.large_page = true;

    const std::string page_folder(parent_of(list_path));
    const auto rel = relative_folder(page_folder, export_folder);
    if (!rel)
        return {pack_error::relative_path, page_folder, export_folder};

    // An archive name is the path's part below the page folder, behind the
    // page folder's own relative name.
    const std::string prefix = rel->empty() ? std::string() : *rel + "/";
    auto archive_name = [&](const std::string& path) -> std::optional<std::string> {
        if (path.size() <= page_folder.size() + 1 || path.compare(0, page_folder.size(), page_folder) != 0
            || path[page_folder.size()] != '/')
            return std::nullopt;
        return prefix + path.substr(page_folder.size() + 1);
    };

    if (!rel->empty() && !list.dir_names.count(*rel)) {
        list.items.emplace_back(true, page_folder.c_str(), rel->c_str());
        list.dir_names.insert(*rel);
    }
    auto add = [&](const std::string& path) -> pack_failure {
        auto name = archive_name(path);
        if (!name)
            return {pack_error::relative_path, page_folder, export_folder};
        if (!add_file(list, path, *name))
            return {pack_error::file_size, path, {}};
        return {};
    };
    // The list file first, then every file of its set in the set's order.
    if (auto failure = add(list_path); failure.error != pack_error::none)
        return failure;
    for (const std::string& path : entry.files)
        if (auto failure = add(path); failure.error != pack_error::none)
            return failure;
    return {};
}

pack_failure build_pack_list(pack_list& list, const std::vector<const _page_item*>& pages)
{
    for (const _page_item* page : pages) {
        if (!page)
            continue;
        auto failure = add_page_to_pack_list(list, *page);
        if (failure.error != pack_error::none)
            return failure;
    }
    return {};
}

} // namespace qv::packer
