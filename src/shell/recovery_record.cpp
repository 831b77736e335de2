#include "shell/recovery_record.h"

#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"

#include <charconv>
#include <map>

namespace qv {

namespace {

constexpr std::string_view kFirstLine = "QVRECOVERY 1";

std::string escaped(std::string_view value)
{
    std::string out;
    for (const char c : value) {
        switch (c) {
        case '%': out += "%25"; break;
        case '\t': out += "%09"; break;
        case '\n': out += "%0A"; break;
        case '\r': out += "%0D"; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            unsigned code = 0;
            const auto [end, ec] = std::from_chars(value.data() + i + 1, value.data() + i + 3, code, 16);
            if (ec == std::errc() && end == value.data() + i + 3) {
                out += static_cast<char>(code);
                i += 2;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

bool read_number(const std::string& text, std::int64_t& number)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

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
    line("relative_to", record.relative_to);
    line("written", std::to_string(record.written));
    line("pid", std::to_string(record.pid));
    line("base", record.has_base ? "1" : "0");
    return text;
}

bool parse_recovery_record(std::string_view text, RecoveryRecord& record, std::string& error)
{
    std::map<std::string, std::string, std::less<>> values;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            if (line != kFirstLine) {
                error = shell_text("recovery_no_record");
                return false;
            }
            first = false;
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        values[std::string(line.substr(0, tab))] = unescaped(line.substr(tab + 1));
    }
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
    if (!read_number(values["written"], read.written)) {
        error = shell_text("recovery_record_time");
        return false;
    }
    if (const auto pid = values.find("pid"); pid != values.end() && !read_number(pid->second, read.pid))
        read.pid = 0;
    read.has_base = values["base"] == "1";
    if (read.relative_to.empty()) {
        error = shell_text("recovery_record_no_base_path");
        return false;
    }
    record = std::move(read);
    return true;
}

} // namespace qv
