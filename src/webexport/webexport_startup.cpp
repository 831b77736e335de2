#include "webexport/webexport_startup.h"

#include "canvas/export_data.h"
#include "foundation/lang_strings.h"
#include "page/element_exporter.h"
#include "page/uml_entity.h"
#include "webexport/export_file_registry.h"

#include <memory>

namespace {

constexpr int kMissingPictureText = 22075;

// The page's generator: its files go to the program-wide registry. The
// pictures of an element's picture list are registered for copying (both
// export modes need them beside the page); a picture that is not there is the
// element's error. The elements' applet parameters are not generated here.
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
    void GenerateElement(const std::string& /*elementKind*/, CUMLEntity* element, CExportData* out) override
    {
        const STRINGVALUEARRAY* pictures = element->GetStringValueArray0();
        if (!pictures->IsValid() || pictures->list_mode != 1)
            return;
        for (const STRINGVALUEARRAY::STATE_ITEM& entry : pictures->entries) {
            if (CJAVAgenerator::AddFile(entry.text, std::string()) >= 0)
                continue;
            out->kind = CExportData::Error;
            out->message = lang_text(kMissingPictureText) + ": " + entry.text;
            out->entity = element;
            out->page_key = "STRINGVALUEARRAY";
            return;
        }
    }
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
