#pragma once
// Parsing of the HTML subset of formatted texts: bold, italic and underline,
// fonts with face, size and colour, paragraphs with alignment, centred blocks,
// line breaks and links. Nothing is rejected: unknown tags are ignored, a "<"
// without ">" stays text, unknown entities are removed, and malformed values
// leave the setting as it was.

#include "foundation/html_atom.h"
#include "foundation/html_font.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The runs of the text, one per stretch of text with one font, alignment and
// link, in order. A tag that breaks the line adds a run whose text is "\r\n".
// Blanks and line ends inside the text stay part of the runs.
std::vector<CHTMLAtom> html_parse(std::string_view text, const CHTMLFont& base_font,
                                  std::uint16_t default_alignment);

// Replaces "&quot;", "&lt;", "&gt;" and "&amp;" (any case) by their characters
// and removes every other "&name;" (the name may be empty or hold blanks). A
// character produced here is never decoded again.
std::string html_decode_entities(std::string_view text);

// The name/value pairs of a tag's attribute text: name=value, name="value"
// (an unclosed quotation mark gives an empty value) or name= value; names are
// trimmed, single quotation marks are ordinary characters.
std::vector<std::pair<std::string, std::string>> html_read_attributes(std::string_view text);

// A decimal integer with optional sign and blanks (spaces and tabs) around it;
// beyond the 32-bit range it saturates. Anything else, or no digit, gives 0.
int html_read_decimal(std::string_view text);
