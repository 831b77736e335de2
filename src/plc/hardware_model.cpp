/*
 * Parses a line-based model text, checked against the header "QVHWM" by read_lines, into three
 * maps: driver name to id, node name to address, and PLC type to its list of driver and node
 * pairs. A parse failure leaves all three maps empty. One process-wide model serves the Grenmot_
 * functions, which write a type's pairs as tab- and newline-separated text and step through that
 * text with a cursor.
 */
#include "plc/hardware_model.h"

#include "plc/plain_file_lines.h"
#include "plc/plc_file_texts.h"


void hardware_model::clear()
{
    types_.clear();
    driver_ids_.clear();
    node_addresses_.clear();
}

bool hardware_model::parse(std::string_view text, std::string& error)
{
    clear();
    const auto line = [this](const std::vector<std::string_view>& f, std::string_view raw) -> std::string {
        // Any control character other than tab, or DEL, anywhere in the raw line rejects it.
        for (const char c : raw)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                return plc_file_text("hwm_control");
        uint64_t n = 0;
        if (f[0] == "driver") {
            // Driver ids range from 1 to 0xFFFF, because driver_id returns 0 for an unknown
            // driver.
            if (f.size() != 3 || !plc_files::read_number(f[2], 0xFFFF, n) || n == 0)
                return plc_file_text("hwm_driver");
            // emplace never overwrites an existing entry, so a repeated name is reported instead
            // of replacing the first.
            if (!driver_ids_.emplace(std::string(f[1]), static_cast<uint16_t>(n)).second)
                return plc_file_text("hwm_driver_twice", {f[1]});
        } else if (f[0] == "node") {
            // Node addresses are kept non-negative, because node_address returns -1 for an unknown
            // node.
            if (f.size() != 3 || !plc_files::read_number(f[2], 0x7FFFFFFF, n))
                return plc_file_text("hwm_node");
            if (!node_addresses_.emplace(std::string(f[1]), static_cast<int>(n)).second)
                return plc_file_text("hwm_node_twice", {f[1]});
        } else if (f[0] == "plc") {
            // "plc TYPE d1 n1 d2 n2" has six fields and yields two pairs; an odd field count
            // leaves a driver without a node.
            if (f.size() < 2 || f.size() % 2 != 0)
                return plc_file_text("hwm_plc");
            auto& list = types_[std::string(f[1])];
            if (!list.empty())
                return plc_file_text("hwm_plc_twice", {f[1]});
            for (std::size_t i = 2; i + 1 < f.size(); i += 2)
                list.emplace_back(std::string(f[i]), std::string(f[i + 1]));
        } else {
            return plc_file_text("hwm_keyword", {f[0]});
        }
        return {};
    };
    if (!plc_files::read_lines(text, "QVHWM", line, error)) {
        clear();
        return false;
    }
    return true;
}

bool hardware_model::load_file(const std::string& path, std::string& error)
{
    return plc_files::load_model_file(*this, path, error);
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
    // A function-local static, so every caller shares a single model.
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
    // For "D1\tN1\nD2\tN2", the first call gives D1 and N1 and returns a pointer at "D2"; the
    // second returns the pointer at the terminator, and a call with that pointer returns null.
    return *end ? end + 1 : end;
}

uint16_t Grenmot_GetDriverId(const std::string& driver) { return current_hardware_model().driver_id(driver); }

int Grenmot_GetTolvexAddr(const std::string& node) { return current_hardware_model().node_address(node); }
