#pragma once
// A fresh folder of its own under the system's temporary folder ($TMPDIR, else
// /tmp), removed with everything in it when the test ends.

#include "support/file_bytes.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qv_test {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "qv-test")
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // The full path of a name below the folder.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file below the folder (its folders made) and returns its full path.
    std::string write(const std::string& relative, const std::string& bytes) const
    {
        return write_bytes(*this / relative, bytes);
    }
    // Makes a folder below the folder (with its parents) and returns its full path.
    std::string mkdir(const std::string& relative) const
    {
        const std::string full = *this / relative;
        std::filesystem::create_directories(full);
        return full;
    }
    static std::string read(const std::string& full) { return read_bytes(full); }
    // Whether something, a link included, stands at the name.
    bool exists(const std::string& relative) const
    {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(*this / relative, ec));
    }
    // The number of entries directly in a folder below it (to see that no
    // temporary file is left behind).
    std::size_t entry_count(const std::string& relative = ".") const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(*this / relative))
            ++count;
        return count;
    }

private:
    std::string path_;
};

} // namespace qv_test
