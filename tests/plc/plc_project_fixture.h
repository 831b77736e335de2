#pragma once
// Small PLC projects written into a temporary folder: descriptor, device files with
// their channel description, symbol files and hardware model.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "foundation/lang_strings.h"
#include "support/temp_folder.h"

namespace plc_test {

// Loads the English language texts once, so errors compare with lang_text.
inline void load_english_texts()
{
    static const bool loaded = [] {
        set_lang_bundle(std::string(QV_SOURCE_DIR) + "/resources/lang/en");
        LoadLangStrings();
        return true;
    }();
    (void)loaded;
}

// A temporary folder with write(); the tests' common one.
using TempFolder = qv_test::TempFolder;

// Sets a file's modification time to the given seconds since the epoch.
inline void set_mtime(const std::string& path, std::time_t seconds)
{
    struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

// A device file whose "$VIS_GEN" section carries the XML.
inline std::string device_file(const std::string& xml)
{
    return "$HEADER Version 1 0\r\nline\r\n$VIS_GEN Version 2\r\n*** Binary ***\r\n" + xml +
           "*** End_Of_Binary ***\r\n$END\r\n";
}

// A channel description with the given root attributes and body.
inline std::string channel_xml(const std::string& plcAttributes, const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<plc " + plcAttributes + ">\n" + body + "</plc>\n";
}

// A one-device project: descriptor plant.xml (and plant.prj), device file
// dev/a.dnl with the XML, symbol file a.sym, hardware model plant.hwm.
struct DeviceSpec {
    std::string dnl = "a.dnl";
    std::string type = "LX210";
    int plc = 1;
    std::string xml;       // channel description ("" for a device file without one)
    std::string symbols;   // symbol file lines after the header
};

inline std::string write_project(const TempFolder& folder, const std::vector<DeviceSpec>& devices,
                                 const std::string& model = "")
{
    std::string descriptor = "<?xml version=\"1.0\"?>\n<project name=\"t\" hwmodel=\"plant.hwm\">\n";
    for (const DeviceSpec& d : devices) {
        const std::string stem = d.dnl.substr(0, d.dnl.find('.'));
        descriptor += "  <device path=\"dev/\" dnl=\"" + d.dnl + "\" type=\"" + d.type + "\" plc=\"" +
                      std::to_string(d.plc) + "\" symbols=\"" + stem + ".sym\"/>\n";
        folder.write("dev/" + d.dnl, d.xml.empty() ? std::string("$HEADER\r\nnothing\r\n") : device_file(d.xml));
        folder.write(stem + ".sym", "QVSYM 1\n" + d.symbols);
    }
    descriptor += "</project>\n";
    folder.write("plant.hwm", "QVHWM 1\n" + model);
    folder.write("plant.prj", "[project]\n");
    return folder.write("plant.xml", descriptor);
}

} // namespace plc_test
