#pragma once
// Reading a whole file as bytes, exactly as they lie on disk.

#include <string>

namespace qv {

// The file's bytes in data; false with the system's text of the failure in
// error (data then empty).
bool read_whole_file(const std::string& path, std::string& data, std::string& error);

// The same for a file the caller has open (read from where it stands; the
// caller closes it).
bool read_whole_open_file(int fd, std::string& data, std::string& error);

} // namespace qv
