#include "webexport/webexport_startup.h"

#include "page/element_exporter.h"
#include "webexport/export_file_registry.h"

#include <memory>

namespace {

// The page's generator: the elements' applet parameters come from the applet
// generator bound to the page, and the page's files go to the program-wide
// registry.
class RegistryElementExporter : public qv::ElementExporter {
public:
    explicit RegistryElementExporter(CUMLEntityContainer* page) : m_generator(page) {}
    int AddFile(const std::string& path, const std::string& targetFolder) override
    {
        return CJAVAgenerator::AddFile(path, targetFolder);
    }
    int AddProgramFile(const std::string& name, const std::string& targetFolder) override
    {
        return CJAVAgenerator::AddProgramFile(name, targetFolder);
    }
    std::string GetTargetPath(int index) const override { return CJAVAgenerator::GetTargetPath(index); }
    void GenerateElement(const std::string& elementKind, CUMLEntity* element, CExportData* out) override
    {
        m_generator.GenerateElement(elementKind, element, out);
    }

private:
    CJAVAgenerator m_generator;
};

} // namespace

namespace qv {

void install_web_export(const std::string& programFolder)
{
    CJAVAgenerator::SetProgramFolder(programFolder);
    set_element_exporter_maker(
        [](CUMLEntityContainer* page) -> std::unique_ptr<ElementExporter> {
            return std::make_unique<RegistryElementExporter>(page);
        });
}

bool web_export_installed()
{
    return has_element_exporter_maker();
}

} // namespace qv
