// Outside input of the export packer: the first byte chooses how the rest is
// taken.
//   0: the bytes as a page list image, read as a page of a small export;
//   1: the bytes, cut at line breaks, as the strings of a valid page list
//      (names that try to leave the export folder, project file lookup,
//      the checks by kind);
//   2: the bytes as an archive given to the verification.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <list>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "arkhive/collect_paths.h"
#include "arkhive/expstrings.h"
#include "bundlery/page_checks.h"
#include "bundlery/page_reading.h"
#include "bundlery/verify_export_zip.h"
#include "foundation/dynamic_buffer.h"

namespace {

// A small export folder made once: a page text, a picture, a project file.
struct export_folder {
    std::string path;
    dir_file_mapA files;

    export_folder()
    {
        char pattern[] = "/tmp/bundlery-fuzz-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        path = pattern;
        write("page.html", std::string(50, 'h'));
        write("PAGE.QVB", std::string(150, 'q'));
        write("pic.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x03\x08\x02\0\0\0", 29)
                             + std::string(20, '\0'));
        write("app.js", "var a;");
        write("page.efl", std::string(1024, 'l'));
        collect_paths_directory_recursive(files, path.c_str(), nullptr);
    }
    ~export_folder()
    {
        boost::system::error_code ec;
        boost::filesystem::remove_all(path, ec);
    }
    void write(const std::string& name, const std::string& data) const
    {
        std::ofstream(path + "/" + name, std::ios::binary) << data;
    }
};

const export_folder& folder()
{
    static const export_folder f;
    return f;
}

void read_as_page(std::vector<unsigned char> image)
{
    const export_folder& f = folder();
    const auto it = f.files.find(".");
    qv::packer::page_fault reason{qv::packer::page_fault_kind::list_empty, {}};
    auto entry = qv::packer::parse_page_list(image.data(), static_cast<unsigned>(image.size()), f.path, "page.efl",
                                             it == f.files.end() ? nullptr : it->second.get(), &reason);
    if (!entry)
        return;
    for (const std::string& file : entry->files)
        if (file.compare(0, f.path.size() + 1, f.path + "/") != 0)
            std::abort(); // a file outside the export folder
    qv::packer::check_page(f.path + "/page.efl", *entry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        read_as_page(std::vector<unsigned char>(data, data + size));
    } else if (mode == 1) {
        std::list<std::string> strings(1);
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] == '\n')
                strings.emplace_back();
            else if (data[i] != 0)
                strings.back() += static_cast<char>(data[i]);
        }
        dynamic_buffer<unsigned char> image;
        expstrings::ToOutBuf(image, strings);
        read_as_page(std::vector<unsigned char>(image.begin(), image.end()));
    } else {
        const std::string zip = folder().path + "/input.zip";
        std::FILE* f = std::fopen(zip.c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        std::uint64_t total = 0;
        verify_export_zip(zip.c_str(), &total);
    }
    return 0;
}
