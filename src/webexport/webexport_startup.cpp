#include "webexport/webexport_startup.h"

#include "page/element_exporter.h"
#include "webexport/export_file_registry.h"

#include <memory>

namespace {

// The page's generator: its files go to the program-wide registry. The
// elements' applet parameters are not generated here: every element checks
// clean, as without a generator.
class RegistryElementExporter : public qv::ElementExporter {
public:
    int AddFile(const std::string& path, const std::string& targetFolder) override
    {
        return CJAVAgenerator::AddFile(path, targetFolder);
    }
    int AddProgramFile(const std::string& name, const std::string& targetFolder) override
    {
        return CJAVAgenerator::AddProgramFile(name, targetFolder);
    }
    std::string GetTargetPath(int index) const override { return CJAVAgenerator::GetTargetPath(index); }
    void GenerateElement(const std::string& /*elementKind*/, CUMLEntity* /*element*/, CExportData* /*out*/) override {}
};

} // namespace

namespace qv {

void install_web_export(const std::string& programFolder)
{
    CJAVAgenerator::SetProgramFolder(programFolder);
    set_element_exporter_maker(
        [](CUMLEntityContainer* /*page*/) -> std::unique_ptr<ElementExporter> {
            return std::make_unique<RegistryElementExporter>();
        });
}

bool web_export_installed()
{
    return has_element_exporter_maker();
}

} // namespace qv
