#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the test ends; small helpers to put files in and read them back.

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class temp_folder {
public:
    temp_folder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/arkhive-test-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~temp_folder()
    {
        boost::system::error_code ec;
        boost::filesystem::remove_all(path_, ec);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file (parent folders created) and returns its full path.
    std::string write(const std::string& relative, const std::string& content) const
    {
        const std::string full = *this / relative;
        boost::filesystem::create_directories(boost::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    std::string mkdir(const std::string& relative) const
    {
        const std::string full = *this / relative;
        boost::filesystem::create_directories(full);
        return full;
    }
    static std::string read(const std::string& full)
    {
        std::ifstream in(full, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& relative) const
    {
        return boost::filesystem::exists(boost::filesystem::symlink_status(*this / relative));
    }
    // Number of entries directly in the folder (to see that no temporary file is left).
    std::size_t entry_count(const std::string& relative = ".") const
    {
        std::size_t n = 0;
        for (boost::filesystem::directory_iterator it(*this / relative), end; it != end; ++it)
            ++n;
        return n;
    }

private:
    std::string path_;
};
