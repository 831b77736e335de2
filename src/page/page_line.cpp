// The page line: the page's settings as the first line of its page file.

#include "page/page_line.h"

#include "foundation/debug_assert.h"
#include "foundation/paths.h"
#include "foundation/record_text.h"
#include "page/page_document.h"
#include "page/uml_entity_container.h"
#include "plc/items/item_load_context.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kPageKey = "paper";

// The white space the C library's isspace knows in the "C" locale.
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits a line at its single "$" into the key and the field part; false
// unless there is exactly one "$" and the trimmed key is the page key.
bool split_page_line(std::string_view line, std::string_view& fields)
{
    const std::size_t dollar = line.find('$');
    if (dollar == std::string_view::npos || line.find('$', dollar + 1) != std::string_view::npos)
        return false;
    if (trimmed(line.substr(0, dollar)) != kPageKey)
        return false;
    fields = trimmed(line.substr(dollar + 1));
    // The closing ";" (whatever the last character is, it goes).
    if (!fields.empty())
        fields.remove_suffix(1);
    return true;
}

std::vector<std::string_view> split_fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    fields.reserve(34);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// A field read the way the C library's atoi reads it, whatever the locale:
// leading white space, a sign, decimal digits, anything after them ignored,
// no number giving 0. The value is held within +-2^40 so that nothing
// overflows however many digits stand there.
std::int64_t read_number(std::string_view field)
{
    constexpr std::int64_t bound = std::int64_t{1} << 40;
    std::size_t i = 0;
    while (i < field.size() && is_blank(field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = std::min(bound, value * 10 + (field[i] - '0'));
    return negative ? -value : value;
}

// A number field as a 32-bit int. Values the writer put down as unsigned
// ("%u" of a negative int) read back to the int they came from; anything
// beyond both ranges is held at the int range.
int to_int(std::int64_t value)
{
    if (value >= INT_MIN && value <= static_cast<std::int64_t>(UINT32_MAX))
        return static_cast<int>(static_cast<std::uint32_t>(value));
    return value < 0 ? INT_MIN : INT_MAX;
}

std::uint32_t to_uint(std::int64_t value)
{
    return static_cast<std::uint32_t>(to_int(value));
}

// Texts the page line holds without record escaping (paths, the start page,
// the address and the ports). A character that would cut the line or shift
// its fields is written as "|" and two hexadecimal digits; none of these
// characters can stand in a name on the platform the older files come from,
// so their fields read the same as before. Texts without them are written
// as they are.
constexpr struct {
    char c;
    const char* code;
} kPlainCodes[] = {
    {'|', "|7C"}, {',', "|2C"}, {'$', "|24"}, {';', "|3B"}, {'\r', "|0D"}, {'\n', "|0A"},
};

std::string encode_plain_text(const std::string& text)
{
    if (text.find_first_of("|,$;\r\n") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        const char* code = nullptr;
        for (const auto& entry : kPlainCodes) {
            if (entry.c == c)
                code = entry.code;
        }
        if (code != nullptr)
            out += code;
        else
            out += c;
    }
    return out;
}

std::string decode_plain_text(std::string_view text)
{
    if (text.find('|') == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool decoded = false;
        if (text[i] == '|') {
            for (const auto& entry : kPlainCodes) {
                if (text.compare(i, 3, entry.code) == 0) {
                    out += entry.c;
                    i += 2;
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out += text[i];
    }
    return out;
}

std::string escaped(std::string text)
{
    escape_record_text(text);
    return text;
}

std::string unescaped(std::string_view text)
{
    std::string out(text);
    unescape_record_text(out);
    return out;
}

class LineWriter {
public:
    explicit LineWriter(std::string& line) : m_line(line) {}

    void Int(std::int64_t value)
    {
        Separate();
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_line.append(buffer, result.ptr);
    }
    // "%u" of a 32-bit value.
    void Unsigned(std::int64_t value) { Int(static_cast<std::uint32_t>(value)); }
    void Flag(bool value) { Int(value ? 1 : 0); }
    void Text(const std::string& text)
    {
        Separate();
        m_line += text;
    }

private:
    void Separate()
    {
        if (m_first)
            m_first = false;
        else
            m_line += ',';
    }

    std::string& m_line;
    bool m_first = true;
};

} // namespace

namespace qv {

bool read_page_line_version(std::string_view line, int& version)
{
    std::string_view fields;
    if (!split_page_line(line, fields))
        return false;
    const int value = to_int(read_number(fields.substr(0, fields.find(','))));
    if (value < 0)
        return false;
    version = value;
    return true;
}

} // namespace qv

std::string CUMLEntityContainer::GetString() const
{
    return PageLine(nullptr);
}

std::string CUMLEntityContainer::GetFileString(const std::string& file) const
{
    return PageLine(&file);
}

std::string CUMLEntityContainer::PageLine(const std::string* file) const
{
    const std::string documentPath = m_document != nullptr ? m_document->GetPathName() : std::string();
    std::string backgroundImage = m_backgroundImage;
    std::string projectPath = m_projectPath;
    if (file != nullptr) {
        MakeFileRelative(*file, backgroundImage);
        MakeFileRelative(*file, projectPath);
    }

    std::string line = "paper$";
    line.reserve(256 + backgroundImage.size() + projectPath.size() + m_exportDirectory.size()
                 + m_appTitle.size() + m_htmlPageOptions.extraFiles.size() + documentPath.size());
    LineWriter out(line);
    out.Int(kPageLineVersion);                             // 1
    out.Int(GetVirtualSize().cx);                          // 2
    out.Int(GetVirtualSize().cy);                          // 3
    out.Text(encode_plain_text(backgroundImage));          // 4
    out.Flag(GetSnapToGrid());                             // 5
    out.Flag(IsGridVisible());                             // 6
    out.Int(m_showOutline);                                // 7
    out.Int(m_refresh);                                    // 8
    out.Text(encode_plain_text(m_exportDirectory));        // 9
    out.Text(encode_plain_text(m_startPage));              // 10
    out.Int(m_connectionMode);                             // 11
    out.Text(encode_plain_text(m_ipAddress));              // 12
    out.Text(encode_plain_text(m_ipPort));                 // 13
    out.Int(m_password);                                   // 14
    out.Text(encode_plain_text(m_localPcPort));            // 15
    out.Int(m_passwordEnabled);                            // 16
    out.Text(encode_plain_text(m_mode1Port));              // 17
    out.Int(m_quietExport);                                // 18
    out.Int(m_showExportDialog);                           // 19
    out.Text(encode_plain_text(projectPath));              // 20
    out.Unsigned(GetGridSize().cx);                        // 21
    out.Unsigned(m_errorMode);                             // 22
    out.Unsigned(m_appWindowMode);                         // 23
    out.Text(escaped(m_appTitle));                         // 24
    out.Int(m_showIpMode);                                 // 25
    out.Unsigned(m_pageColor);                             // 26
    out.Int(m_logFile);                                    // 27
    out.Int(m_htmlPageOptions.xyc);                        // 28
    out.Unsigned(m_htmlPageOptions.dto);                   // 29
    out.Int(m_htmlPageOptions.removeAds);                  // 30
    out.Flag(m_htmlMode);                                  // 31
    out.Text(escaped(m_htmlPageOptions.extraFiles));       // 32
    out.Text(escaped(documentPath));                       // 33
    out.Flag(m_shortAddress);                              // 34
    line += ';';
    return line;
}

bool CUMLEntityContainer::FromString(const std::string& text)
{
    std::string_view rest;
    if (!split_page_line(text, rest))
        return false;
    const std::vector<std::string_view> fields = split_fields(rest);
    auto field = [&fields](int number) -> std::string_view {
        const auto index = static_cast<std::size_t>(number - 1);
        return index < fields.size() ? fields[index] : std::string_view();
    };
    auto number = [&field](int n) { return to_int(read_number(field(n))); };

    int version = number(1);
    if (!QV_ASSERT(version >= 0))
        return false;
    m_pageLineVersion = version;
    // Lines older than the fields that carry them give these.
    m_htmlMode = false;
    m_shortAddress = true;
    if (version > kPageLineVersion) {
        WarnNewerItemVersion();
        version = kPageLineVersion;
    }

    if (version >= 1) {
        SetSnapToGrid(number(5) != 0);
        SetGridVisible(number(6) != 0);
        m_showOutline = number(7);
        m_refresh = number(8);
    } else {
        SetSnapToGrid(false);
        SetGridVisible(false);
    }
    if (version >= 2) {
        m_exportDirectory = decode_plain_text(field(9));
        m_startPage = decode_plain_text(field(10));
    }
    if (version >= 3) {
        m_connectionMode = number(11);
        m_ipAddress = decode_plain_text(field(12));
        m_ipPort = decode_plain_text(field(13));
    }
    if (version >= 4)
        m_password = number(14);
    if (version >= 5) {
        m_localPcPort = decode_plain_text(field(15));
        m_passwordEnabled = number(16);
        m_mode1Port = decode_plain_text(field(17));
    }
    if (version >= 6) {
        m_quietExport = number(18);
        m_showExportDialog = number(19);
    }
    if (version >= 7)
        m_projectPath = decode_plain_text(field(20));
    if (version >= 8)
        SetGridSize(std::clamp(number(21), kMinGridSize, kMaxGridSize));
    if (version >= 9)
        m_errorMode = static_cast<std::uint8_t>(number(22) & 0xFF);
    if (version >= 10) {
        m_appWindowMode = number(23);
        m_appTitle = unescaped(field(24));
    }
    if (version >= 11)
        m_showIpMode = number(25);
    if (version >= 12)
        m_pageColor = to_uint(read_number(field(26)));
    if (version >= 13)
        m_logFile = number(27);
    if (version >= 14) {
        m_htmlPageOptions.xyc = number(28);
        m_htmlPageOptions.dto = to_uint(read_number(field(29)));
    }
    if (version >= 15)
        m_htmlPageOptions.removeAds = number(30);
    if (version >= 16)
        m_htmlMode = number(31) != 0;
    if (version >= 17)
        m_htmlPageOptions.extraFiles = unescaped(field(32));
    if (version >= 18)
        m_previousPagePath = unescaped(field(33));
    if (version >= 19)
        m_shortAddress = number(34) != 0;

    SetVirtualSize({std::clamp(number(2), kMinPageWidth, kMaxPageSide),
                    std::clamp(number(3), kMinPageHeight, kMaxPageSide)});
    m_backgroundImage = decode_plain_text(field(4));

    // The IP port becomes the port the connection mode uses; mode 3 is mode 1
    // through the local PC.
    if (m_connectionMode == 1) {
        m_ipPort = m_mode1Port;
    } else if (m_connectionMode == 3) {
        m_connectionMode = 1;
        m_ipPort = m_localPcPort;
    }
    return true;
}
