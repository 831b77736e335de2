#pragma once
// Reading an XML file of the PLC project (the project descriptor). A file that
// cannot be read or parsed is refused with a message in the interface's
// language that names the file, the line and column of the fault, and what
// is wrong there.

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// Parses the file into doc; false with the message when it cannot.
bool load_project_xml(pugi::xml_document& doc, const std::string& path, std::string& error);

// What a failed parse found, in the interface's language.
std::string xml_fault_text(pugi::xml_parse_status status);

// The place of a byte offset in UTF-8 text, both counted from 1: lines end at
// LF, CR LF or CR; a column counts characters, and a byte-order mark takes none.
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};
TextPlace text_place(std::string_view text, std::size_t offset);
