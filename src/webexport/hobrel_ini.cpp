/*
 * Builds the applet's connection settings as "key = value" lines from the page and writes them to
 * the connection file in the export folder. hobrel_ini_lines produces the content without writing
 * anything.
 */
#include "webexport/hobrel_ini.h"

#include "foundation/single_line_text.h"
#include "foundation/text_file.h"
#include "page/uml_entity_container.h"

namespace {

std::string setting(const char* key, const std::string& value)
{
    // single_line_text keeps each value on one line; for example, ("port", "502") gives "port =
    // 502".
    return std::string(key) + " = " + qv::single_line_text(value);
}

} // namespace

namespace qv {

std::vector<std::string> hobrel_ini_lines(const CUMLEntityContainer& page)
{
    std::vector<std::string> lines;
    // Modes 1 to 3 add address and port lines, and mode 3 uses the fixed address "local_pc"; any
    // other mode adds none, though the password and log-file lines can still follow.
    switch (page.GetConnectionMode()) {
    case 1:
        lines.push_back(setting("port", page.GetMode1Port()));
        break;
    case 2:
        lines.push_back(setting("ip", page.GetIpAddress()));
        lines.push_back(setting("port", page.GetIpPort()));
        break;
    case 3:
        lines.push_back(setting("ip", "local_pc"));
        lines.push_back(setting("port", page.GetLocalPcPort()));
        break;
    default:
        break;
    }
    if (page.GetPasswordEnabled() != 0)
        lines.push_back(setting("password", std::to_string(page.GetPassword())));
    if (page.GetLogFile() != 0)
        lines.push_back(setting("logfile", std::to_string(page.GetLogFile())));
    return lines;
}

bool write_hobrel_ini(const std::string& exportFolder, const CUMLEntityContainer& page, std::string& path)
{
    // path is set before writing, so the caller also has it for a failure message.
    path = exportFolder.empty() || exportFolder.back() == '/' ? exportFolder + kConnectionFileName
                                                              : exportFolder + "/" + kConnectionFileName;
    CTextFile file(std::string(), "\n");
    std::string name = path;
    return file.WriteLines(name, hobrel_ini_lines(page));
}

} // namespace qv
