// Fuzzes the sectioned-file scanner: the input is written to a file that is
// opened, every section is selected and its binary block read in pieces. Every
// section found must have consistent offsets inside the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "plc/super_file.h"
#include "fuzz_require.h"

namespace {

const std::string& scratch_path()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/qv_fuzz_super_XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd >= 0)
            ::close(fd);
        return std::string(pattern);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string& path = scratch_path();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    CSuperFile file;
    if (!file.Open(path, CSuperFile::modeRead))
        return 0;
    std::vector<std::string> names;
    if (const auto* sections = file.GetSections())
        for (const SECTIONINFO& s : *sections) {
            require(s.header_start >= 0 && s.header_start < s.content_start);
            require(s.content_start <= s.content_end && s.content_end <= static_cast<int32_t>(size));
            names.push_back(s.name);
        }
    for (const std::string& name : names) {
        if (!file.SelectSection(name))
            continue;
        const int length = file.GetSectionLength();
        unsigned total = 0;
        char buffer[7];
        for (unsigned n; (n = file.ReadSectionData(buffer, sizeof buffer)) > 0;)
            total += n;
        if (length >= 0)
            require(total == static_cast<unsigned>(length));
        else
            require(total == 0);
    }
    // The header parser on the first line alone.
    const std::string text(reinterpret_cast<const char*>(data), size);
    SECTIONINFO record;
    file.ParseHeader(text.substr(0, text.find_first_of("\r\n")), record);
    return 0;
}
