#include "plc/hardware_model.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string_view> split_fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        if (at >= line.size())
            break;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

bool read_number(std::string_view text, uint32_t limit, uint32_t& out)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > limit)
        return false;
    out = value;
    return true;
}

} // namespace

void hardware_model::clear()
{
    types_.clear();
    driver_ids_.clear();
    node_addresses_.clear();
}

bool hardware_model::parse(std::string_view text, std::string& error)
{
    clear();
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    bool header = false;
    int lineNumber = 0;
    auto fail = [&](const std::string& reason) {
        error = "line " + std::to_string(lineNumber) + ": " + reason;
        clear();
        return false;
    };
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
                ++end;
            text.remove_prefix(end + 1);
        }
        const std::vector<std::string_view> f = split_fields(line);
        if (f.empty() || f[0][0] == '#')
            continue;
        for (const char c : line)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                return fail("the line holds a control character");
        if (!header) {
            if (f.size() != 2 || f[0] != "QVHWM" || f[1] != "1")
                return fail("the file does not start with \"QVHWM 1\"");
            header = true;
            continue;
        }
        uint32_t n = 0;
        if (f[0] == "driver") {
            if (f.size() != 3 || !read_number(f[2], 0xFFFF, n) || n == 0)
                return fail("expected: driver NAME ID (1 to 0xFFFF)");
            if (!driver_ids_.emplace(std::string(f[1]), static_cast<uint16_t>(n)).second)
                return fail("driver \"" + std::string(f[1]) + "\" is given twice");
        } else if (f[0] == "node") {
            if (f.size() != 3 || !read_number(f[2], 0x7FFFFFFF, n))
                return fail("expected: node NAME ADDRESS");
            if (!node_addresses_.emplace(std::string(f[1]), static_cast<int>(n)).second)
                return fail("node \"" + std::string(f[1]) + "\" is given twice");
        } else if (f[0] == "plc") {
            if (f.size() < 2 || f.size() % 2 != 0)
                return fail("expected: plc TYPE [DRIVER NODE]...");
            auto& list = types_[std::string(f[1])];
            if (!list.empty())
                return fail("PLC type \"" + std::string(f[1]) + "\" is given twice");
            for (std::size_t i = 2; i + 1 < f.size(); i += 2)
                list.emplace_back(std::string(f[i]), std::string(f[i + 1]));
        } else {
            return fail("unknown keyword \"" + std::string(f[0]) + "\"");
        }
    }
    if (!header)
        return fail("the file does not start with \"QVHWM 1\"");
    return true;
}

bool hardware_model::load_file(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        clear();
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (!parse(content.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

const std::vector<std::pair<std::string, std::string>>* hardware_model::drivers(const std::string& type) const
{
    const auto found = types_.find(type);
    return found == types_.end() ? nullptr : &found->second;
}

uint16_t hardware_model::driver_id(const std::string& driver) const
{
    const auto found = driver_ids_.find(driver);
    return found == driver_ids_.end() ? 0 : found->second;
}

int hardware_model::node_address(const std::string& node) const
{
    const auto found = node_addresses_.find(node);
    return found == node_addresses_.end() ? -1 : found->second;
}

hardware_model& current_hardware_model()
{
    static hardware_model model;
    return model;
}

bool hardware_model_use_file(const std::string& path, std::string& error)
{
    return current_hardware_model().load_file(path, error);
}

int Grenmot_GetPlcNodeDrivers(std::string& list, const std::string& plcType)
{
    list.clear();
    const auto* drivers = current_hardware_model().drivers(plcType);
    if (!drivers)
        return 0;
    for (const auto& [driver, node] : *drivers)
        list += driver + '\t' + node + '\n';
    return 1;
}

const char* Grenmot_GetNextNodeDriver(std::string& driver, std::string& node, const char* cursor)
{
    driver.clear();
    node.clear();
    if (!cursor || !*cursor)
        return nullptr;
    const char* tab = cursor;
    while (*tab && *tab != '\t' && *tab != '\n')
        ++tab;
    if (*tab != '\t')
        return nullptr;
    const char* end = tab + 1;
    while (*end && *end != '\n')
        ++end;
    driver.assign(cursor, tab);
    node.assign(tab + 1, end);
    return *end ? end + 1 : end;
}

uint16_t Grenmot_GetDriverId(const std::string& driver) { return current_hardware_model().driver_id(driver); }

int Grenmot_GetTolvexAddr(const std::string& node) { return current_hardware_model().node_address(node); }
