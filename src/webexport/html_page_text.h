#pragma once
// The text of the exported HTML page: the fixed page template filled with
// the page's settings (title, extra head lines, refresh, sizes, the PLC
// address, the runtime's start options, the background) and the printed
// element tree. Texts the page settings give are escaped for HTML where they
// are written.

#include "canvas/geometry.h"
#include "page/html_page_options.h"

#include <string>
#include <string_view>

class CUMLEntityContainer;
class my_xml_writer;

namespace qv {

class HtmlElementRecords;

// The result of building the page text: 0 success, else the language text
// id of the failure (22144 picture, 22145 connection, 22146 extra file,
// 22140 elements that cannot be printed).
struct HtmlPageResult {
    int failureText = 0;
    std::string text; // line breaks "\n", UTF-8
};

// Builds the page from the records and the page's settings with the page size given.
HtmlPageResult build_html_page(const CUMLEntityContainer& page, HtmlElementRecords& records, Size pageSize);

// The runtime's start options: "KvIni({...})".
std::string html_onload_value(const CUMLEntityContainer& page);
// The extra head lines of the options' extra files; false (lines partly
// filled) for an item that is neither ".css" nor ".js".
bool html_extra_head_lines(const std::string& extraFiles, std::string& lines);
// The text escaped for HTML text and attribute values (& < > " ').
std::string html_escape(std::string_view text);

// The page text as the page file holds it: a UTF-8 byte-order mark first and
// every line break as CR LF.
std::string html_page_file_bytes(std::string_view text);

} // namespace qv
