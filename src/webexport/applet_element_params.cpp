// The applet generator's element parameters: the block of "prvek<n>..."
// lines that describes one element to the applet.

#include "webexport/applet_generator.h"

#include "canvas/export_data.h"
#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/single_line_text.h"
#include "page/applet_color_params.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "plc/gen_item.h"
#include "plc/items/color_item.h"
#include "plc/items/color_min_max.h"
#include "plc/items/font_item.h"
#include "plc/items/item_records.h"
#include "plc/items/look_item.h"
#include "plc/items/mem_item.h"
#include "plc/items/min_max.h"
#include "plc/items/show_format.h"
#include "plc/items/string_array.h"
#include "plc/items/string_value_array.h"

#include <cctype>
#include <cmath>

namespace {

// "Picture file not found"
constexpr int kMissingPictureText = 22075;
// "The value list is empty."
constexpr int kEmptyListText = 22076;

// A number as C's "%G" writes it in the C locale.
std::string format_G(double value)
{
    // Upper-casing every letter of qv::format_g's text gives the "%G" form, so an exponent such as
    // "1e+06" comes out as "1E+06"; each byte goes through unsigned char first, because
    // std::toupper on a negative char is undefined.
    std::string text = qv::format_g(value);
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Takes its argument by value and returns the upper-cased copy; GenerateElement uses it for the
// banner line, so the kind "button" shows as "BUTTON[3]".
std::string upper_case(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The type name of a binding's size.
const char* size_type_name(int size)
{
    // Any size other than 2, 4 or 255 gives "byte"; for example, the 254 that GetMemItemParams
    // uses for a resolved size above 255 is written as "byte".
    switch (size) {
    case 2: return "word";
    case 4: return "long";
    case 255: return "bit";
    default: return "byte";
    }
}

// The format text of a binding's display format.
std::string binding_format_text(const MEMITEM& binding, const char* type, unsigned mask)
{
    // The type name is copied into a std::string so that the branches below can build their text
    // with +.
    const std::string t = type;
    switch (binding.display_format) {
    // The free format writes the decimals and the mask as decimal numbers; for example, type word,
    // 2 decimals, mask 255 and signed_flag 0 give "type:word;dec:2;bitmask:255;unsigned".
    case 0: {
        std::string text = "type:" + t + ";dec:" + std::to_string(binding.decimals) +
                           ";bitmask:" + std::to_string(mask);
        if (binding.signed_flag == 0)
            text += ";unsigned";
        return text;
    }
    // A predefined number outside 0 to 2 gives an empty text, and the fmem0 line is then still
    // written, with an empty value.
    case 1:
        switch (binding.predefined_format) {
        case 0: return "type:" + t + ";dec:1;offset:-2732;unsigned";
        case 1: return "type:" + t + ";unsigned;predef:temp_varnholt";
        case 2: return "type:" + t + ";unsigned;predef:hex_varnholt";
        default: return {};
        }
    // The float format writes no type name and no decimals.
    case 2:
        return "type:float";
    case 3:
        // The bit-subset format writes the binding's subset mask and position after a fixed dec
        // and offset of 0.
        return "type:" + t + ";dec:0;offset:0;unsigned;bitsubsetAND:" + std::to_string(binding.subset_mask) +
               ";bitsubsetPOSUN:" + std::to_string(binding.subset_position);
    // A display format outside 0 to 3 trips a debug assertion and gives an empty text.
    default:
        QV_ASSERT(false);
        return {};
    }
}

// Clears the text so that no part of the block is passed on with the error; the element and the
// page key let the element list show which item failed.
void fail(CExportData* out, std::string message, CUMLEntity* element, const char* pageKey)
{
    out->kind = CExportData::Error;
    out->text.clear();
    out->message = std::move(message);
    out->entity = element;
    out->page_key = pageKey;
}

} // namespace

// The page may be null; GetMemItemParams then resolves every binding with long addresses.
CJAVAgenerator::CJAVAgenerator(CUMLEntityContainer* page)
    : m_page(page)
{
}

// Only the value is made single-line; the key is written as given, followed by " = ".
std::string CJAVAgenerator::MakeLine(const std::string& key, const std::string& value)
{
    return key + " = " + qv::single_line_text(value) + "\n";
}

// For example, n 3 and suffix "box" give the key "prvek3_box".
std::string CJAVAgenerator::MakeElementLine(int n, const std::string& suffix, const std::string& value)
{
    return MakeLine("prvek" + std::to_string(n) + "_" + suffix, value);
}

// The suffix comes first in the argument list but is appended after the key: ("fprint",
// "prvek3_sk1") gives "prvek3_sk1_fprint".
std::string CJAVAgenerator::MakeKeyLine(const std::string& suffix, const std::string& key, const std::string& value)
{
    return MakeLine(key + "_" + suffix, value);
}

// The escaping keeps a text from breaking the ";"-separated "name:value" parts. These are plain
// strings, not printf formats, so both percent signs are written: "a:b" becomes "a%%colonb".
std::string CJAVAgenerator::EscapeText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ':')
            out += "%%colon";
        else if (c == ';')
            out += "%%semicolon";
        else
            out += c;
    }
    return out;
}

std::string CJAVAgenerator::GetBoxParams(const CUMLEntity& element)
{
    // A rectangle at (10,20) with Width() 100 and Height() 50 gives "x:10;y:20;w:100;h:50;";
    // unlike the font and range texts, this one ends with ";".
    const qv::Rect r = element.GetRect();
    return "x:" + std::to_string(r.left) + ";y:" + std::to_string(r.top) + ";w:" + std::to_string(r.Width()) +
           ";h:" + std::to_string(r.Height()) + ";";
}

// The strings are numbered from 0 and each is escaped, so {"On", "a:b"} gives
// "string0:On;string1:a%%colonb;". An empty array gives an empty text, and GenerateElement then
// writes no strings line.
std::string CJAVAgenerator::GetStringArrayParams(const STRINGARRAY& strings)
{
    std::string value;
    for (int i = 0; i < strings.GetSize(); ++i)
        value += "string" + std::to_string(i) + ":" + EscapeText(strings.GetAt(i)) + ";";
    return value;
}

// The style and the size are cast to unsigned so that they are written as decimal numbers; the
// text has no trailing ";".
std::string CJAVAgenerator::GetFontParams(const FONTITEM& font)
{
    return "type:" + font.GetJavaFamily() + ";style:" + std::to_string(static_cast<unsigned>(font.style)) +
           ";size:" + std::to_string(static_cast<unsigned>(font.GetAppletSize())) + ";alH:" + font.GetAlignName();
}

std::string CJAVAgenerator::GetColorParams(const COLORITEM& color)
{
    return qv::applet_color_params(color);
}

// Passes the colour straight through; GenerateElement writes no color line when the result is
// empty.
std::string CJAVAgenerator::GetColorItemParams(const COLORITEM& color)
{
    return GetColorParams(color);
}

// Mode 0 writes the number parts, for example "decimal:2;minlen:5;plusprint;prefix:$;". Mode 1
// writes only the separator. Any other mode gives an empty text, even when text_flag is set.
std::string CJAVAgenerator::GetPrintFormat(const SHOWFORMAT& format)
{
    std::string text;
    if (format.mode == 0) {
        text = "type:" + format.GetModeName() + ";decimal:" + std::to_string(format.precision) +
               ";minlen:" + std::to_string(format.width) + ";";
        if (format.plus_sign != 0)
            text += "plusprint;";
        if (!format.prefix.empty())
            text += "prefix:" + EscapeText(format.prefix) + ";";
        if (!format.suffix.empty())
            text += "postfix:" + EscapeText(format.suffix) + ";";
    } else if (format.mode != 1) {
        return {};
    }
    // The separator is added in both mode 0 and mode 1.
    if (format.text_flag != 0)
        text += "separator:" + EscapeText(format.text) + ";";
    return text;
}

std::string CJAVAgenerator::GetShowFormatParams(const SHOWFORMAT& format)
{
    return GetPrintFormat(format);
}

std::string CJAVAgenerator::GetMinMaxParams(const MINMAX& range)
{
    // With %G, a range of 0 to 1000000 is written as "min:0;max:1E+06".
    return "min:" + format_G(range.minimum) + ";max:" + format_G(range.maximum);
}

std::string CJAVAgenerator::GetColorMinMaxParams(const std::string& key, const CUMLEntity& element)
{
    const COLORMINMAX& ranges = *element.GetColorMinMax();
    std::string lines;
    // Invalid ranges give no lines. When both colours are used, key "prvek3" gives the two lines
    // "prvek3_limitMin" and "prvek3_limitMax".
    if (!ranges.IsValid())
        return lines;
    if (ranges.first.IsUsed())
        lines += MakeLine(key + "_limitMin", GetColorParams(ranges.first) + "value:" + format_G(ranges.first_limit));
    if (ranges.second.IsUsed())
        lines += MakeLine(key + "_limitMax", GetColorParams(ranges.second) + "value:" + format_G(ranges.second_limit));
    return lines;
}

std::string CJAVAgenerator::GetLookParams(const LOOKITEM& look)
{
    // Only what the widget offers counts; the rest keeps its default.
    std::string parts;
    if (!look.IsValid())
        return parts;
    // The orientation is written whenever it is offered: H for 0, V for any other value. Border
    // and value are written only as their negation, so one that is shown adds nothing.
    if (look.orientation_offered != 0)
        parts += look.orientation == 0 ? "orientation:H;" : "orientation:V;";
    if (look.border_offered != 0 && look.border_shown == 0)
        parts += "noBorder;";
    if (look.value_offered != 0 && look.value_shown == 0)
        parts += "noValue;";
    if (look.fourth_offered != 0 && look.fourth_option != 0)
        parts += "scaleR;";
    return parts;
}

bool CJAVAgenerator::GetStringValueParams(const STRINGVALUEARRAY* list, const std::string& key, CUMLEntity* element,
                                          CExportData* out)
{
    // An empty list is an error of its own, not just an absent line.
    if (list->GetSize() == 0) {
        fail(out, lang_text(kEmptyListText), element, "STRINGVALUEARRAY");
        return false;
    }
    std::string lines;
    for (int i = 0; i < list->GetSize(); ++i) {
        const STRINGVALUEARRAY::STATE_ITEM& entry = list->entries[static_cast<std::size_t>(i)];
        std::string text = entry.text;
        // In list mode 1 each entry names a picture file. It is registered for the export folder
        // itself, and the line carries its target path instead of the text.
        if (list->list_mode == 1) {
            // AddFile gives the existing index for a file registered before, so a picture used in
            // several entries is copied once. Files registered before a failing entry stay
            // registered.
            const int index = AddFile(entry.text, std::string());
            if (index < 0) {
                fail(out, lang_text(kMissingPictureText) + ": " + entry.text, element, "STRINGVALUEARRAY");
                return false;
            }
            text = GetTargetPath(index);
        }
        std::string value = "string:" + EscapeText(text) + ";";
        // A NaN value is written as the word "NAN"; any other value goes through %G.
        if (std::isnan(entry.value))
            value += "value:NAN;";
        else
            value += "value:" + format_G(static_cast<double>(entry.value)) + ";";
        // The key is "<key>_stringval<i>", for example "prvek3_sk1_stringval0".
        lines += MakeKeyLine("stringval" + std::to_string(i), key, value);
    }
    // Only kind and text are set on success; the message, element and page key of out keep
    // whatever they held.
    out->kind = CExportData::Information;
    out->text = lines;
    return true;
}

CExportData CJAVAgenerator::GetMemItemParams(const std::string& key, const MEMITEM* binding) const
{
    CExportData record;
    // A null or invalid binding gives the default record with an empty text, so the caller appends
    // nothing.
    if (binding == nullptr || !binding->IsValid())
        return record;
    CGenItem resolved;
    const int shortAddresses = m_page != nullptr && m_page->GetShortAddress() ? 1 : 0;
    // A result of 0 means the binding did not resolve. The record then carries only the message,
    // and GenerateElement fills in the element and page key.
    if (resolved.Resolve(binding, shortAddresses) == 0) {
        record.kind = CExportData::Error;
        record.message = resolved.GetError();
        return record;
    }
    std::string address;
    FormatPlcMemAddr(*binding, &address, &resolved);

    int count = binding->element_count;
    int size = binding->element_size;
    // A count of 0 is written as one element whose size comes from the resolution, capped: a
    // resolved size of 4 gives "long", and a size above 255 becomes 254, which gives "byte".
    if (count == 0) {
        count = 1;
        size = resolved.GetSize() > 255 ? 254 : resolved.GetSize();
    }
    const std::string format = binding_format_text(*binding, size_type_name(size), resolved.GetMask());

    // Only priority 1 is high; any other value is written as low.
    std::string memory = binding->priority == 1 ? "priority:high;" : "priority:low;";
    if (binding->reset_event > 0)
        memory += "resetevent;";
    memory += "activeuser:" + std::to_string(binding->active_user) + ";";

    // Each binding writes four lines: address, memory options, count and format, for example
    // "prvek3_pmem", "prvek3_mem", "prvek3_fmem" and "prvek3_fmem0".
    record.text = MakeKeyLine("pmem", key, address) + MakeKeyLine("mem", key, memory) +
                  MakeKeyLine("fmem", key, "count:" + std::to_string(count)) + MakeKeyLine("fmem0", key, format);
    return record;
}

void CJAVAgenerator::GenerateElement(const std::string& elementKind, CUMLEntity* element, CExportData* out)
{
    // A null element trips the debug assertion; a null out returns silently as well, with nothing
    // written.
    if (!QV_ASSERT(element != nullptr) || out == nullptr)
        return;
    // The number is only read here and raised at the end, so a failed element leaves the counter
    // as it was and the next element reuses the number.
    const int n = ElementCounter();
    const std::string k = "prvek" + std::to_string(n);
    const CUMLEntity& item = *element;

    std::string block = "<!-- *******" + upper_case(elementKind) + "[" + std::to_string(n) + "]******* -->\n";
    block += MakeLine(k, elementKind);
    // The name line is written only when the element has a user name.
    if (!item.GetUserName().empty())
        block += MakeElementLine(n, "name", item.GetUserName());
    block += MakeElementLine(n, "box", GetBoxParams(item));
    const STRINGARRAY strings = item.GetStringArray();
    if (strings.GetSize() > 0)
        block += MakeElementLine(n, "strings", GetStringArrayParams(strings));
    if (item.GetFontItem()->IsValid())
        block += MakeElementLine(n, "font", GetFontParams(*item.GetFontItem()));
    if (item.GetColorItem()->IsValid()) {
        const std::string colour = GetColorItemParams(*item.GetColorItem());
        if (!colour.empty())
            block += MakeElementLine(n, "color", colour);
    }

    // The value lists.
    struct ListStep {
        const STRINGVALUEARRAY* list;
        bool used;
        std::string key;
    };
    const STRINGVALUEARRAY* lists[3] = {item.GetStringValueArray0(), item.GetStringValueArray1(),
                                        item.GetStringValueArray2()};
    // List 1 also needs its flag. The keys are "prvek<n>", "prvek<n>_sk1" and "prvek<n>_sk2".
    const ListStep listSteps[] = {
        {lists[0], lists[0]->IsValid(), k},
        {lists[1], lists[1]->IsValid() && lists[1]->flag != 0, k + "_sk1"},
        {lists[2], lists[2]->IsValid(), k + "_sk2"},
    };
    for (const ListStep& step : listSteps) {
        if (!step.used)
            continue;
        CExportData listRecord;
        // The first failing list's record replaces out. It already holds the message, the element
        // and "STRINGVALUEARRAY", and the block built so far is dropped.
        if (!GetStringValueParams(step.list, step.key, element, &listRecord)) {
            *out = std::move(listRecord);
            return;
        }
        block += listRecord.text;
    }

    // Display formats, limits and colour ranges.
    if (item.GetShowFormat0()->IsValid())
        block += MakeElementLine(n, "fprint", GetShowFormatParams(*item.GetShowFormat0()));
    // The second format and range are keyed after the "_sk1" key, for example "prvek3_sk1_fprint".
    if (item.GetShowFormat1()->IsValid())
        block += MakeKeyLine("fprint", k + "_sk1", GetShowFormatParams(*item.GetShowFormat1()));
    if (item.GetMinMax0()->IsValid())
        block += MakeElementLine(n, "minmax", GetMinMaxParams(*item.GetMinMax0()));
    if (item.GetMinMax1()->IsValid())
        block += MakeKeyLine("minmax", k + "_sk1", GetMinMaxParams(*item.GetMinMax1()));
    block += GetColorMinMaxParams(k, item);

    // The bindings (through the getters that hand them the page's symbols).
    struct BindingStep {
        MEMITEM* binding;
        bool used;
        std::string key;
    };
    // The bindings are taken through the non-const element, not the const item, so that they get
    // the page's symbols.
    MEMITEM* bindings[4] = {element->GetMemItem0(), element->GetMemItem1(), element->GetMemItem2(),
                            element->GetMemItem3()};
    // Binding 0 is always passed on, and an invalid one adds nothing. The others are used only
    // when enabled, keyed "_sk1", "_enable" and "_event".
    const BindingStep bindingSteps[] = {
        {bindings[0], true, k},
        {bindings[1], bindings[1]->IsEnabled(), k + "_sk1"},
        {bindings[2], bindings[2]->IsEnabled(), k + "_enable"},
        {bindings[3], bindings[3]->IsEnabled(), k + "_event"},
    };
    for (const BindingStep& step : bindingSteps) {
        if (!step.used)
            continue;
        CExportData bindingRecord = GetMemItemParams(step.key, step.binding);
        // Error and any kind ordered after it stop the element. GetMemItemParams leaves the
        // element and page key empty, so they are set here.
        if (bindingRecord.kind >= CExportData::Error) {
            bindingRecord.entity = element;
            bindingRecord.page_key = "MEMITEM";
            *out = std::move(bindingRecord);
            return;
        }
        block += bindingRecord.text;
    }

    const std::string look = GetLookParams(item.GetLookItem());
    if (!look.empty())
        block += MakeElementLine(n, "look", look);

    // ElementCounter returns a reference to the program-wide counter, so the increment sticks; it
    // is raised only here, after every part succeeded.
    ++ElementCounter();
    out->kind = CExportData::Information;
    out->text = std::move(block);
    // These are cleared so that an out record reused after a failed element does not keep its
    // message, element or page key.
    out->message.clear();
    out->entity = nullptr;
    out->page_key.clear();
}
