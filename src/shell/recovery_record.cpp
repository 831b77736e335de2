/*
 * Turns a RecoveryRecord into its text and back. format_recovery_record writes the header line,
 * then one key-TAB-escaped-value line per field, leaving out an empty save_as and unknown
 * fingerprints, with one "replaces" line per entry. parse_recovery_record checks the header,
 * gathers every other key into a map and the "replaces" values into a list, and requires page,
 * title, relative_to and written. It then fills a fresh record that reaches the caller only when
 * every check passes.
 */
#include "shell/recovery_record.h"

#include "shell/shell_texts.h"

#include "foundation/c_escape.h"
#include "foundation/lang_strings.h"

#include <charconv>
#include <map>
#include <utility>

namespace qv {

namespace {

constexpr std::string_view kFirstLine = "QVRECOVERY 1";

// The characters that would break a line or a field (and the backslash) in
// C's escapes, as the session's record writes them.
constexpr std::string_view kEscapes = "\tt\nn\rr";

std::string escaped(std::string_view value)
{
    std::string out;
    c_escape(out, value, kEscapes);
    return out;
}

// Leniently: a bad escape stays as it stands.
std::string unescaped(std::string_view value)
{
    std::string out;
    c_unescape(out, value, kEscapes, true);
    return out;
}

bool read_number(const std::string& text, std::int64_t& number)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string fingerprint_text(const RecoveryFingerprint& print)
{
    // A 64-bit checksum has at most 16 hex digits, so 17 bytes always suffice. For example, length
    // 5 with checksum 255 gives "5 ff".
    char sum[17];
    const auto [end, ec] = std::to_chars(sum, sum + sizeof sum, print.checksum, 16);
    (void)ec;
    return std::to_string(print.length) + " " + std::string(sum, end);
}

bool read_fingerprint(const std::string& text, RecoveryFingerprint& print)
{
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos || !read_number(text.substr(0, blank), print.length) || print.length < 0)
        return false;
    const char* first = text.data() + blank + 1;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, print.checksum, 16);
    // The checksum must be hex digits right up to the line's end: "5 ff" reads as 5 and 255, while
    // "5 ", "5 -1" and "5 ff x" all fail.
    return first != last && *first != '-' && *first != '+' && ec == std::errc() && end == last;
}

} // namespace

RecoveryFingerprint RecoveryFingerprint::of(std::string_view bytes)
{
    // This is 64-bit FNV-1a: each byte is XORed in, then multiplied by the prime, wrapping modulo
    // 2^64. The cast to unsigned char keeps bytes above 0x7F from being sign-extended.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return {static_cast<std::int64_t>(bytes.size()), hash};
}

std::string format_recovery_record(const RecoveryRecord& record)
{
    std::string text(kFirstLine);
    text += '\n';
    const auto line = [&text](std::string_view key, std::string_view value) {
        text += key;
        text += '\t';
        text += escaped(value);
        text += '\n';
    };
    line("page", record.page);
    line("title", record.title);
    // An absent save_as reads back as empty through values["save_as"], so leaving it out keeps the
    // round trip exact.
    if (!record.save_as.empty())
        line("save_as", record.save_as);
    line("relative_to", record.relative_to);
    line("written", std::to_string(record.written));
    line("pid", std::to_string(record.pid));
    // The parser treats anything but "1", including a missing line, as false.
    line("base", record.has_base ? "1" : "0");
    const auto fingerprint = [&line](std::string_view key, const RecoveryFingerprint& print) {
        // An unknown print is left out. The parser then keeps the default length -1, so it stays
        // unknown.
        if (print.known())
            line(key, fingerprint_text(print));
    };
    fingerprint("copy", record.copy);
    fingerprint("previous", record.previous);
    fingerprint("base_copy", record.base);
    for (const std::string& replaced : record.replaces)
        line("replaces", replaced);
    return text;
}

bool parse_recovery_record(std::string_view text, RecoveryRecord& record, std::string& error)
{
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> replaces;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read. The '\r' strip below lets CRLF text parse.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The very first line, even a blank one, must be the header.
        if (first) {
            if (line != kFirstLine) {
                error = shell_text("recovery_no_record");
                return false;
            }
            first = false;
            continue;
        }
        const std::size_t tab = line.find('\t');
        // A line without a TAB is skipped rather than treated as an error.
        if (tab == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, tab);
        if (key == "replaces")
            replaces.push_back(unescaped(line.substr(tab + 1)));
        else
            values[std::string(key)] = unescaped(line.substr(tab + 1));
    }
    // If first is still set, no line was read at all: the text was empty.
    if (first) {
        error = shell_text("recovery_record_empty");
        return false;
    }
    for (const char* key : {"page", "title", "relative_to", "written"})
        if (values.find(key) == values.end()) {
            error = format_text(shell_text("recovery_record_lacks"), {key});
            return false;
        }
    RecoveryRecord read;
    read.page = values["page"];
    read.title = values["title"];
    read.relative_to = values["relative_to"];
    read.save_as = values["save_as"];
    read.replaces = std::move(replaces);
    if (!read_number(values["written"], read.written)) {
        error = shell_text("recovery_record_time");
        return false;
    }
    // An unreadable pid becomes 0 instead of rejecting the record.
    if (const auto pid = values.find("pid"); pid != values.end() && !read_number(pid->second, read.pid))
        read.pid = 0;
    read.has_base = values["base"] == "1";
    for (const auto& [key, print] : {std::pair<const char*, RecoveryFingerprint*>{"copy", &read.copy},
                                     {"previous", &read.previous},
                                     {"base_copy", &read.base}})
        if (const auto found = values.find(key); found != values.end() && !read_fingerprint(found->second, *print)) {
            error = format_text(shell_text("recovery_record_fingerprint"), {key});
            return false;
        }
    // Having the key is not enough: an empty relative_to is rejected as well.
    if (read.relative_to.empty()) {
        error = shell_text("recovery_record_no_base_path");
        return false;
    }
    // On every failure path the caller's record is left untouched.
    record = std::move(read);
    return true;
}

} // namespace qv
