#pragma once
// Writes a file so that it either appears whole or not at all: the data goes
// to a temporary file in the target's folder, which is synced and renamed over
// the target only on commit. Until then (and on any failure) an existing
// target stays untouched and the temporary file is removed.

#include <cstddef>
#include <string>

namespace arkhive {

class atomic_file_writer {
public:
    atomic_file_writer() = default;
    ~atomic_file_writer();
    atomic_file_writer(const atomic_file_writer&) = delete;
    atomic_file_writer& operator=(const atomic_file_writer&) = delete;

    // Creates the temporary file beside path; false when it cannot be created.
    bool open(const std::string& path);
    // Appends bytes; false (and the writer spoilt) on a write error.
    bool write(const void* data, std::size_t size);
    // Syncs, closes and renames over the target, then syncs the folder.
    bool commit();

private:
    void abandon();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
};

// The whole of data as the content of path, through atomic_file_writer.
bool write_file_atomically(const std::string& path, const void* data, std::size_t size);

} // namespace arkhive
