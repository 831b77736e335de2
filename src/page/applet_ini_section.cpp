// The page's section of the applet settings: the page-wide settings followed
// by the parameter text of each element, with the page's check messages
// rebuilt on the way.

#include "page/uml_entity_container.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/single_line_text.h"
#include "page/applet_color_params.h"
#include "page/element_exporter.h"
#include "page/uml_entity.h"
#include "page/uml_line_segment.h"
#include "plc/items/color_item.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// "The background picture %s cannot be found."
constexpr int kPictureNotFoundText = 22164;

// A line "<key> = <value>" followed by an empty line, as the applet's
// settings between the page-wide groups are written. Every value is one line.
void append_setting_group(std::vector<std::string>& out, const std::string& line)
{
    out.push_back(line);
    out.emplace_back();
}

} // namespace

bool CUMLEntityContainer::Export(std::vector<std::string>& out, unsigned format)
{
    if (!QV_ASSERT(format == kExportFormatApplet))
        return false;
    return ExportAppletIni(out);
}

bool CUMLEntityContainer::ExportAppletIni(std::vector<std::string>& out)
{
    // The list holds only what this run reports.
    m_checkMessages.clear();

    out.emplace_back("<!-------------------cast INI----------------------->");
    out.emplace_back();
    out.emplace_back("<!--************spolecna nastaveni****************-->");
    out.push_back("pocet_zon = " + std::to_string(GetSize()));
    out.push_back("refresh = " + std::to_string(m_refresh));
    const qv::Size size = GetVirtualSize();
    out.push_back("kontejner_box = w:" + std::to_string(size.cx) + ";h:" + std::to_string(size.cy) + ";");

    std::unique_ptr<qv::ElementExporter> generator = qv::make_element_exporter(this);
    qv::ExportFileRegistry pageFiles;
    qv::ExportFileRegistry& files = generator != nullptr ? *generator : pageFiles;
    const bool applet = !m_htmlMode;

    // The background picture, or in the applet mode the program's empty picture.
    int picture = -2;
    std::string registered = m_backgroundImage;
    if (m_backgroundImage.empty()) {
        if (applet) {
            registered = qv::program_file_path(kNoPicture);
            picture = files.AddProgramFile(kNoPicture, std::string());
        }
    } else {
        picture = files.AddFile(m_backgroundImage, std::string());
    }
    if (picture == -1) {
        // The message names the file that was looked for: the page's picture,
        // or the program's empty picture when the page has none.
        auto message = std::make_unique<CExportData>();
        message->kind = CExportData::Warning;
        message->message = format_lang_text(kPictureNotFoundText, {registered});
        m_checkMessages.push_back(std::move(message));
        if (applet)
            picture = files.AddProgramFile(kNoPicture, std::string());
    }
    out.push_back("pozadi = " +
                  qv::single_line_text(picture >= 0 ? files.GetTargetPath(picture) : std::string(kNoPicture)));

    COLORITEM pageColor;
    pageColor.back_color = m_pageColor;
    pageColor.fore_color = m_pageColor;
    pageColor.back_set = 1;
    pageColor.fore_set = 0;
    out.push_back("editor_color = " + qv::applet_color_params(pageColor));
    append_setting_group(out, "errormode = " + std::to_string(m_errorMode));
    append_setting_group(out, "appwindowmode = " + std::to_string(m_appWindowMode));
    append_setting_group(out, "apptitulek= " + qv::single_line_text(m_appTitle));
    append_setting_group(out, "showipmode = " + std::to_string(m_showIpMode));

    bool clean = true;
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj == &m_placeholder)
            continue;
        // Link lines have no form in the section; a page may hold them.
        if (dynamic_cast<CUMLLineSegment*>(obj) != nullptr)
            continue;
        auto* element = dynamic_cast<CUMLEntity*>(obj);
        if (element == nullptr || element->GetPackage() != m_currentPackage)
            continue;
        // Class-diagram shapes are no web elements: without an element kind
        // they have no line in the section.
        if (element->GetElementKind().empty())
            continue;
        CExportData record = element->Export(kExportFormatApplet);
        if (record.kind == CExportData::Information) {
            out.push_back(record.text);
            continue;
        }
        m_checkMessages.push_back(std::make_unique<CExportData>(std::move(record)));
        clean = false;
    }

    out.emplace_back();
    out.emplace_back("<!---------------------------------------------->");
    return clean;
}
