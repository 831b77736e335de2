#pragma once
// A file's bytes read whole, and a file written whole, for tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qv_test {

// Every byte of the file; empty when it cannot be read.
inline std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the bytes as the whole file, its parent folders created first;
// returns the path.
inline std::string write_bytes(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace qv_test
