/*
 * Serves symbol lookups from two kinds of tables held by one process-wide AdrDebug: a common list,
 * kept with its file's path, modification time and size, and the device tables that a project load
 * reads. SymbLoadProjectSymbol empties the caller's DebugList and reads the descriptor XML. It
 * then drops the device tables held before, applies the hardware model and reads each device's
 * symbol file, so later InsertSymbols calls find their table already held. GetDbgSym searches the
 * device table chosen by InsertSymbols first and the common list second. SymbEditProjectSymbol
 * shows a choice only through the chooser installed by set_symbol_chooser.
 */
#include "plc/symbol_library.h"

#include <sys/stat.h>

#include <pugixml.hpp>

#include "foundation/debug_assert.h"
#include "foundation/missing_hook.h"
#include "foundation/paths.h"
#include "plc/hardware_model.h"
#include "plc/plc_file_texts.h"
#include "plc/project_xml_file.h"

// A loaded table with the path it came from; time and size are filled only for the common list, so
// device tables keep 0 and -1 and are matched by path alone.
struct AdrDebug::held_table {
    std::string path;
    int64_t time = 0;
    int64_t size = -1;
    symbol_table table;
};

namespace {

// Null until set_symbol_chooser stores one; nothing here deletes it.
SymbolChooser* installed_chooser = nullptr;

// Modification time in nanoseconds since the epoch, plus the size; 5 s and 200 ns give 5000000200.
// False when stat fails, leaving both outputs untouched.
bool file_stamp(const std::string& path, int64_t& time, int64_t& size)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    time = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    size = static_cast<int64_t>(st.st_size);
    return true;
}

// A path of the descriptor, taken relative to the descriptor's folder.
std::string resolve_beside(const std::string& descriptor, const std::string& path)
{
    // Empty and absolute paths come back as stored; a relative one is joined to the descriptor's
    // parent folder, or to "." when that part is empty, and then normalized.
    const std::string stored = qv::to_stored_path(path);
    if (stored.empty() || qv::is_absolute_path(stored))
        return stored;
    std::string folder = GetPathPart(descriptor, path_part_parent);
    if (folder.empty())
        folder = ".";
    return qv::lexically_normal_path(folder + "/" + stored);
}

} // namespace

void DebugList::RemoveAll()
{
    devices.clear();
    messages.clear();
    files.clear();
}

TCompStatus AdrDebug::LoadSymbolList(const std::string& path, std::vector<std::string>* messages, int)
{
    // Clearing the device table leaves the common list as the only one lookups see until
    // InsertSymbols names a device again; device_path_ stays, but InsertSymbols' shortcut also
    // needs device_ non-null.
    device_ = nullptr;
    int64_t time = 0;
    int64_t size = 0;
    // A file that cannot be stat'ed or parsed drops the held list, so lookups see no stale
    // symbols; an unchanged path, time and size returns success without reading.
    if (!file_stamp(path, time, size)) {
        common_.reset();
        if (messages)
            messages->push_back(path + ": " + plc_file_text("cannot_be_read"));
        return symb_err_file;
    }
    if (common_ && common_->path == path && common_->time == time && common_->size == size)
        return symb_ok;
    auto held = std::make_shared<held_table>();
    std::string error;
    if (!held->table.load_file(path, error)) {
        common_.reset();
        if (messages)
            messages->push_back(error);
        return symb_err_format;
    }
    held->path = path;
    held->time = time;
    held->size = size;
    // The new table replaces the old one only after it loaded completely.
    common_ = std::move(held);
    return symb_ok;
}

// The parser gets a raw pointer into common_, valid only until LoadSymbolList replaces or drops
// the common list.
void AdrDebug::FillDbgMap(DebugParser& parser) { parser.table_ = common_ ? &common_->table : nullptr; }

const symbol_table* AdrDebug::DeviceTable(const std::string& symbolFile, std::string* error)
{
    // Linear search by exact path text, so the same file written another way is read and held
    // twice.
    for (const auto& held : devices_)
        if (held->path == symbolFile)
            return &held->table;
    auto held = std::make_shared<held_table>();
    std::string message;
    // An empty path fails with its own message rather than a load error.
    if (symbolFile.empty() || !held->table.load_file(symbolFile, message)) {
        if (error)
            *error = symbolFile.empty() ? plc_file_text("no_symbol_file") : message;
        return nullptr;
    }
    held->path = symbolFile;
    // Tables live behind shared_ptr, so the returned pointer stays valid while more are appended,
    // until ForgetDeviceTables.
    devices_.push_back(held);
    return &held->table;
}

void AdrDebug::ForgetDeviceTables()
{
    // device_ points into devices_, so it is cleared along with them.
    device_ = nullptr;
    device_path_.clear();
    devices_.clear();
}

TCompStatus AdrDebug::InsertSymbols(const std::string& symbolFile, const void*)
{
    // The device looked up last is asked again most often: no search then.
    if (device_ && device_path_ == symbolFile)
        return symb_ok;
    // On failure device_ is null and the path is cleared, so lookups fall back to the common list
    // alone.
    device_ = DeviceTable(symbolFile);
    if (!device_) {
        device_path_.clear();
        return symb_err_file;
    }
    device_path_ = symbolFile;
    return symb_ok;
}

std::unique_ptr<DbgSym> AdrDebug::GetDbgSym(std::string_view name, int bigEndian, int)
{
    symbol_record record;
    // Device table first, then the common list; the third argument is ignored.
    if (device_ && device_->find(name, bigEndian, record))
        return std::make_unique<DbgSym>(std::move(record));
    if (common_ && common_->table.find(name, bigEndian, record))
        return std::make_unique<DbgSym>(std::move(record));
    return nullptr;
}

AdrDebug* GetSymbDebug()
{
    // A function-local static: one library for the whole process, built on the first call.
    static AdrDebug library;
    return &library;
}

TCompStatus SymbLoadProjectSymbol(DebugList& list, const std::string& descriptorPath)
{
    // The list is emptied even when the load fails, and the descriptor is recorded first so files
    // names it even when it cannot be read.
    list.RemoveAll();
    list.files.push_back(descriptorPath);
    pugi::xml_document doc;
    std::string failure;
    if (!load_project_xml(doc, descriptorPath, failure)) {
        list.messages.push_back(failure);
        return symb_err_file;
    }
    const pugi::xml_node project = doc.child("project");
    if (!project) {
        list.messages.push_back(descriptorPath + ": " + plc_file_text("no_project_element"));
        return symb_err_project;
    }
    AdrDebug* library = GetSymbDebug();
    // Device tables of the previous project are dropped only once the descriptor proved to be a
    // project; an earlier failure keeps them.
    library->ForgetDeviceTables();

    std::string error;
    const std::string model = project.attribute("hwmodel").as_string();
    // Without an "hwmodel" attribute the current hardware model is emptied; a model file that
    // fails adds a message but leaves the status at success.
    if (!model.empty()) {
        const std::string modelFile = resolve_beside(descriptorPath, model);
        list.files.push_back(modelFile);
        if (!hardware_model_use_file(modelFile, error))
            list.messages.push_back(error);
    } else {
        current_hardware_model().clear();
    }

    TCompStatus status = symb_ok;
    for (pugi::xml_node device = project.child("device"); device; device = device.next_sibling("device")) {
        DebugEntry entry;
        entry.name = device.attribute("name").as_string();
        if (entry.name.empty())
            entry.name = device.attribute("dnl").as_string();
        entry.device_type = device.attribute("type").as_string();
        // The PLC number is 31 when the "plc" attribute is missing.
        entry.plc = static_cast<uint16_t>(device.attribute("plc").as_uint(31));
        entry.symbol_file = resolve_beside(descriptorPath, device.attribute("symbols").as_string());
        if (!entry.symbol_file.empty())
            list.files.push_back(entry.symbol_file);
        // A failing symbol file sets symb_err_format but the loop goes on, so every failing file
        // adds its message; a device without a file is accepted.
        if (!entry.symbol_file.empty() && !library->DeviceTable(entry.symbol_file, &error)) {
            list.messages.push_back(error);
            status = symb_err_format;
        }
        list.devices.push_back(std::move(entry));
    }
    // Any failure discards all device entries but keeps the messages and files.
    if (status != symb_ok)
        list.devices.clear();
    return status;
}

void set_symbol_chooser(SymbolChooser* chooser) { installed_chooser = chooser; }

bool has_symbol_chooser() { return installed_chooser != nullptr; }

SymbolChooser* symbol_chooser() { return installed_chooser; }

const DebugEntry* SymbEditProjectSymbol(std::string& name, DebugList& list)
{
    // Without a chooser the missing hook is reported; an empty device list returns null without
    // asking.
    if (!installed_chooser) {
        QV_MISSING_HOOK("symbol_chooser");
        return nullptr;
    }
    if (list.devices.empty())
        return nullptr;
    std::size_t device = 0;
    std::string chosen;
    // A device index out of range counts as no choice, and name is written only on success.
    if (!installed_chooser->Choose(list, device, chosen) || device >= list.devices.size())
        return nullptr;
    name = chosen;
    return &list.devices[device];
}
