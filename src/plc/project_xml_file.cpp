/*
 * Loads a project descriptor with pugixml and turns a failed load into a message that names the
 * file and the fault. load_project_xml reads the bytes and parses them from memory. On failure it
 * maps the status to a text key through fault_key. For faults that lie inside the text, it
 * rebuilds the UTF-8 text the parser worked on, so that text_place can turn the parser's byte
 * offset into a line and column.
 */
#include "plc/project_xml_file.h"

#include "foundation/encoding.h"
#include "plc/plain_file_lines.h"
#include "plc/plc_file_texts.h"

namespace {

// Maps a parse status to a key of plc_file_text; statuses without a key of their own, status_ok
// included, fall through to the generic key.
const char* fault_key(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_file_not_found:
    case pugi::status_io_error: return "cannot_be_read";
    case pugi::status_out_of_memory: return "xml_out_of_memory";
    case pugi::status_unrecognized_tag: return "xml_unknown_tag";
    case pugi::status_bad_pi: return "xml_bad_declaration";
    case pugi::status_bad_comment: return "xml_bad_comment";
    case pugi::status_bad_cdata: return "xml_bad_cdata";
    case pugi::status_bad_doctype: return "xml_bad_doctype";
    case pugi::status_bad_pcdata: return "xml_bad_text";
    case pugi::status_bad_start_element: return "xml_bad_start_tag";
    case pugi::status_bad_attribute: return "xml_bad_attribute";
    case pugi::status_bad_end_element: return "xml_bad_end_tag";
    case pugi::status_end_element_mismatch: return "xml_end_tag_mismatch";
    case pugi::status_no_document_element: return "xml_no_element";
    case pugi::status_ok:
    case pugi::status_internal_error:
    case pugi::status_append_invalid_root: break;
    }
    return "xml_reader_failed";
}

// Whether the status is a fault at a place in the text.
bool has_place(pugi::xml_parse_status status)
{
    // In pugixml's status order, the statuses from status_unrecognized_tag to
    // status_end_element_mismatch are the syntax faults whose offset points into the text;
    // status_no_document_element and the file and memory faults lie outside the range and get a
    // message without a place.
    return status >= pugi::status_unrecognized_tag && status <= pugi::status_end_element_mismatch;
}

// The text the reader parsed: the file as UTF-8. The reader converts a file
// of another encoding whole (a byte-order mark included) and counts its
// offsets in the converted text; false for an encoding not converted here.
bool parsed_text(const std::string& bytes, pugi::xml_encoding encoding, std::string& text)
{
    const char* from = nullptr;
    switch (encoding) {
    case pugi::encoding_utf8: text = bytes; return true;
    case pugi::encoding_utf16_le: from = "UTF-16LE"; break;
    case pugi::encoding_utf16_be: from = "UTF-16BE"; break;
    case pugi::encoding_utf32_le: from = "UTF-32LE"; break;
    case pugi::encoding_utf32_be: from = "UTF-32BE"; break;
    case pugi::encoding_latin1: from = "ISO-8859-1"; break;
    // Any other detected encoding gives false, and the caller then reports the fault without line
    // and column.
    default: return false;
    }
    return qv::convert_code_page(bytes, from, qv::utf8_code_page, text);
}

} // namespace

std::string xml_fault_text(pugi::xml_parse_status status) { return plc_file_text(fault_key(status)); }

TextPlace text_place(std::string_view text, std::size_t offset)
{
    TextPlace place;
    std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    offset = std::min(offset, text.size());
    for (; at < offset; ++at) {
        const char c = text[at];
        if (c == '\n' || (c == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))) {
            ++place.line;
            place.column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++place.column;
        }
    }
    return place;
}

bool load_project_xml(pugi::xml_document& doc, const std::string& path, std::string& error)
{
    std::string bytes;
    // An unreadable file leaves doc empty and error as the file reader set it.
    if (!plc_files::read_text_file(path, bytes, error)) {
        doc.reset();
        return false;
    }
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (parsed)
        return true;
    std::string text;
    // A place needs a non-negative offset and the text in the encoding the offset counts in; when
    // either is missing, the message names only the file and the fault.
    if (has_place(parsed.status) && parsed.offset >= 0 && parsed_text(bytes, parsed.encoding, text)) {
        const TextPlace place = text_place(text, static_cast<std::size_t>(parsed.offset));
        error = path + ": " +
                plc_file_text("at_line_column", {std::to_string(place.line), std::to_string(place.column),
                                                 xml_fault_text(parsed.status)});
    } else {
        error = path + ": " + xml_fault_text(parsed.status);
    }
    return false;
}
