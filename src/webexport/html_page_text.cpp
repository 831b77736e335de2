/*
 * Builds the exported HTML page text. build_html_page checks the background picture, takes the PLC
 * address from the connection mode and prints the element tree from the records through a
 * my_xml_writer. It then writes the head and body around that tree. A failing step returns at once
 * with only failureText set. html_escape, html_onload_value and html_extra_head_lines supply the
 * escaped pieces, and html_page_file_bytes turns the finished text into the bytes of the page
 * file.
 */
#include "webexport/html_page_text.h"

#include "foundation/paths.h"
#include "foundation/qt/load_image.h"
#include "page/uml_entity_container.h"
#include "webexport/html_element_records.h"
#include "webexport/html_elements.h"
#include "webexport/my_xml_writer.h"

#include <pugixml.hpp>

#include <cctype>
#include <memory>
#include <vector>

namespace {

// Language text ids returned in HtmlPageResult::failureText, one for each step of build_html_page
// that can fail.
constexpr int kPictureText = 22144;
constexpr int kConnectionText = 22145;
constexpr int kExtraFileText = 22146;
constexpr int kNotExportedText = 22140;

// Compares the last end.size() characters without case, going through unsigned char so bytes above
// 127 stay valid for tolower; e.g. "Main.CSS" ends with ".css".
bool ends_with_nocase(std::string_view text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) !=
            std::tolower(static_cast<unsigned char>(end[i])))
            return false;
    }
    return true;
}

// A text inside a quoted CSS url('...').
std::string css_quoted(std::string_view text)
{
    // Puts a backslash before each backslash and single quote so the name stays inside the url
    // quotes; a'b becomes a\'b.
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '\'')
            out += '\\';
        out += c;
    }
    return out;
}

// Strips bytes up to 32 (controls and space) from both ends; an all-blank text gives an empty
// string.
std::string trim_controls(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return std::string(text.substr(begin, end - begin));
}

} // namespace

namespace qv {

// Each of the five characters becomes an entity; every other byte, UTF-8 sequences included,
// passes unchanged, so the result is never shorter than the input.
std::string html_escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// 'pass' is written only when the page's password is enabled, 'xyc' always, 'dto' only when above
// 0; e.g. password off, xyc 1, dto 0 gives KvIni({'xyc':1}).
std::string html_onload_value(const CUMLEntityContainer& page)
{
    const HTMLPAGEOPTIONS& options = page.GetHtmlPageOptions();
    std::string joined;
    if (page.GetPasswordEnabled() != 0)
        joined += "'pass':" + std::to_string(static_cast<unsigned>(page.GetPassword())) + ",";
    joined += "'xyc':" + std::to_string(options.xyc);
    if (options.dto > 0)
        joined += ",'dto':" + std::to_string(options.dto);
    return "KvIni({" + joined + "})";
}

// Items are separated by semicolons and trimmed, and each becomes a stylesheet or script line in
// list order; items of at most one character, such as the empty ones from ";;" or a trailing ";",
// are skipped.
bool html_extra_head_lines(const std::string& extraFiles, std::string& lines)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t semicolon = extraFiles.find(';', start);
        const std::string item =
            trim_controls(std::string_view(extraFiles).substr(start, semicolon == std::string::npos
                                                                         ? std::string::npos
                                                                         : semicolon - start));
        if (item.size() > 1) {
            // The size tests require a name before the extension, so ".css" or ".js" alone matches
            // neither and makes the function return false.
            if (item.size() > 4 && ends_with_nocase(item, ".css"))
                lines += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + html_escape(item) + "\">\n";
            else if (item.size() > 3 && ends_with_nocase(item, ".js"))
                lines += "<script type=\"text/javascript\" src=\"" + html_escape(item) + "\"></script>\n";
            else
                return false;
        }
        // The last item has no semicolon after it; e.g. "a.css;b.js" gives two lines and true.
        if (semicolon == std::string::npos)
            return true;
        start = semicolon + 1;
    }
}

HtmlPageResult build_html_page(const CUMLEntityContainer& page, HtmlElementRecords& records, Size pageSize)
{
    HtmlPageResult result;
    // Background.
    std::string picturePart;
    int pictureWidth = 0;
    int pictureHeight = 0;
    const std::string background = page.GetBackgroundImage();
    // Without a background picture, its width and height stay 0 and no url part is added.
    if (!background.empty()) {
        const QImage picture = load_image_file(background);
        // A picture that cannot be loaded stops the build before the address and elements are
        // looked at.
        if (picture.isNull()) {
            result.failureText = kPictureText;
            return result;
        }
        pictureWidth = picture.width();
        pictureHeight = picture.height();
        // Only the file name, not its folder, goes into the url, quoted for CSS first and escaped
        // for the style attribute second.
        if (pictureWidth > 0)
            picturePart = " url('" + html_escape(css_quoted(GetPathPart(background, path_part_filename))) +
                          "') no-repeat";
    }
    const std::string bodyStyle = " style=\"background:" + htmlvis_color(page.GetPageColor()) + picturePart + "\"";
    // Address.
    std::string address;
    // Modes 1 and 3 address the PLC as localhost and mode 2 uses the page's IP address; any other
    // mode fails with the connection text.
    switch (page.GetConnectionMode()) {
    case 1:
    case 3: address = "localhost"; break;
    case 2: address = page.GetIpAddress(); break;
    default: result.failureText = kConnectionText; return result;
    }
    // Elements.
    pugi::xml_document document;
    // Any non-zero result from adding the records' elements fails the build with the not-exported
    // text.
    if (htmlvis_add_elements(document, records.First(), records.Count()) != 0) {
        result.failureText = kNotExportedText;
        return result;
    }
    // The writer holds a buffer of kLimit + 1 bytes, so it lives on the heap.
    auto writer = std::make_unique<my_xml_writer>();
    // The tree is printed into the writer; only a result of 1 counts as success.
    if (htmlvis_unclose_void_elements(*writer, document) != 1) {
        result.failureText = kNotExportedText;
        return result;
    }
    const std::string onload = html_onload_value(page);
    // RmAds is called after the body only when removeAds is above 0.
    const std::string closing =
        page.GetHtmlPageOptions().removeAds > 0 ? "<script type=\"text/javascript\">RmAds()</script>\n" : "";
    std::string extraLines;
    // An extra file that is neither .css nor .js fails the build, and the lines gathered so far
    // are dropped with the result.
    if (!html_extra_head_lines(page.GetHtmlPageOptions().extraFiles, extraLines)) {
        result.failureText = kExtraFileText;
        return result;
    }
    const std::string title = page.GetAppTitle();
    // An empty title gives no title line at all.
    const std::string titleText = title.empty() ? std::string() : "<title>" + html_escape(title) + "</title>\n";

    // The text is written only after every check has passed, so a failure result always has an
    // empty text.
    std::string& out = result.text;
    out += "<!DOCTYPE html>\n";
    out += "<html>\n";
    out += "<head>\n";
    out += titleText + "<meta charset=\"UTF-8\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n";
    out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"viz.css\">\n";
    out += "<script type=\"text/javascript\" src=\"viz.js?v=2\"></script>\n";
    out += extraLines + "</head>\n";
    // xp holds seven fields separated by ';': refresh, page width, page height, picture width,
    // picture height, address:port and show-IP mode; e.g. refresh 500, an 800x600 page, no
    // picture, localhost, port 80 and mode 0 give "500;800;600;0;0;localhost:80;0".
    out += "<body xp=\"" + std::to_string(static_cast<unsigned>(page.GetRefresh())) + ";" +
           std::to_string(pageSize.cx) + ";" + std::to_string(pageSize.cy) + ";" + std::to_string(pictureWidth) + ";" +
           std::to_string(pictureHeight) + ";" + html_escape(address) + ":" + html_escape(page.GetIpPort()) + ";" +
           std::to_string(static_cast<unsigned>(page.GetShowIpMode())) + "\" onload=\"" + onload + "\"" + bodyStyle +
           ">\n";
    // writer->text() holds the printed elements, at most kLimit bytes of them.
    out += std::string(writer->text()) + "</body>\n";
    out += closing +
           "<noscript><div style=\"position:fixed;left:40%;top:60%\">Prohlížeč neumožnil spuštění "
           "JavaScriptu!</div></noscript>\n";
    out += "</html>\n";
    return result;
}

// Puts the UTF-8 byte-order mark first and a CR before each LF, and reserves room for about one
// line break per 16 characters; e.g. "a\nb" gives the mark, a, CR, LF, b.
std::string html_page_file_bytes(std::string_view text)
{
    std::string out = "\xEF\xBB\xBF";
    out.reserve(text.size() + text.size() / 16 + 3);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace qv
