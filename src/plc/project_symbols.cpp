/*
 * Loads a PLC project for symbol lookups: the descriptor XML lists device files, the symbol
 * library reads the project's symbols, and each device file's "$VIS_GEN" section becomes a channel
 * tree whose named items are indexed by name. All of this lives in one CProjectSymbolsData.
 * LoadProject must succeed before LookupSymbol, ResolveChannel or PickChannel, which otherwise
 * return 0 with an error text. ResolveChannel turns a stored channel reference into a symbol and
 * PLC number, falling back on LookupSymbol. PickChannel resolves the installed picker's choice, or
 * else the symbol library's.
 */
#include "plc/project_symbols.h"

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <vector>

#include <pugixml.hpp>

#include "foundation/debug_assert.h"
#include "foundation/html_text.h"
#include "foundation/lang_strings.h"
#include "foundation/missing_hook.h"
#include "foundation/paths.h"
#include "foundation/user_messages.h"
#include "plc/addr_space.h"
#include "plc/channel_xml.h"
#include "plc/dir_watches.h"
#include "plc/gen_item.h"
#include "plc/hardware_model.h"
#include "plc/items/mem_item.h"
#include "plc/register_names.h"
#include "plc/super_file.h"
#include "plc/symbol_library.h"

// One channel of the map: its device's PLC number and the channel item.
struct CHANNELLINK {
    int plc = 31;
    const visual::viz2channel_item* item = nullptr; // into a channel tree
};

struct CProjectSymbolsData {
    CDirChangeWatchesVar* owner = nullptr;
    // Nonzero only after a LoadProject whose symbol load succeeded.
    int loaded = 0;
    std::string descriptor;
    DebugList symbols;
    // The newest modification time among the device files, with newest_file. Together with the
    // descriptor they decide whether LoadProject may skip a reload.
    int64_t newest_time = 0;     // nanoseconds since the epoch
    std::string newest_file;
    std::vector<CHANNELTREE> trees;
    // Channel name to link, where several devices may share a name. The item pointers point into
    // the chains of trees, so Clear empties both together.
    std::multimap<std::string, CHANNELLINK> channels;
    // What the last load read or tried to read; unloading keeps it, so the
    // files of a load that failed can be watched for their repair.
    std::vector<std::string> last_load_files;

    ~CProjectSymbolsData() { DeleteTrees(); }
    void Clear();
    void DeleteTrees();
};

namespace {

// One picker for the whole program. PickChannel needs it whenever channel trees are loaded.
ChannelPicker* installed_picker = nullptr;
// When empty, LookupCommonSymbol searches the module's own folder instead.
std::string common_symbol_folder;

bool ends_with_no_case(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && html_equal_ignoring_case(text.substr(text.size() - end.size()), end);
}

enum class file_state { missing, present, unreadable };

// Time is in nanoseconds since the epoch. A path that does not exist, or whose folder part is not
// a folder, is missing; any other stat failure makes it unreadable.
file_state file_time(const std::string& path, int64_t& time)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? file_state::missing : file_state::unreadable;
    time = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return file_state::present;
}

// Adds a file to the list unless it is there.
void note_file(std::vector<std::string>& files, const std::string& path)
{
    if (std::find(files.begin(), files.end(), path) == files.end())
        files.push_back(path);
}

bool file_exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The device file of a "device" element: the folder text (relative to the
// descriptor's folder, canonicalised, its trailing separator kept) followed by the
// file name, with no separator inserted between them.
std::string device_file_path(const std::string& descriptor, const std::string& folderText, const std::string& dnl)
{
    // When the descriptor's parent part is "/p", the folder "dev/" and the file "a.dnl" give
    // "/p/dev/a.dnl". An empty parent part makes the folder relative to ".".
    std::string folder = qv::to_stored_path(folderText);
    if (!qv::is_absolute_path(folder)) {
        std::string base = GetPathPart(descriptor, path_part_parent);
        const std::string joined = (base.empty() ? std::string(".") : base) + "/" + folder;
        folder = qv::lexically_normal_path(joined);
        // If normalising dropped the folder text's trailing separator, it is put back, because the
        // file name is appended without one.
        if (!joined.empty() && joined.back() == '/' && (folder.empty() || folder.back() != '/'))
            folder += '/';
    }
    return folder + qv::to_stored_path(dnl);
}

// The part of a symbol before its first "[" (all of it without one).
std::string before_bracket(const std::string& symbol) { return symbol.substr(0, symbol.find('[')); }

// The channel symbol of an item: for an array only the part before its first "[".
std::string channel_symbol_of(const visual::viz2channel_item& item)
{
    if (DbgSym::Name2Type(1, item.type_name) == symbol_type_array)
        return before_bracket(item.item_symbol);
    return item.item_symbol;
}

void shorten_address(SYMBINFO& out)
{
    uint16_t shortAddress = 0;
    // Only an address that the default PLC address space maps to 16 bits is shortened. Otherwise
    // address keeps the long value and error is set.
    if (long_to_short_address(&shortAddress, out.raw_address, addr_space_plc_type_default))
        out.address = shortAddress;
    else
        out.error = lang_text(22044);
}

void fill_from_symbol(SYMBINFO& out, int plc, const DbgSym& symbol, int shorten)
{
    out.plc = plc;
    out.raw_address = out.address = symbol.GetAddress(0);
    out.name = symbol.GetName();
    out.type = symbol.GetType();
    out.size = symbol.GetRange();
    out.value = symbol.GetValue();
    out.mask = symbol.GetMask();
    out.error.clear();
    if (shorten && out.raw_address > 0xFFFF)
        shorten_address(out);
}

// A register or stack name the binding page writes for a direct binding: the
// place the direct binding has (byte order plays no part there).
void fill_from_register(SYMBINFO& out, const register_binding& binding)
{
    const register_place place = register_binding_place(binding);
    out.plc = 31;
    out.raw_address = out.address = place.address;
    out.name = register_name(binding);
    // A bit binding counts as size 1, with its bit number as the value and the place's mask.
    out.size = binding.size == kRegisterBitSize ? 1 : static_cast<uint32_t>(binding.size);
    out.type = binding.size == kRegisterBitSize ? symbol_type_bit
               : binding.size == 1          ? symbol_type_byte
               : binding.size == 2          ? symbol_type_word
                                            : symbol_type_longword;
    out.value = binding.size == kRegisterBitSize ? static_cast<uint16_t>(mask_to_bit_number(place.mask)) : 0;
    out.mask = place.mask;
    out.error.clear();
}

// The PLC number of a device from its "plc" element: "addr" when present, else the
// field-network node of its type in the hardware model; 31 when neither tells.
int device_plc(const pugi::xml_node& plc, bool& known)
{
    known = true;
    if (const pugi::xml_attribute addr = plc.attribute("addr"))
        return addr.as_int();
    const pugi::xml_attribute type = plc.attribute("type");
    // known turns false only here, and then LoadProject enters none of the device's channels. An
    // unknown type, or a type without a field-network driver, still counts as known and gives 31.
    if (!type) {
        QV_ASSERT(!"channel description without PLC type");
        known = false;
        return 31;
    }
    std::string list;
    if (!Grenmot_GetPlcNodeDrivers(list, type.as_string())) {
        QV_ASSERT(!"unknown PLC type");
        return 31;
    }
    std::string driver;
    std::string node;
    // The first driver in the type's node list that is the field-network driver gives the PLC
    // number, from its node.
    for (const char* cursor = list.c_str(); (cursor = Grenmot_GetNextNodeDriver(driver, node, cursor)) != nullptr;) {
        if (Grenmot_GetDriverId(driver) == hardware_driver_field_network)
            return Grenmot_GetTolvexAddr(node);
    }
    return 31;
}

} // namespace

void CProjectSymbolsData::DeleteTrees()
{
    for (CHANNELTREE& tree : trees)
        delete tree.chain;
    trees.clear();
}

void CProjectSymbolsData::Clear()
{
    loaded = 0;
    if (owner)
        owner->RemoveAll();
    descriptor.clear();
    if (symbols.HasEntries()) {
        symbols.released = 1;
        symbols.RemoveAll();
    }
    newest_time = 0;
    newest_file.clear();
    channels.clear();
    DeleteTrees();
}

void set_channel_picker(ChannelPicker* picker) { installed_picker = picker; }

bool has_channel_picker() { return installed_picker != nullptr; }

ChannelPicker* channel_picker() { return installed_picker; }

void SetCommonSymbolFolder(const std::string& folder) { common_symbol_folder = folder; }

std::string GetCommonSymbolFolder() { return common_symbol_folder; }

int symbol_device_big_endian(const std::string& deviceType)
{
    // A type that is empty or starts with a blank, a control character or a byte above 127 counts
    // as big-endian, as do the listed prefixes and a leading "V". For example, "KRM12" gives 1 and
    // "A100" gives 0.
    if (deviceType.empty() || static_cast<signed char>(deviceType[0]) <= 32)
        return 1;
    static constexpr const char* prefixes[] = {"KR40", "KR50", "KRM", "KRS", "KRX"};
    for (const char* prefix : prefixes)
        if (deviceType.rfind(prefix, 0) == 0)
            return 1;
    return deviceType[0] == 'V' ? 1 : 0;
}

std::string project_descriptor_path(const std::string& path)
{
    const std::string stored = qv::to_stored_path(path);
    // Case is ignored, so "Plant.PRJ" becomes "Plant.xml". Any other path is taken as the
    // descriptor itself.
    if (ends_with_no_case(stored, ".prj"))
        return stored.substr(0, stored.size() - 4) + ".xml";
    return stored;
}

bool same_project(const std::string& a, const std::string& b)
{
    // "A.prj" and "a.XML" name the same project, because both become descriptor paths and are
    // compared ignoring case.
    return html_equal_ignoring_case(project_descriptor_path(a), project_descriptor_path(b));
}

CProjectSymbols::CProjectSymbols() : data_(std::make_unique<CProjectSymbolsData>()) {}

CProjectSymbols::~CProjectSymbols() = default;

void CProjectSymbols::SetDocument(CDirChangeWatchesVar* watches) { data_->owner = watches; }

std::string CProjectSymbols::GetProjectPath() const { return data_->descriptor; }

bool CProjectSymbols::IsLoaded() const { return data_->loaded != 0; }

std::size_t CProjectSymbols::GetChannelTreeCount() const { return data_->trees.size(); }

const CHANNELTREE& CProjectSymbols::GetChannelTree(std::size_t index) const { return data_->trees.at(index); }

std::string CProjectSymbols::GetNewestDeviceFile() const { return data_->newest_file; }

const std::vector<std::string>& CProjectSymbols::GetLastLoadFiles() const { return data_->last_load_files; }

int CProjectSymbols::Clear()
{
    if (!data_->loaded)
        return 0;
    data_->Clear();
    return 1;
}

std::string CProjectSymbols::LoadProject(const std::string& pathIn, int report, int force)
{
    CProjectSymbolsData& d = *data_;
    // Filled anew on each call: the descriptor first, then the device files, then the files the
    // symbol library read, each listed once.
    d.last_load_files.clear();
    std::string path = pathIn;
    if (path.empty()) {
        qv::FileChoice choice;
        choice.caption = lang_text(22034);
        choice.filter = "Projekt Tarvenide (*.prj)";
        const std::optional<std::string> chosen = qv::user_messages().choose_file(choice);
        // A cancelled choice returns an empty text and leaves the current project loaded.
        if (!chosen || chosen->empty())
            return {};
        path = *chosen;
    }
    const std::string stored = qv::to_stored_path(path);
    const std::string descriptor = project_descriptor_path(stored);
    // fromProject holds only for a ".prj" path. The missing-descriptor warning is shown only then,
    // and only when that ".prj" file exists.
    const bool fromProject = descriptor != stored;
    const bool projectExists = fromProject && file_exists(stored);
    d.last_load_files.push_back(descriptor);
    if (!file_exists(descriptor)) {
        if (report && fromProject && projectExists)
            qv::message_box(lang_text(22035), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        return {};
    }

    // The device files and the newest of them.
    std::vector<std::string> devices;
    int64_t newestTime = 0;
    std::string newestFile;
    bool read = false;
    bool changed = force != 0;
    pugi::xml_document doc;
    if (doc.load_file(descriptor.c_str())) {
        const pugi::xml_node project = doc.child("project");
        if (project && project.child("device")) {
            read = true;
            for (pugi::xml_node device = project.child("device"); device; device = device.next_sibling("device")) {
                const std::string file = device_file_path(descriptor, device.attribute("path").as_string(),
                                                          device.attribute("dnl").as_string());
                devices.push_back(file);
                int64_t time = 0;
                const file_state state = file_time(file, time);
                // If a device file's state cannot be told, the scan stops and read is cleared.
                // That rules out the reuse check below and forces a full reload.
                if (state == file_state::unreadable) {
                    read = false;
                    break;
                }
                if (state == file_state::present) {
                    if (time > newestTime) {
                        newestTime = time;
                        newestFile = file;
                    }
                } else {
                    // A missing device file forces a reload. It counts as the newest file only
                    // until a present file is found, and any present file with a later time
                    // replaces it.
                    changed = true;
                    if (newestFile.empty())
                        newestFile = file;
                }
            }
        }
    }

    for (const std::string& file : devices)
        note_file(d.last_load_files, file);

    // The loaded data is kept when all of these hold: no force was given, the same descriptor is
    // loaded (ignoring case), the descriptor listed devices that could all be checked, and the
    // newest device file and its time are unchanged. The path is then returned as given.
    if (!changed && d.loaded && html_equal_ignoring_case(d.descriptor, descriptor) && read &&
        d.newest_time == newestTime && html_equal_ignoring_case(d.newest_file, newestFile))
        return path;

    // Everything is dropped before the new symbol load, so a failed load leaves nothing loaded.
    d.Clear();
    const TCompStatus status = SymbLoadProjectSymbol(d.symbols, descriptor);
    for (const std::string& file : d.symbols.files)
        note_file(d.last_load_files, file);
    if (status != symb_ok) {
        // The messages name the file that failed, the place in it and why.
        std::string details;
        for (const std::string& message : d.symbols.messages) {
            qv::trace_message(message.c_str());
            details += "\n" + message;
        }
        // Clearing again drops whatever the failed symbol load left behind.
        d.Clear();
        if (report)
            qv::message_box(lang_text(22035) + "\n" + details, qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        return {};
    }
    d.loaded = 1;
    d.descriptor = descriptor;
    d.newest_time = newestTime;
    d.newest_file = newestFile;

    for (const std::string& file : devices) {
        // When an owner is set, each device file is watched after a successful load, even when its
        // channel section turns out unusable.
        if (d.owner)
            d.owner->AddWatch(file);
        CSuperFile in;
        // A file without a "$VIS_GEN" section, or with an empty one, adds no tree.
        if (!in.OpenSection(file, "$VIS_GEN", CSuperFile::modeRead | CSuperFile::shareDenyWrite))
            continue;
        const int length = in.GetSectionLength();
        if (length <= 0)
            continue;
        std::vector<char> buffer(static_cast<std::size_t>(length));
        const unsigned got = in.ReadSectionData(buffer.data(), static_cast<unsigned>(length));
        visual::viz2channel_doc reader;
        visual::channel_chain chain(reader.Load(buffer.data(), got));
        const pugi::xml_node plc = reader.GetOrCreateChild("plc");
        if (!chain || !plc) {
            QV_ASSERT(!"device file without a usable channel description");
            continue;
        }
        // The tree is kept and owns its chain even when its PLC number is unknown; only its
        // channels stay out of the map.
        CHANNELTREE& tree = d.trees.emplace_back();
        tree.chain = chain.release();
        bool known = false;
        tree.plc = device_plc(plc, known);
        if (!known)
            continue;
        // Enter the channels; a stray type node in the chain is skipped.
        for (visual::viz2channel_type* node = tree.chain; node; node = node->next) {
            if (!node->IsItem()) {
                qv::trace_message(("channel chain of " + file + " holds a type node; skipped").c_str());
                continue;
            }
            const auto* item = static_cast<const visual::viz2channel_item*>(node);
            // Unnamed items stay out of the map. The same name on several devices gives separate
            // entries.
            if (!item->Name().empty())
                d.channels.emplace(item->Name(), CHANNELLINK{tree.plc, item});
        }
    }
    return path;
}

int CProjectSymbols::LookupSymbol(SYMBINFO* out, int plc, const std::string& name, int shorten, int message)
{
    CProjectSymbolsData& d = *data_;
    if (!d.loaded) {
        out->error = lang_text(22003);
        return 0;
    }
    if (name.empty()) {
        out->error = format_lang_text(22042, {" "});
        return 0;
    }
    // Valid PLC numbers run from 0 to 31. The checks run in this order, so an unloaded project is
    // reported ahead of an empty name.
    if (plc < 0 || plc > 31) {
        out->error = lang_text(22036);
        return 0;
    }
    const DebugEntry* entry = nullptr;
    for (const DebugEntry& e : d.symbols.devices) {
        if (e.plc != plc)
            continue;
        // Two devices with the same PLC number make the lookup ambiguous, so it is refused. For 31
        // an extra text is added, and the box appears only when message is set.
        if (entry) {
            out->error = lang_text(22037);
            if (plc == 31)
                out->error += " " + lang_text(22038);
            if (message)
                qv::message_box(out->error, qv::MessageButtons::Ok, qv::MessageIcon::Question);
            return 0;
        }
        entry = &e;
    }
    if (!entry) {
        out->error = lang_text(22039);
        return 0;
    }
    AdrDebug* library = GetSymbDebug();
    // The device's symbol file is passed to InsertSymbols of the library from GetSymbDebug on
    // every lookup, before the name is searched.
    if (library->InsertSymbols(entry->symbol_file, nullptr) != symb_ok) {
        out->error = lang_text(22041);
        return 0;
    }
    const std::unique_ptr<DbgSym> symbol =
        library->GetDbgSym(name, symbol_device_big_endian(entry->device_type), 0);
    if (!symbol) {
        out->error = format_lang_text(22042, {name});
        return 0;
    }
    // For 31 the symbol is still returned; the box only adds a notice when message is set.
    if (plc == 31 && message)
        qv::message_box(lang_text(22043), qv::MessageButtons::Ok, qv::MessageIcon::Question);
    fill_from_symbol(*out, entry->plc, *symbol, shorten);
    return 1;
}

int LookupCommonSymbol(SYMBINFO* out, const std::string& name, int bigEndian, int shorten)
{
    // The register and stack names need no list: their rule places them.
    if (register_binding binding; parse_register_name(name, &binding)) {
        fill_from_register(*out, binding);
        return 1;
    }
    AdrDebug* library = GetSymbDebug();
    std::string folder = common_symbol_folder;
    if (folder.empty())
        GetModuleFolder(folder);
    if (library->LoadSymbolList(folder + "/commonsymb.sym", nullptr, 0) != symb_ok) {
        out->error = lang_text(22003);
        return 0;
    }
    if (name.empty()) {
        out->error = format_lang_text(22042, {" "});
        return 0;
    }
    DebugParser parser;
    library->FillDbgMap(parser);
    const std::unique_ptr<DbgSym> symbol = library->GetDbgSym(name, bigEndian, 0);
    if (!symbol) {
        out->error = format_lang_text(22042, {name});
        return 0;
    }
    fill_from_symbol(*out, 31, *symbol, shorten);
    return 1;
}

int CProjectSymbols::ResolveChannel(SYMBINFO* out, CHANNELREF* reference, int shorten, int message)
{
    CProjectSymbolsData& d = *data_;
    if (!d.loaded) {
        out->error = lang_text(22003);
        return 0;
    }
    const std::string& path = reference->variable_path;
    // An empty variable path fails without setting an error text.
    if (path.empty())
        return 0;
    const std::string& name = reference->channel_name;
    const std::string& symbol = reference->channel_symbol;

    const CHANNELLINK* match = nullptr;
    std::size_t count = 0;
    // Among the channels of that name, the one on the reference's PLC is taken, and the last such
    // entry when there are several. Failing that, a name held by exactly one channel is taken
    // whatever its PLC. For example, "Pump" on PLCs 3 and 5 with reference PLC 4 gives count 2 and
    // no match.
    if (!name.empty() && !d.channels.empty()) {
        const auto [first, last] = d.channels.equal_range(name);
        for (auto it = first; it != last; ++it) {
            ++count;
            if (it->second.plc == reference->plc)
                match = &it->second;
        }
        if (!match && count == 1)
            match = &first->second;
    }

    std::string lookup = path;
    int plc = reference->plc;
    if (match) {
        const visual::viz2channel_item& item = *match->item;
        // When the path is the channel symbol itself (ignoring case), the item's own type, size
        // and address answer without the symbol library. Bits 0 to 7 give a one-bit mask; any
        // other bit gives none.
        if (html_equal_ignoring_case(path, symbol)) {
            out->plc = match->plc;
            out->name = path;
            out->type = DbgSym::Name2Type(1, item.type_name);
            out->size = item.size;
            out->raw_address = item.address;
            uint16_t shortAddress = 0;
            // The short address when the default address space has one, otherwise the long
            // address. Unlike fill_from_symbol, no error is set here.
            out->address = long_to_short_address(&shortAddress, item.address, addr_space_plc_type_default)
                               ? shortAddress
                               : item.address;
            out->mask = (item.bit >= 0 && item.bit <= 7) ? static_cast<uint8_t>(1u << item.bit) : 0;
            out->value = 0;
            out->error.clear();
            return 1;
        }
        // A member: the channel's current symbol with the rest of the path, so a
        // binding survives a renamed channel symbol.
        lookup = channel_symbol_of(item) + (path.size() > symbol.size() ? path.substr(symbol.size()) : "");
        plc = match->plc;
    } else if (count >= 2) {
        out->error = lang_text(22225);
        return 0;
    } else if (!name.empty()) {
        out->error = lang_text(22224);
        return 0;
    }
    return LookupSymbol(out, plc, lookup, shorten, message);
}

int CProjectSymbols::PickChannel(SYMBINFO* out, CHANNELREF* reference, int message)
{
    CProjectSymbolsData& d = *data_;
    if (!d.loaded) {
        out->error = lang_text(22003);
        return 0;
    }
    // With channel trees loaded but no picker installed, the call fails outright and the symbol
    // library's choice is not offered.
    if (!d.trees.empty() && installed_picker == nullptr) {
        QV_MISSING_HOOK("channel_picker");
        return 0;
    }
    if (!d.trees.empty()) {
        CHANNELELEMLIST elements;
        int accepted = 0;
        for (const CHANNELTREE& tree : d.trees)
            if (FlattenChannelTree(elements, tree.chain, tree.plc) > 0)
                ++accepted;
        const CHANNELELEM* picked = nullptr;
        SYMBINFO result;
        if (accepted > 0 && installed_picker->Pick(elements, picked, result) && picked) {
            const CHANNELELEM* top = picked;
            // The picked element may lie deep in a tree. Its topmost ancestor holds the channel
            // item whose name and symbol go into the reference.
            while (top->parent)
                top = top->parent;
            if (QV_ASSERT(top->node && top->node->IsItem())) {
                const auto& item = *static_cast<const visual::viz2channel_item*>(top->node);
                const std::string& name = item.Name();
                if (QV_ASSERT(name.empty() || d.channels.count(name) > 0)) {
                    // The reference gets the picked element's PLC and the picker's symbol name as
                    // its variable path, and is then resolved like a stored reference, without
                    // shortening or messages.
                    reference->Set(picked->plc, result.name, name, channel_symbol_of(item));
                    if (ResolveChannel(out, reference, 0, 0))
                        return 1;
                    QV_ASSERT(!"picked channel cannot be resolved");
                }
            }
        }
    }
    // The symbol library's own choice.
    std::string name;
    const DebugEntry* entry = SymbEditProjectSymbol(name, d.symbols);
    if (!entry || name.empty())
        return 0;
    const int plc = entry->plc;
    if (!LookupSymbol(out, plc, name, 0, message))
        return 0;
    // A reference from the library's choice has no channel name or symbol, so resolving it later
    // looks the name up directly.
    reference->Set(plc, name, "", "");
    return 1;
}
