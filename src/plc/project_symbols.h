#pragma once
// The page's symbol object: loads the PLC project a page names (the project
// descriptor XML beside the ".prj" file, the symbols of its devices and the
// channel descriptions in the "$VIS_GEN" sections of its device files) and
// answers what a symbol of a PLC is, what a channel reference stands for and
// which channel variable the user picks. The common symbols that every project
// shares are looked up without a project.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plc/channel_elements.h"

class CHANNELREF;
class CDirChangeWatchesVar;
struct CProjectSymbolsData;

namespace visual {
class viz2channel_item;
}

// The result of a symbol or channel lookup.
struct SYMBINFO {
    int32_t plc = 31;
    std::string name;         // the symbol name, or the variable path of a channel
    int32_t type = 0;         // type code of the symbol library (0 bit, 18 array)
    uint32_t address = 0;     // as the page uses it: the short form after shortening
    uint32_t raw_address = 0; // as the symbol or channel gives it
    uint32_t size = 0;        // bytes
    uint16_t value = 0;       // the symbol's 16-bit value (0 for a whole channel)
    uint8_t mask = 0;         // bit mask
    std::string error;        // empty on success
};

// The channel tree of one device file with the PLC number of the device.
struct CHANNELTREE {
    visual::viz2channel_item* chain = nullptr; // owned by the symbol object
    int plc = 31;
};

// Shows the channel picker over the flattened channel trees (the Qt program
// installs the dialog, tests a script).
class ChannelPicker {
public:
    virtual ~ChannelPicker() = default;
    // True when the user picked an element (picked and result filled).
    virtual bool Pick(const CHANNELELEMLIST& elements, const CHANNELELEM*& picked, SYMBINFO& result) = 0;
};
void set_channel_picker(ChannelPicker* picker);
bool has_channel_picker();
ChannelPicker* channel_picker();

class CProjectSymbols {
public:
    CProjectSymbols();
    ~CProjectSymbols();
    CProjectSymbols(const CProjectSymbols&) = delete;
    CProjectSymbols& operator=(const CProjectSymbols&) = delete;

    // The file watches of the owning page document, which receive a watch of every
    // device file of a loaded project (removed again when it is unloaded). Not owned;
    // null for none.
    void SetDocument(CDirChangeWatchesVar* watches);

    // The loaded descriptor's path (the ".xml", not the ".prj"); empty when nothing
    // is loaded.
    std::string GetProjectPath() const;
    bool IsLoaded() const;

    // Loads or reloads a project from a ".prj" or descriptor path (an empty path asks
    // the user for a ".prj"). The path on success or when nothing had to change; ""
    // when the user cancelled or the load failed. A failed load leaves the object
    // unloaded, except where the descriptor is missing: then nothing is touched.
    // report shows the failure message (22035) when a ".prj" exists without its
    // descriptor, or when an existing descriptor cannot be loaded (with the reasons);
    // force reloads even when nothing changed.
    std::string LoadProject(const std::string& path, int report, int force);
    // Unloads; 1 when something was loaded, else 0.
    int Clear();

    // A project symbol of a PLC; 1 on success, 0 with the error text in out.
    int LookupSymbol(SYMBINFO* out, int plc, const std::string& name, int shorten, int message);
    // A channel reference; 1 on success, 0 on failure (an empty variable path fails
    // without an error text).
    int ResolveChannel(SYMBINFO* out, CHANNELREF* reference, int shorten, int message);
    // Lets the user pick a channel variable (or a plain symbol when no channel tree is
    // offered); 1 with reference and out filled, 0 otherwise.
    int PickChannel(SYMBINFO* out, CHANNELREF* reference, int message);

    // The channel trees of the loaded project, one per device file read.
    std::size_t GetChannelTreeCount() const;
    const CHANNELTREE& GetChannelTree(std::size_t index) const;
    // The newest device file of the last load ("" when nothing is loaded).
    std::string GetNewestDeviceFile() const;
    // The files the last LoadProject read or tried to read, a failed one
    // included: the descriptor, the hardware model, the symbol files and the
    // device files, each once (those it had reached when it stopped).
    const std::vector<std::string>& GetLastLoadFiles() const;

private:
    std::unique_ptr<CProjectSymbolsData> data_;
};

// The descriptor a project path names: for a ".prj" (any letter case) the ".xml"
// beside it, for any other path the path itself; in the stored form ("/").
std::string project_descriptor_path(const std::string& path);
// Whether two project paths name the same descriptor (letter case ignored, as a
// load compares them).
bool same_project(const std::string& a, const std::string& b);

// A common symbol from "commonsymb.sym" in the common-symbol folder; needs no
// loaded project. 1 on success, 0 with the error text in out.
int LookupCommonSymbol(SYMBINFO* out, const std::string& name, int bigEndian, int shorten);

// The folder of "commonsymb.sym": "" (the default) means the program folder.
void SetCommonSymbolFolder(const std::string& folder);
std::string GetCommonSymbolFolder();

// Whether lookups of a device type count bit bytes big-endian: an empty type, a
// first byte of 32 or below or of 128 and above, the prefixes KR40, KR50, KRM, KRS
// and KRX, and the family letter V.
int symbol_device_big_endian(const std::string& deviceType);
