#pragma once
// Fixture exports for the packer's tests: a fresh temporary folder, files of
// exact sizes, valid picture headers and page lists in the string-list format.

#include <cstdint>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>

#include <boost/filesystem.hpp>

#include "arkhive/expstrings.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace fixture {

// A fresh temporary folder, removed afterwards; a file's bytes.
using temp_dir = qv_test::TempFolder;
using qv_test::read_bytes;

inline void make_parent(const std::string& path)
{
    boost::filesystem::create_directories(boost::filesystem::path(path).parent_path());
}

inline std::string write_text(const std::string& path, const std::string& content)
{
    return qv_test::write_bytes(path, content);
}

// A file of exactly size bytes of filler text.
inline std::string write_sized(const std::string& path, std::uint64_t size, char fill = 'x')
{
    return write_text(path, std::string(static_cast<std::size_t>(size), fill));
}

inline std::uint32_t crc32(const std::string& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string be32(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string png_chunk(const std::string& type, const std::string& data)
{
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

// A PNG of 4 x 3 pixels whose file is exactly size bytes (at least 45): the
// header and the end chunk, then filler bytes.
inline std::string png_bytes(std::uint64_t size)
{
    std::string ihdr = be32(4) + be32(3) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) + png_chunk("IEND", "");
    if (size < png.size())
        throw std::logic_error("png too small");
    png.append(static_cast<std::size_t>(size) - png.size(), '\0');
    return png;
}

// A GIF header of 2 x 2 pixels, exactly size bytes (at least 13).
inline std::string gif_bytes(std::uint64_t size)
{
    std::string gif = std::string("GIF89a\x02\x00\x02\x00\x00\x00\x00", 13);
    if (size < gif.size())
        throw std::logic_error("gif too small");
    gif.append(static_cast<std::size_t>(size) - gif.size(), '\0');
    return gif;
}

inline std::string write_list(const std::string& path, const std::list<std::string>& strings)
{
    make_parent(path);
    if (!expstrings::ToFile(path.c_str(), strings))
        throw std::runtime_error("cannot write list " + path);
    return path;
}

inline std::uint64_t size_of(const std::string& path) { return boost::filesystem::file_size(path); }

// The export of the plain case: index.efl listing index.html (50 bytes),
// viz.js (0 bytes) and pic.png (a valid picture of 100 bytes).
inline void write_plain_export(const std::string& folder)
{
    write_sized(folder + "/index.html", 50);
    write_sized(folder + "/viz.js", 0);
    write_text(folder + "/pic.png", png_bytes(100));
    write_list(folder + "/index.efl", {"index.html", "viz.js", "pic.png"});
}

} // namespace fixture
