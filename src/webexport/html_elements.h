#pragma once
// The element tree of the exported page: one "div" per element record with
// the coded attributes the page runtime (viz.js) reads, and the functions
// that format its colours, escape its texts and print it without the
// self-closing form of void elements.

#include <pugixml.hpp>

#include <cstdint>
#include <string>

struct HTMLELEMITEM;
struct HTMLVARITEM;
class my_xml_writer;

// Appends one "div" per record under the parent, in record order. 0 success
// (also for no records), 2 a record whose kind is not 1 to 15, 3 a node or
// attribute that cannot be added; the nodes added before a failure stay.
int htmlvis_add_elements(pugi::xml_node parent, const HTMLELEMITEM* first, unsigned count);

// The data descriptor of a variable record of the element:
// "%c%02X%04X%02X%02X%08X%c%s" (format character, kind, PLC, byte width,
// 0x80 when writable plus the count or bit, address, conversion, format).
void htmlvis_data_attr(std::string& out, const HTMLVARITEM& var, const HTMLELEMITEM& element);

// "rgba(r,g,b,0)" for a colour with bit 31 set, else "#rrggbb" (lower case).
std::string htmlvis_color(std::uint32_t color);

// Sets the node's "class" attribute to "kv " and the kind text, then appends
// a text child with the element text; false when the attribute is missing or
// the child cannot be added.
bool htmlvis_set_class(pugi::xml_node node, const char* kindText, const char* elementText);

// Every ";" replaced by "%%SEMICO".
std::string htmlvis_escape_semicolon(const std::string& text);

// Prints the document through the writer (tab indent) and rewrites void
// elements ("<br />" -> "<br>"). 1 success (nothing printed gives the empty
// text), 0 failure: more than 65,536 bytes printed, or a void element tag not
// closed by "/>".
int htmlvis_unclose_void_elements(my_xml_writer& writer, const pugi::xml_document& document);
