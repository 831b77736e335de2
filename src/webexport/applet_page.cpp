// The applet generator's page: the HTML lines that embed the applet, whose
// parameter lines follow in the same file, and the applet's jars registered
// for copying.

#include "webexport/applet_generator.h"

#include "foundation/paths.h"
#include "foundation/single_line_text.h"
#include "webexport/html_page_text.h"

const std::vector<std::string>& CJAVAgenerator::AppletFiles()
{
    static const std::vector<std::string> files{"Hobrel.jar", "Hobrel1.jar", "Hobrel2.jar", "Hobrel3.jar"};
    return files;
}

bool CJAVAgenerator::GenerateAppletPage(int width, int height, const std::string& title, const std::string& pagePath,
                                        std::vector<std::string>& lines, const std::string& colour)
{
    // The first jar is the applet's archive; the others are copied and listed.
    const int archive = AddProgramFile(AppletFiles().front(), std::string());
    for (std::size_t i = 1; i < AppletFiles().size(); ++i)
        AddProgramFile(AppletFiles()[i], std::string());
    if (archive < 0)
        return false;
    const std::string archiveName = qv::single_line_text(GetTargetPath(archive));
    const std::string mainIni = qv::single_line_text(GetPathPart(qv::to_stored_path(pagePath), path_part_filename));

    const std::vector<std::string> page{
        "<html>",
        "<head>",
        "<title>" + qv::html_escape(qv::single_line_text(title)) + "</title>",
        "</head>",
        "<body>",
        "<body bgcolor=" + qv::single_line_text(colour) + ">",
        "",
        "<basefont size=-1>",
        "",
        "<center>",
        "",
        "<applet",
        "       code=VirODozo.class",
        "       archive=\"" + archiveName + "\"",
        "       mainINI=\"" + mainIni + "\"",
        "       width=" + std::to_string(width),
        "       height=" + std::to_string(height) + ">",
        "",
        "<param name=\"overlay\" value=\"true\">",
        "<param name=\"bgcolor\" value=\"#ffffff\">",
        "</body>",
        "</html>",
        "",
        "",
    };
    lines.insert(lines.end(), page.begin(), page.end());
    return true;
}
