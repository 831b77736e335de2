/*
 * Registers the files an export copies and keeps the process-wide maker of element generators.
 * AddFile deduplicates paths and returns indexes that GetTargetPath turns into export-relative
 * names. The maker lives in a function-local static that the setter and the scoped guard replace.
 */
#include "page/element_exporter.h"

#include "foundation/debug_assert.h"
#include "foundation/paths.h"

#include <boost/filesystem.hpp>

#include <utility>

namespace qv {

int ExportFileRegistry::AddFile(const std::string& path, const std::string& targetFolder)
{
    boost::system::error_code error;
    // The error_code overload of exists does not throw. A path whose check fails counts as
    // missing, giving -1.
    if (path.empty() || !boost::filesystem::exists(path, error))
        return -1;
    // The search is linear and compares paths with IsSamePath. The first registration keeps its
    // target folder.
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (IsSamePath(m_files[i].first, path))
            return static_cast<int>(i);
    }
    m_files.emplace_back(path, targetFolder);
    return static_cast<int>(m_files.size()) - 1;
}

int ExportFileRegistry::AddProgramFile(const std::string& name, const std::string& targetFolder)
{
    return AddFile(program_file_path(name), targetFolder);
}

std::string ExportFileRegistry::GetTargetPath(int index) const
{
    if (!QV_ASSERT(index >= 0 && static_cast<std::size_t>(index) < m_files.size()))
        return {};
    const auto& [path, folder] = m_files[static_cast<std::size_t>(index)];
    const std::string name = GetPathPart(path, path_part_filename);
    if (folder.empty())
        return name;
    // A separator is added only when the folder lacks one: "img" or "img/" with "a.png" both give
    // "img/a.png".
    return folder.back() == '/' || folder.back() == '\\' ? folder + name : folder + "/" + name;
}

std::string program_file_path(const std::string& name)
{
    std::string folder;
    // The bare name is then checked by AddFile relative to the current directory.
    if (!GetModuleFolder(folder))
        return name;
    return folder + "/" + name;
}

namespace {

ElementExporterMaker& installed_maker()
{
    static ElementExporterMaker maker;
    return maker;
}

} // namespace

void set_element_exporter_maker(ElementExporterMaker maker)
{
    installed_maker() = std::move(maker);
}

bool has_element_exporter_maker()
{
    return static_cast<bool>(installed_maker());
}

ElementExporterMaker element_exporter_maker()
{
    return installed_maker();
}

std::unique_ptr<ElementExporter> make_element_exporter(CUMLEntityContainer* page)
{
    const ElementExporterMaker& maker = installed_maker();
    // A null result makes the page fall back to its own plain registry.
    if (!maker)
        return nullptr;
    return maker(page);
}

ScopedElementExporterMaker::ScopedElementExporterMaker(ElementExporterMaker maker)
    : previous_(std::move(installed_maker()))
{
    installed_maker() = std::move(maker);
}

ScopedElementExporterMaker::~ScopedElementExporterMaker()
{
    // Guards nested in scopes restore in reverse order, so the outermost maker returns last.
    installed_maker() = std::move(previous_);
}

} // namespace qv
