/*
 * Turns element records into the page's pugixml tree and prints that tree as HTML.
 * htmlvis_add_elements walks the records in order, and add_element appends one "div" per record.
 * Each div gets a position and font attribute "xy", the descriptor attributes of up to five
 * variables, the colour attribute "xc", the kind's class and text with its "xp" attributes, and
 * the script attributes. Any text that goes into a ";"-separated value passes through
 * htmlvis_escape_semicolon. htmlvis_unclose_void_elements prints the finished document and then
 * rewrites self-closing void tags in the writer's own buffer.
 */
#include "webexport/html_elements.h"

#include "plc/items/item_records.h"
#include "plc/items/string_value_array.h"
#include "webexport/html_elem_item.h"
#include "webexport/html_var_item.h"
#include "webexport/my_xml_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// add_element returns these result codes, and htmlvis_add_elements passes them out unchanged; 0
// means success.
constexpr int kAddFailed = 3;
constexpr int kBadKind = 2;

struct KindInfo {
    const char* className;
    const char* fixedText; // null: the element's own text
};

// Indexed by kind minus 1, so the entries must stay in kind order for kinds 1 to 15. add_element
// rejects any other kind before kind_attributes reads this table.
constexpr KindInfo kKinds[] = {
    {"txt", nullptr}, {"vdp", "?"}, {"edt", nullptr}, {"btn", "?"},  {"ref", nullptr},
    {"img", "?"},     {"nlb", "?"}, {"bia", "?"},     {"vba", "?"},  {"sld", "?"},
    {"prg", "?"},     {"sdp", "?"}, {"bpm", "?"},     {"lrtc", "?"}, {"kal", "?"},
};

std::string text_of(const char* text)
{
    // Turns a null text into the empty string, so escaped accepts null pointers from kind data.
    return text != nullptr ? std::string(text) : std::string();
}

std::string escaped(const char* text)
{
    return htmlvis_escape_semicolon(text_of(text));
}

std::string hex(unsigned value, int digits)
{
    char buffer[16];
    // Upper-case hex padded to at least the given digits, never cut: hex(0x1A, 4) gives "001A" and
    // hex(0x123, 2) gives "123".
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

bool set_attr(pugi::xml_node node, const char* name, const std::string& value)
{
    // append_attribute adds an attribute even when one of that name already exists, which is why
    // set_or_append_xp looks for "xp" first.
    pugi::xml_attribute attribute = node.append_attribute(name);
    return attribute && attribute.set_value(value.c_str());
}

bool set_or_append_xp(pugi::xml_node node, const std::string& list)
{
    pugi::xml_attribute xp = node.attribute("xp");
    if (!xp)
        return set_attr(node, "xp", list);
    std::string value = xp.value();
    // Adds a separator only when the old value is non-empty and does not already end in ";".
    // Existing "A;b" plus "x;1" gives "A;b;x;1".
    if (!value.empty() && value.back() != ';')
        value += ';';
    return xp.set_value((value + list).c_str());
}

// "text;value" entries joined with ";"; a value that is not a number leaves
// "text;". Picture lists give the file name of each entry's path, unescaped.
std::string value_list(const STRINGVALUEARRAY& values, bool pictureNames)
{
    std::string out;
    for (int i = 0; i < values.GetSize(); ++i) {
        const STRINGVALUEARRAY::STATE_ITEM* entry = values.GetAt(i);
        if (i > 0)
            out += ';';
        if (pictureNames) {
            const std::string& path = entry->text;
            // Keeps only the part after the last "/" or "\", so "pics\on.png" becomes "on.png",
            // and this part is not escaped.
            const std::size_t slash = path.find_last_of("/\\");
            out += slash == std::string::npos ? path : path.substr(slash + 1);
        } else {
            out += htmlvis_escape_semicolon(entry->text);
        }
        // The ";" after the text is always written. Entries ("On", 1) and ("Off", NaN) give
        // "On;1;Off;".
        out += ';';
        if (!std::isnan(entry->value))
            out += qv::format_g(entry->value);
    }
    return out;
}

// The entry texts joined with ";" (entry i stands for bit i).
std::string bit_texts(const STRINGVALUEARRAY& values)
{
    std::string out;
    for (int i = 0; i < values.GetSize(); ++i) {
        if (i > 0)
            out += ';';
        out += htmlvis_escape_semicolon(values.GetAt(i)->text);
    }
    return out;
}

std::string xc_text(const HTMLELEMITEM& e)
{
    std::string out;
    // Flag bits 0 to 5 select colours[0] to colours[5] under the keys b, f, b1, f1, b2 and f2.
    auto colour = [&](int bit, const char* key, int index) {
        if ((e.colorFlags & (1 << bit)) != 0)
            out += std::string(key) + ":" + htmlvis_color(e.colors[index]) + ";";
    };
    colour(0, "b", 0);
    colour(1, "f", 1);
    // The limit is written when either colour of its pair is flagged. colorFlags 0x05 gives
    // "b:<c0>;v1:<limit1>;b1:<c2>".
    if ((e.colorFlags & 0x0C) != 0) {
        out += "v1:" + qv::format_g(e.limit1) + ";";
        colour(2, "b1", 2);
        colour(3, "f1", 3);
    }
    if ((e.colorFlags & 0x30) != 0) {
        out += "v2:" + qv::format_g(e.limit2) + ";";
        colour(4, "b2", 4);
        colour(5, "f2", 5);
    }
    // Drops the trailing ";". When only bits above 5 are set, the text stays empty.
    if (!out.empty())
        out.pop_back();
    return out;
}

bool kind_attributes(pugi::xml_node node, const HTMLELEMITEM& e)
{
    // The kind must be 1 to 15; add_element checks this first.
    const KindInfo& info = kKinds[e.kind - 1];
    switch (e.kind) {
    // The three text kinds show their own text as the node text. All other kinds fall through to
    // the table's fixed text.
    case kHtmlLabel: {
        const auto* data = static_cast<const HtmlLabelData*>(e.kindData);
        if (!htmlvis_set_class(node, info.className, data != nullptr ? data->text : ""))
            return false;
        // The flags are written as unsigned decimal, and only when they are non-zero.
        if (data != nullptr && data->flags != 0)
            return set_attr(node, "xp", std::to_string(static_cast<unsigned>(data->flags)));
        return true;
    }
    case kHtmlInputBox: {
        const auto* data = static_cast<const HtmlInputBoxData*>(e.kindData);
        return htmlvis_set_class(node, info.className, data != nullptr ? data->text : "");
    }
    case kHtmlLinkButton: {
        const auto* data = static_cast<const HtmlLinkButtonData*>(e.kindData);
        if (!htmlvis_set_class(node, info.className, data != nullptr ? data->caption : ""))
            return false;
        if (data == nullptr)
            return true;
        // Letter 'B', target "p2.html" and empty extra text give "B;p2.html;". Because that ends
        // in ";", appending "x;1" yields "B;p2.html;x;1".
        if (!set_attr(node, "xp",
                      std::string(1, data->letter) + ";" + escaped(data->targetPage) + ";" + escaped(data->extraText)))
            return false;
        return data->values == nullptr || set_or_append_xp(node, value_list(*data->values, false));
    }
    default:
        break;
    }
    if (!htmlvis_set_class(node, info.className, info.fixedText))
        return false;
    switch (e.kind) {
    case kHtmlMonitor:
    case kHtmlProgressBar: {
        // Uses only the first variable slot. "xp" is left out when its prefix and postfix are both
        // empty.
        const HTMLVARITEM* var = e.var[0];
        if (var == nullptr || (var->prefix.empty() && var->postfix.empty()))
            return true;
        return set_attr(node, "xp", htmlvis_escape_semicolon(var->prefix) + ";" + htmlvis_escape_semicolon(var->postfix));
    }
    case kHtmlButton: {
        const auto* data = static_cast<const HtmlButtonData*>(e.kindData);
        if (data == nullptr)
            return true;
        // The off value is added only when toggle is 0. "On", "Off", 1, toggle 0 and off value 0
        // give "On;Off;1;0".
        std::string xp = escaped(data->onText) + ";" + escaped(data->offText) + ";" + qv::format_g(data->onValue);
        if (data->toggle == 0)
            xp += ";" + qv::format_g(data->offValue);
        return set_attr(node, "xp", xp);
    }
    case kHtmlMultiState:
    case kHtmlMultiLabel:
    case kHtmlRadioButton:
    case kHtmlSpin: {
        const auto* data = static_cast<const HtmlValueListData*>(e.kindData);
        if (data == nullptr || data->values == nullptr)
            return true;
        // Only the multi-state kind lists picture file names instead of escaped texts.
        return set_or_append_xp(node, value_list(*data->values, e.kind == kHtmlMultiState));
    }
    case kHtmlBitArray: {
        const auto* data = static_cast<const HtmlValueListData*>(e.kindData);
        if (data == nullptr || data->values == nullptr)
            return true;
        return set_attr(node, "xp", bit_texts(*data->values));
    }
    case kHtmlClock: {
        const auto* data = static_cast<const HtmlClockData*>(e.kindData);
        if (data == nullptr)
            return true;
        return set_attr(node, "xp",
                        std::to_string(data->mode) + ";" + std::to_string(data->first) + ";" +
                            std::to_string(data->second));
    }
    case kHtmlCalendar: {
        const auto* data = static_cast<const HtmlCalendarData*>(e.kindData);
        if (data == nullptr)
            return true;
        const std::string xp = std::to_string(data->useBinding) + ";" + std::to_string(data->useList1) + ";" +
                               std::to_string(data->useList2) + ";" + std::to_string(data->mode) + ";" +
                               std::to_string(data->flag3) + ";" + std::to_string(data->flag5) + ";" +
                               std::to_string(data->flag6) + ";" + escaped(data->text);
        if (!set_attr(node, "xp", xp))
            return false;
        if (const HTMLVARITEM* var = data->binding1) {
            std::string bits;
            // The bits field stays empty unless the format character is 's', which leaves two ";"
            // side by side.
            if (var->fmtChar == 's')
                bits = "0x" + hex(var->mask, 1) + ":" + std::to_string(var->shift);
            const std::string xph = std::string(1, var->conv) + ";" + var->format + ";" + std::string(1, var->fmtChar) +
                                    ";" + bits + ";" + htmlvis_escape_semicolon(var->separator) + ";" +
                                    htmlvis_escape_semicolon(var->prefix) + ";" +
                                    htmlvis_escape_semicolon(var->postfix);
            if (!set_attr(node, "xph", xph))
                return false;
        }
        // "xps" and "xpb" are written only for lists that have entries.
        if (data->list1 != nullptr && data->list1->GetSize() > 0 &&
            !set_attr(node, "xps", value_list(*data->list1, false)))
            return false;
        if (data->list2 != nullptr && data->list2->GetSize() > 0 && !set_attr(node, "xpb", bit_texts(*data->list2)))
            return false;
        return true;
    }
    default:
        return true;
    }
}

int add_element(pugi::xml_node parent, const HTMLELEMITEM& e)
{
    // The kind is checked before anything is appended, so a bad kind leaves the tree untouched.
    // Any later failure leaves a partly filled div in place.
    if (e.kind < 1 || e.kind > 15)
        return kBadKind;
    pugi::xml_node node = parent.append_child("div");
    if (!node)
        return kAddFailed;
    if (e.name != nullptr && e.name[0] != '\0' && !set_attr(node, "name", e.name))
        return kAddFailed;
    if (!set_attr(node, "class", "kv"))
        return kAddFailed;
    // mode3 values 1, 2 and 3 map to 3, 2 and 1, and any other value maps to 0. mode3 1 with
    // lookFlag 1 then gives 7 in the fifth field.
    const int m = e.mode3 == 1 ? 3 : e.mode3 == 2 ? 2 : e.mode3 == 3 ? 1 : 0;
    const std::string xy = std::to_string(e.left) + ";" + std::to_string(e.top) + ";" + std::to_string(e.width) + ";" +
                           std::to_string(e.height) + ";" + std::to_string(m + 4 * e.lookFlag) + ";" +
                           std::to_string(e.align + 4 * e.align2) + ";" + std::to_string(e.fontFamily) + ";" +
                           std::to_string(e.fontSize) + ";" + std::to_string(e.fontStyle) + ";" +
                           std::to_string(e.lookBits);
    if (!set_attr(node, "xy", xy))
        return kAddFailed;
    // The attribute suffix follows the slot index, not the number of slots used. Slot 0 writes
    // "xd" and slot 3 writes "xd3", even when slots 1 and 2 are null.
    for (int i = 0; i < 5; ++i) {
        const HTMLVARITEM* var = e.var[i];
        if (var == nullptr)
            continue;
        const std::string suffix = i == 0 ? std::string() : std::to_string(i);
        std::string descriptor;
        htmlvis_data_attr(descriptor, *var, e);
        if (!set_attr(node, ("xd" + suffix).c_str(), descriptor))
            return kAddFailed;
        if (var->rangeValid != 0 &&
            !set_attr(node, ("xl" + suffix).c_str(), qv::format_g(var->min) + ";" + qv::format_g(var->max)))
            return kAddFailed;
        if (var->fmtChar == 's' &&
            !set_attr(node, ("bs" + suffix).c_str(), "0x" + hex(var->mask, 1) + ";" + std::to_string(var->shift)))
            return kAddFailed;
        // The separator is written as it stands, without escaping.
        if (!var->separator.empty() && !set_attr(node, ("dch" + suffix).c_str(), var->separator))
            return kAddFailed;
    }
    if (e.colorFlags != 0 && !set_attr(node, "xc", xc_text(e)))
        return kAddFailed;
    if (!kind_attributes(node, e))
        return kAddFailed;
    // Script texts are copied unchanged, and only when they are non-empty.
    if (e.js != nullptr && e.js[0] != '\0' && !set_attr(node, "js", e.js))
        return kAddFailed;
    if (e.jo != nullptr && e.jo[0] != '\0' && !set_attr(node, "jo", e.jo))
        return kAddFailed;
    return 0;
}

// Each name ends in a blank. This makes "<br />" match "br " while "<b>" and "<brx" do not.
constexpr std::string_view kVoidElements[] = {"area ", "base ",  "br ",   "col ",   "command ", "embed ",
                                              "hr ",   "img ",   "input ", "keygen ", "link ",   "meta ",
                                              "param ", "source ", "track ", "wbr "};

} // namespace

const char* html_element_class(int kind)
{
    // Null for a kind outside 1 to 15.
    return kind >= 1 && kind <= 15 ? kKinds[kind - 1].className : nullptr;
}

int htmlvis_add_elements(pugi::xml_node parent, const HTMLELEMITEM* first, unsigned count)
{
    // Stops at the first non-zero result; the divs added earlier stay.
    for (unsigned i = 0; i < count; ++i) {
        const int result = add_element(parent, first[i]);
        if (result != 0)
            return result;
    }
    return 0;
}

void htmlvis_data_attr(std::string& out, const HTMLVARITEM& var, const HTMLELEMITEM& element)
{
    // The fifth field adds 0x80 when the variable is writable, plus the count when a width is set
    // or the bit number otherwise.
    const unsigned fifth = (var.writable != 0 ? 0x80u : 0u) +
                           static_cast<unsigned>(var.width != 0 ? var.count : var.bit);
    // 'd', kind 3, PLC 1, width 2, writable, count 1, address 0x100, conversion 'n' and an empty
    // format give "d030001028100000100n".
    out = std::string(1, var.fmtChar) + hex(static_cast<unsigned>(element.kind), 2) + hex(var.plc, 4) +
          hex(static_cast<unsigned>(var.width), 2) + hex(fifth, 2) + hex(var.address, 8) + std::string(1, var.conv) +
          var.format;
}

std::string htmlvis_color(std::uint32_t color)
{
    char buffer[32];
    // The low byte is red, then green, then blue. 0x00336699 gives "#996633".
    const unsigned red = color & 0xFF;
    const unsigned green = (color >> 8) & 0xFF;
    const unsigned blue = (color >> 16) & 0xFF;
    if ((color & 0x80000000u) != 0)
        std::snprintf(buffer, sizeof buffer, "rgba(%u,%u,%u,0)", red, green, blue);
    else
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", red, green, blue);
    return buffer;
}

bool htmlvis_set_class(pugi::xml_node node, const char* kindText, const char* elementText)
{
    // Fails unless "class" already exists; add_element sets "kv" before any kind text is added.
    // The old value is replaced, not extended.
    pugi::xml_attribute attribute = node.attribute("class");
    if (!attribute || !attribute.set_value((std::string("kv ") + (kindText != nullptr ? kindText : "")).c_str()))
        return false;
    pugi::xml_node text = node.append_child(pugi::node_pcdata);
    return text && text.set_value(elementText != nullptr ? elementText : "");
}

std::string htmlvis_escape_semicolon(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // "a;b" becomes "a%%SEMICOb".
        if (c == ';')
            out += "%%SEMICO";
        else
            out += c;
    }
    return out;
}

int htmlvis_unclose_void_elements(my_xml_writer& writer, const pugi::xml_document& document)
{
    document.print(writer, writer.indent(), pugi::format_indent);
    // Empty output sets the length to 0 and counts as success.
    if (writer.total() == 0) {
        writer.set_length(0);
        return 1;
    }
    // Output the writer could not hold in full fails the whole call.
    if (!writer.complete())
        return 0;
    char* buffer = writer.buffer();
    const std::size_t length = writer.total();
    std::size_t in = 0;
    std::size_t out = 0;
    // The rewrite works in place. out never passes in, because each "/>" pair of input bytes
    // yields a single ">".
    while (in < length) {
        bool isVoid = false;
        if (buffer[in] == '<' && length - in > 6) {
            const std::string_view rest(buffer + in + 1, length - in - 1);
            for (std::string_view name : kVoidElements) {
                if (rest.substr(0, name.size()) == name) {
                    isVoid = true;
                    break;
                }
            }
        }
        if (!isVoid) {
            buffer[out++] = buffer[in++];
            continue;
        }
        // Copy the tag up to its "/>", dropping one blank before the "/".
        for (;;) {
            // Reaching a ">" or the end before "/>" returns 0. The buffer is then left partly
            // rewritten and its length is not set.
            if (in >= length || buffer[in] == '>')
                return 0;
            if (buffer[in] == '/' && in + 1 < length && buffer[in + 1] == '>') {
                // "<img src="a" />" becomes "<img src="a">".
                if (out > 0 && buffer[out - 1] == ' ')
                    --out;
                buffer[out++] = '>';
                in += 2;
                break;
            }
            buffer[out++] = buffer[in++];
        }
    }
    // The rewritten text is shorter than the printed one by the bytes that were dropped.
    writer.set_length(out);
    return 1;
}
