/*
 * Loads language bundles, keeps the chosen one and serves its texts. set_lang_bundle parses a
 * folder of text files, or one file, into a LangBundle of numbered strings and named sections and
 * makes it current under g_mutex. LoadLangStrings then pins that bundle for later lookups and
 * copies every id from lang_text_first_id to lang_text_last_id into text_table, which lang_text
 * reads without locking. lang_strings_state and restore_lang_strings save and put back this whole
 * state. format_text fills printf-like placeholders with text arguments, padding, cutting and
 * rounding them itself.
 */
#include "foundation/lang_strings.h"

#include "foundation/debug_assert.h"
#include "foundation/encoding.h"
#include "foundation/whole_file.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

namespace fs = boost::filesystem;

namespace {

// Bundles are small text files; anything much larger is not one of ours.
constexpr std::uintmax_t max_bundle_file_size = 16u * 1024u * 1024u;
// String ids are read with at most five digits and must not exceed this.
constexpr int max_string_id = 65535;
// Widths and precisions of placeholders are clamped to this, which also bounds the digits
// round_number can produce.
constexpr int max_width = 1024;
// Every bundle file must start with exactly this line.
constexpr const char* bundle_header = "QVLANG 1";
// Entries of this section are numbered strings; entries of every other section are keyed texts.
constexpr const char* strings_section = "strings";

// folder is where the bundle came from; strings maps ids to texts and sections maps a section name
// to its key/text map. Several files fill one bundle, and a duplicate across files is refused like
// one within a file.
struct LangBundle {
    std::string folder;
    std::map<int, std::string> strings;
    std::map<std::string, std::map<std::string, std::string>> sections;
};

std::mutex g_mutex;
std::shared_ptr<const LangBundle> g_current; // chosen by set_lang_bundle
std::shared_ptr<const LangBundle> g_kept;    // taken by LoadLangStrings
// Once LoadLangStrings has run, source_bundle serves g_kept, and later set_lang_bundle calls
// change only g_current, not the texts served.
bool g_kept_taken = false;

// Sized lang_text_count and indexed by id minus lang_text_first_id; filled by LoadLangStrings,
// replaced by restore_lang_strings and read by lang_text without locking.
std::vector<std::string>& text_table()
{
    static std::vector<std::string> table(lang_text_count);
    return table;
}

// The text given for any unknown id; it is static so lang_text can return a reference to it.
const std::string& unknown_text()
{
    static const std::string text = "???";
    return text;
}

// ---------------------------------------------------------------- reading

// Well-formed UTF-8 without control characters other than TAB, LF and CR;
// bad_offset tells where the first fault lies.
bool valid_utf8(std::string_view s, std::size_t& bad_offset)
{
    // Control characters are checked only before the first UTF-8 fault, so bad_offset is whichever
    // of the two faults comes first.
    const std::size_t invalid = qv::utf8_invalid_offset(s);
    const std::size_t checked = std::min(invalid, s.size());
    for (std::size_t i = 0; i < checked; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            bad_offset = i;
            return false;
        }
    }
    if (invalid != std::string_view::npos) {
        bad_offset = invalid;
        return false;
    }
    return true;
}

// Record escapes of the bundle texts: "\n" line break, "\t" tab, "\\" backslash.
bool unescape_text(std::string_view raw, std::string& out, std::string& error)
{
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        // A backslash as last character of a line has nothing to escape and is refused.
        if (i + 1 >= raw.size()) {
            error = "a lone backslash at the end of the text";
            return false;
        }
        switch (raw[++i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default:
            error = std::string("unknown escape \\") + raw[i];
            return false;
        }
    }
    return true;
}

// Digits only and at most five, so from_chars cannot overflow an int and "+1" or "065535" are
// refused; "00042" is read as 42.
bool parse_string_id(std::string_view key, int& id)
{
    if (key.empty() || key.size() > 5)
        return false;
    if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    return ec == std::errc() && end == key.data() + key.size() && id <= max_string_id;
}

bool is_blank(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view trim_blanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Parses one bundle file into the bundle; false with a reason on the first fault.
bool parse_bundle_text(std::string_view content, LangBundle& bundle, std::string& error)
{
    // A UTF-8 byte order mark before the header is dropped.
    if (content.substr(0, 3) == "\xEF\xBB\xBF")
        content.remove_prefix(3);
    std::size_t bad = 0;
    if (!valid_utf8(content, bad)) {
        error = "not UTF-8 text (byte " + std::to_string(bad) + ")";
        return false;
    }

    std::string section;
    bool header_seen = false;
    int line_number = 0;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = content.size();
        const std::string_view line = content.substr(pos, end - pos);
        // CR LF, LF and CR all end a line.
        pos = end;
        // A CR LF pair is stepped over as one line end, so it does not add an empty line; a line
        // end at the very end adds no further line.
        if (pos < content.size())
            pos += (content[pos] == '\r' && pos + 1 < content.size() && content[pos + 1] == '\n') ? 2 : 1;
        ++line_number;
        const std::string where = "line " + std::to_string(line_number) + ": ";

        // The header must be the very first line, before any blank or comment line.
        if (!header_seen) {
            if (line != bundle_header) {
                error = where + "the first line must be \"" + bundle_header + "\"";
                return false;
            }
            header_seen = true;
            continue;
        }
        // Blank lines and lines starting with '#' are skipped anywhere after the header; a '#'
        // after leading blanks is not a comment and is parsed as an entry.
        if (is_blank(line) || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                error = where + "a section line must end with \"]\"";
                return false;
            }
            // The name inside the brackets is trimmed, so "[ strings ]" selects the strings
            // section.
            const std::string_view name = trim_blanks(line.substr(1, line.size() - 2));
            if (name.empty() || name.find_first_of("\t[]") != std::string_view::npos) {
                error = where + "not a valid section name";
                return false;
            }
            // A section may be opened again later; its entries keep adding to the same map, and
            // duplicate keys are still refused.
            section.assign(name);
            continue;
        }
        // The key is everything before the first TAB and the text everything after it, so a text
        // may itself hold tabs.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            error = where + "an entry needs a TAB between its key and its text";
            return false;
        }
        if (section.empty()) {
            error = where + "an entry before the first section";
            return false;
        }
        const std::string_view key = line.substr(0, tab);
        std::string text;
        std::string escape_error;
        if (!unescape_text(line.substr(tab + 1), text, escape_error)) {
            error = where + escape_error;
            return false;
        }
        if (section == strings_section) {
            int id = 0;
            if (!parse_string_id(key, id)) {
                error = where + "a string id must be a number from 0 to 65535";
                return false;
            }
            if (!bundle.strings.emplace(id, std::move(text)).second) {
                error = where + "string id " + std::to_string(id) + " is given twice";
                return false;
            }
        } else {
            // Keys of other sections may hold blanks inside but not at either end.
            if (key.empty() || trim_blanks(key).size() != key.size()) {
                error = where + "an empty key or a key with blanks around it";
                return false;
            }
            auto& entries = bundle.sections[section];
            if (!entries.emplace(std::string(key), std::move(text)).second) {
                error = where + "key " + std::string(key) + " of [" + section + "] is given twice";
                return false;
            }
        }
    }
    // Only reached with header_seen false when the content was empty, possibly after a byte order
    // mark.
    if (!header_seen) {
        error = std::string("empty; the first line must be \"") + bundle_header + "\"";
        return false;
    }
    return true;
}

// The size is checked first so an oversized file is refused before it is read; read_whole_file
// fills content or error.
bool read_bundle_file(const fs::path& path, std::string& content, std::string& error)
{
    boost::system::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot be read (" + ec.message() + ")";
        return false;
    }
    if (size > max_bundle_file_size) {
        error = "too large for a language bundle";
        return false;
    }
    if (!qv::read_whole_file(path.string(), content, error)) {
        error = "cannot be read (" + error + ")";
        return false;
    }
    return true;
}

bool load_bundle_file(const fs::path& file, LangBundle& bundle, std::string& error)
{
    std::string content;
    if (!read_bundle_file(file, content, error) || !parse_bundle_text(content, bundle, error)) {
        // Errors get the file name in front, so a folder bundle tells which of its files failed.
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// A bundle folder holds one or more "*.txt" bundle files, read in name order;
// a bundle may also be a single file.
std::shared_ptr<const LangBundle> load_bundle(const std::string& path, std::string& error)
{
    auto bundle = std::make_shared<LangBundle>();
    boost::system::error_code ec;
    const fs::path root(path);
    if (path.empty()) {
        error = "no bundle path";
        return nullptr;
    }
    if (fs::is_directory(root, ec)) {
        std::vector<fs::path> files;
        // Only regular files with the extension ".txt" count; a failing type check just leaves an
        // entry out, while a failing listing refuses the whole bundle.
        for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            boost::system::error_code type_ec;
            if (it->path().extension() == ".txt" && fs::is_regular_file(it->path(), type_ec))
                files.push_back(it->path());
        }
        if (ec) {
            error = path + ": cannot be listed (" + ec.message() + ")";
            return nullptr;
        }
        if (files.empty()) {
            error = path + ": holds no bundle file (*.txt)";
            return nullptr;
        }
        // Sorting by path makes the load order, and so which file reports a duplicate, independent
        // of directory order.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            if (!load_bundle_file(file, *bundle, error))
                return nullptr;
        // folder is the bundle folder itself, or the folder holding a single-file bundle.
        bundle->folder = root.string();
    } else if (fs::is_regular_file(root, ec)) {
        if (!load_bundle_file(root, *bundle, error))
            return nullptr;
        bundle->folder = root.parent_path().string();
    } else {
        error = path + ": no such bundle";
        return nullptr;
    }
    return bundle;
}

// The shared pointer is copied under the lock, so the bundle stays alive for the caller even if
// set_lang_bundle replaces it meanwhile.
std::shared_ptr<const LangBundle> source_bundle()
{
    std::lock_guard lock(g_mutex);
    return g_kept_taken ? g_kept : g_current;
}

// ---------------------------------------------------------------- formatting

struct Placeholder {
    // One parsed placeholder: begin and end delimit it in the format, and the flags and counts
    // tell fill_placeholder how to cut, round and pad the argument.
    std::size_t begin = 0;
    std::size_t end = 0; // one past the conversion character
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    // -1 means not given; read_count never returns a negative value.
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

// Each step is clamped to max_width, so "%99999s" gets a width of 1024 and the product never
// overflows.
int read_count(const std::string& fmt, std::size_t& i)
{
    int value = 0;
    while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
        value = std::min(max_width, value * 10 + (fmt[i] - '0'));
        ++i;
    }
    return value;
}

// Reads the placeholder that starts with the "%" at pos; false when none starts there.
bool parse_placeholder(const std::string& fmt, std::size_t pos, Placeholder& p)
{
    p = Placeholder{};
    p.begin = pos;
    std::size_t i = pos + 1;
    // Flags may repeat and come in any order; '#' is accepted and ignored.
    for (; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (c == '-')
            p.left = true;
        else if (c == '+')
            p.plus = true;
        else if (c == ' ')
            p.space = true;
        else if (c == '0')
            p.zero = true;
        else if (c != '#')
            break;
    }
    // A width must start with 1 to 9, so a leading '0' has already been taken as the zero flag; a
    // '*' is not read, so "%*d" is no placeholder.
    if (i < fmt.size() && fmt[i] >= '1' && fmt[i] <= '9')
        p.width = read_count(fmt, i);
    if (i < fmt.size() && fmt[i] == '.') {
        ++i;
        // A '.' with no digits gives precision 0.
        p.precision = read_count(fmt, i);
    }
    // The first matching length modifier is skipped; "hh" before "h", "ll" before "l" and "I64"
    // before "I" let the longer one win, and none changes how the text argument is used.
    static constexpr std::array<std::string_view, 12> lengths = {
        "hh", "h", "ll", "l", "L", "q", "j", "z", "t", "I64", "I32", "I"};
    for (const auto length : lengths) {
        if (fmt.compare(i, length.size(), length) == 0) {
            i += length.size();
            break;
        }
    }
    // A placeholder cut off by the end of fmt is not one; format_text then outputs its '%' as text
    // and goes on after it.
    if (i >= fmt.size())
        return false;
    // Any other character, such as 'p' or 'n', means no placeholder starts at pos.
    static constexpr std::string_view conversions = "diuoxXeEfFgGaAcCsS";
    if (conversions.find(fmt[i]) == std::string_view::npos)
        return false;
    p.conversion = fmt[i];
    p.end = i + 1;
    return true;
}

bool is_number_conversion(char c)
{
    return std::string_view("diuoxXeEfFgGaA").find(c) != std::string_view::npos;
}

// The first n code points of s (a UTF-8 sequence is never cut).
std::string_view first_code_points(std::string_view s, std::size_t n)
{
    // seen counts lead bytes; the text is cut before the lead byte that would be number n+1, so
    // "ab" with n 1 gives "a" and with n 0 gives an empty text.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == n)
                return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

// A plain decimal number argument rounded to the precision of %f, %e or %g.
bool round_number(std::string_view arg, const Placeholder& p, std::string& out)
{
    // Only a plain decimal argument is rounded; anything from_chars cannot read whole, such as
    // "12px" or an empty text, makes the caller use the argument unchanged.
    std::string_view digits = arg;
    // One leading '+' is stripped because from_chars does not accept it; "+-1" is refused.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-')
            return false;
    }
    if (digits.empty())
        return false;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return false;
    std::chars_format format = std::chars_format::general;
    // Setting bit 0x20 lowercases an ASCII letter, so 'F', 'E' and 'G' choose the same format as
    // their lowercase forms; integer conversions and %a are not rounded.
    const char lower = static_cast<char>(p.conversion | 0x20);
    if (lower == 'f')
        format = std::chars_format::fixed;
    else if (lower == 'e')
        format = std::chars_format::scientific;
    else if (lower != 'g')
        return false;
    // Room for 309 integer digits, the point and max_width decimals.
    std::array<char, 1400> buffer{};
    // With precision at most max_width, "%.2f" on "3.14159" gives "3.14" and "%.3e" on "1234"
    // gives "1.234e+03".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format,
                                      p.precision);
    if (result.ec != std::errc())
        return false;
    out.assign(buffer.data(), result.ptr);
    // For an uppercase conversion the whole result is uppercased, so "%.1E" on "1234" gives
    // "1.2E+03".
    if (p.conversion != lower)
        std::transform(out.begin(), out.end(), out.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return true;
}

std::string fill_placeholder(const Placeholder& p, std::string_view arg)
{
    std::string value;
    const bool number = is_number_conversion(p.conversion);
    // Precision cuts %s and %S to that many code points; for numbers it rounds, and when rounding
    // fails the argument is used as given.
    if ((p.conversion == 's' || p.conversion == 'S') && p.precision >= 0)
        value = first_code_points(arg, static_cast<std::size_t>(p.precision));
    else if (!(number && p.precision >= 0 && round_number(arg, p, value)))
        value = arg;

    // The '+' or ' ' flag only adds a sign to a number that has none, and '+' wins over ' '.
    if (number && !value.empty() && value.front() != '-' && value.front() != '+') {
        if (p.plus)
            value.insert(value.begin(), '+');
        else if (p.space)
            value.insert(value.begin(), ' ');
    }
    // Width counts UTF-8 characters, not bytes, so accented text pads like plain text.
    const std::size_t length = qv::utf8_character_count(value);
    if (p.width > 0 && static_cast<std::size_t>(p.width) > length) {
        const std::size_t pad = static_cast<std::size_t>(p.width) - length;
        if (p.left) {
            value.append(pad, ' ');
        } else if (p.zero && number) {
            // Zero padding goes after a sign or leading blank: "%05d" on "-42" gives "-0042"; the
            // '-' flag wins over '0', and zero padding applies to number conversions only.
            const bool signed_value =
                !value.empty() && (value.front() == '-' || value.front() == '+' || value.front() == ' ');
            value.insert(signed_value ? 1 : 0, pad, '0');
        } else {
            value.insert(0, pad, ' ');
        }
    }
    return value;
}

} // namespace

std::string lang_bundle_path(const std::string& program_folder, const std::string& language)
{
    // A '/' goes between folder and name only when the folder is non-empty and lacks one; the
    // language is appended to the fixed name without a separator.
    std::string path = program_folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + "Quillvaneres" + language;
}

// A bundle that fails to load is traced and still replaces the current one with none, so lookups
// through g_current find nothing until a good bundle is set; the result tells whether one is set
// now.
bool set_lang_bundle(const std::string& path)
{
    std::string error;
    std::shared_ptr<const LangBundle> bundle = load_bundle(path, error);
    if (!bundle)
        qv::trace_message(("Language bundle refused: " + error).c_str());
    // The lock is taken only after loading, so reading and parsing files do not hold up lookups.
    std::lock_guard lock(g_mutex);
    g_current = std::move(bundle);
    return g_current != nullptr;
}

std::string lang_bundle_folder()
{
    const std::shared_ptr<const LangBundle> bundle = source_bundle();
    return bundle ? bundle->folder : std::string();
}

void LoadLangStrings()
{
    {
        std::lock_guard lock(g_mutex);
        g_kept = g_current;
        g_kept_taken = true;
    }
    auto& table = text_table();
    for (int id = lang_text_first_id; id <= lang_text_last_id; ++id)
        table[static_cast<std::size_t>(id - lang_text_first_id)] = LoadLangString(id);
}

struct LangStringsState {
    std::shared_ptr<const LangBundle> current;
    std::shared_ptr<const LangBundle> kept;
    bool kept_taken = false;
    std::vector<std::string> texts;
};

// Captures both bundle pointers, the pinned flag and a copy of the text table, so
// restore_lang_strings can put back the state from before later set_lang_bundle or LoadLangStrings
// calls.
std::shared_ptr<const LangStringsState> lang_strings_state()
{
    auto state = std::make_shared<LangStringsState>();
    {
        std::lock_guard lock(g_mutex);
        state->current = g_current;
        state->kept = g_kept;
        state->kept_taken = g_kept_taken;
    }
    state->texts = text_table();
    return state;
}

void restore_lang_strings(std::shared_ptr<const LangStringsState> state)
{
    // A null state fails the debug assertion and changes nothing.
    if (!QV_ASSERT(state != nullptr))
        return;
    {
        std::lock_guard lock(g_mutex);
        g_current = state->current;
        g_kept = state->kept;
        g_kept_taken = state->kept_taken;
    }
    text_table() = state->texts;
}

std::string LoadLangString(int id)
{
    const std::shared_ptr<const LangBundle> bundle = source_bundle();
    if (bundle) {
        const auto it = bundle->strings.find(id);
        if (it != bundle->strings.end())
            return it->second;
    }
    qv::trace_message(("Unknown resource string id : " + std::to_string(id)).c_str());
    const bool string_found = false;
    QV_ASSERT(string_found);
    return unknown_text();
}

const std::string& lang_text(int id)
{
    const bool known_id = id >= lang_text_first_id && id <= lang_text_last_id;
    if (!QV_ASSERT(known_id))
        return unknown_text();
    return text_table()[static_cast<std::size_t>(id - lang_text_first_id)];
}

// text changes only when both the section and the key are found.
bool lang_section_text(const std::string& section, const std::string& key, std::string& text)
{
    const std::shared_ptr<const LangBundle> bundle = source_bundle();
    if (!bundle)
        return false;
    const auto found_section = bundle->sections.find(section);
    if (found_section == bundle->sections.end())
        return false;
    const auto found = found_section->second.find(key);
    if (found == found_section->second.end())
        return false;
    text = found->second;
    return true;
}

// Arguments are used in order, one per placeholder; a missing argument counts as an empty text and
// extra ones are ignored, so "%-4s|" with "ab" gives "ab  |". "%%" gives one '%', and a '%' that
// starts no placeholder is copied as it is.
std::string format_text(const std::string& fmt, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(fmt.size());
    auto next_arg = args.begin();
    std::size_t i = 0;
    while (i < fmt.size()) {
        const std::size_t percent = fmt.find('%', i);
        if (percent == std::string::npos) {
            out.append(fmt, i, std::string::npos);
            break;
        }
        out.append(fmt, i, percent - i);
        if (percent + 1 < fmt.size() && fmt[percent + 1] == '%') {
            out += '%';
            i = percent + 2;
            continue;
        }
        Placeholder p;
        if (!parse_placeholder(fmt, percent, p)) {
            out += '%';
            i = percent + 1;
            continue;
        }
        std::string_view arg;
        if (next_arg != args.end())
            arg = *next_arg++;
        out += fill_placeholder(p, arg);
        i = p.end;
    }
    return out;
}

std::string format_lang_text(int id, std::initializer_list<std::string_view> args)
{
    return format_text(lang_text(id), args);
}

std::vector<std::string> format_placeholders(const std::string& fmt)
{
    std::vector<std::string> found;
    std::size_t i = 0;
    while ((i = fmt.find('%', i)) != std::string::npos) {
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            i += 2;
            continue;
        }
        Placeholder p;
        if (parse_placeholder(fmt, i, p)) {
            found.push_back(fmt.substr(p.begin, p.end - p.begin));
            i = p.end;
        } else {
            ++i;
        }
    }
    return found;
}
