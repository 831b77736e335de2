#pragma once
// The symbol library: serves the page symbol object's calls from our plain files
// (formats in src/plc/README.md). A project is loaded from its descriptor XML,
// which lists the devices with their type, PLC number and symbol file; the common
// symbols come from one list file. Symbol files are read once per project load
// (and the common list again only when the file changed), so a lookup costs a
// hash look-up.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plc/symbol_table.h"

// 0 = success; other values name the failure.
using TCompStatus = int;
inline constexpr TCompStatus symb_ok = 0;
inline constexpr TCompStatus symb_err_file = 1;     // a file cannot be read
inline constexpr TCompStatus symb_err_format = 2;   // a file cannot be parsed
inline constexpr TCompStatus symb_err_project = 3;  // the descriptor is no project

// One device entry of a loaded project.
struct DebugEntry {
    std::string name;         // the device's name for display
    std::string device_type;  // the PLC type, as the hardware model names it
    std::string symbol_file;  // path of the device's symbol file ("" without one)
    uint16_t plc = 31;        // PLC number
};

// The symbols of a project: its device entries and the messages of its load.
class DebugList {
public:
    int released = 0;                   // set by the symbol object before it empties the list
    std::vector<DebugEntry> devices;
    std::vector<std::string> messages;  // warnings and errors of the last load
    // The files the last load read or tried to read: the descriptor, the
    // hardware model and the symbol files (a file named twice comes twice).
    std::vector<std::string> files;

    bool HasEntries() const { return !devices.empty() || !messages.empty(); }
    void RemoveAll();
};

// One looked-up symbol.
class DbgSym {
public:
    explicit DbgSym(symbol_record record) : record_(std::move(record)) {}
    virtual ~DbgSym() = default;

    const std::string& GetName() const { return record_.name; }
    int GetType() const { return record_.type; }
    uint32_t GetRange() const { return record_.size; }
    virtual uint32_t GetAddress(int) const { return record_.address; }
    virtual uint16_t GetValue() const { return record_.value; }
    uint8_t GetMask() const { return record_.mask; }

    // The type code of a type name of a channel description (18 for "array").
    static int Name2Type(int, std::string_view typeName) { return symbol_type_from_name(typeName); }

private:
    symbol_record record_;
};

class AdrDebug;

// Prepares a lookup in the common list.
class DebugParser {
public:
    DebugParser() = default;
    ~DebugParser() = default;

private:
    friend class AdrDebug;
    const symbol_table* table_ = nullptr;
};

class AdrDebug {
public:
    // Loads the common symbol list; read again only when the file's time or size
    // changed. The list becomes the one lookups see, until InsertSymbols names a
    // device. Messages of a failure are appended to messages when given.
    TCompStatus LoadSymbolList(const std::string& path, std::vector<std::string>* messages, int);
    void FillDbgMap(DebugParser& parser);
    // Makes a device's symbol file the first place lookups search (then the common
    // list). The file was read by the project load; another one is read now.
    TCompStatus InsertSymbols(const std::string& symbolFile, const void* systemList);
    // The symbol of that name, or null.
    std::unique_ptr<DbgSym> GetDbgSym(std::string_view name, int bigEndian, int);

    // The table of a device's symbol file, read when it is not held yet; null when it
    // cannot be read.
    const symbol_table* DeviceTable(const std::string& symbolFile, std::string* error = nullptr);
    // Reads the device files of a project again (the project loader calls it).
    void ForgetDeviceTables();

private:
    struct held_table;
    std::vector<std::shared_ptr<held_table>> devices_;
    std::shared_ptr<held_table> common_;
    const symbol_table* device_ = nullptr;
    std::string device_path_;
};

// The library's lookup object (never null here).
AdrDebug* GetSymbDebug();

// Loads the project whose descriptor XML is given into the list; 0 on success.
TCompStatus SymbLoadProjectSymbol(DebugList& list, const std::string& descriptorPath);

// The symbol chooser that SymbEditProjectSymbol shows (the Qt program installs a
// dialog, tests a script).
class SymbolChooser {
public:
    virtual ~SymbolChooser() = default;
    // The index of the chosen device and the chosen name; false when cancelled.
    virtual bool Choose(const DebugList& list, std::size_t& device, std::string& name) = 0;
};
void set_symbol_chooser(SymbolChooser* chooser);
bool has_symbol_chooser();
SymbolChooser* symbol_chooser();

// Shows the symbol choice over the project's devices; the chosen name's device
// entry (null when none was chosen) and the name.
const DebugEntry* SymbEditProjectSymbol(std::string& name, DebugList& list);
