#pragma once
// The hardware model of a PLC project (format in src/plc/README.md): per PLC type
// its node drivers with the node each serves, the 16-bit id of each driver and the
// field-network address of each node. The project loader makes a project's model
// file the current one; the Grenmot_* calls answer from it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The driver id of the PLC field network whose node address is the PLC number.
inline constexpr uint16_t hardware_driver_field_network = 0xFDFB;

class hardware_model {
public:
    // Reads a model file's text; false with "line N: reason" for the first bad line
    // (the model then holds nothing).
    bool parse(std::string_view text, std::string& error);
    bool load_file(const std::string& path, std::string& error);
    void clear();

    // The node drivers of a PLC type as (driver, node) pairs; null for an unknown type.
    const std::vector<std::pair<std::string, std::string>>* drivers(const std::string& type) const;
    // 0 for an unknown driver.
    uint16_t driver_id(const std::string& driver) const;
    // -1 for an unknown node.
    int node_address(const std::string& node) const;

private:
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> types_;
    std::map<std::string, uint16_t> driver_ids_;
    std::map<std::string, int> node_addresses_;
};

// The current model (empty until a project names one).
hardware_model& current_hardware_model();
// Makes the file the current model; false (the current model emptied) when it
// cannot be read.
bool hardware_model_use_file(const std::string& path, std::string& error);

// Nonzero when the type is known; list then holds its node drivers, one
// "driver<TAB>node" line each.
int Grenmot_GetPlcNodeDrivers(std::string& list, const std::string& plcType);
// Reads the entry at the cursor (first the list text itself) into driver and node;
// the cursor of the next entry, or null when no entry is left.
const char* Grenmot_GetNextNodeDriver(std::string& driver, std::string& node, const char* cursor);
uint16_t Grenmot_GetDriverId(const std::string& driver);
// The node's address on the field network, -1 for an unknown node.
int Grenmot_GetTolvexAddr(const std::string& node);
