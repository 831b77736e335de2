#pragma once
// The one way the program saves a file: the new content goes to a temporary
// file beside the target, which is written, synced and renamed over the
// target, and then the folder is synced. A reader sees either the old content
// or the whole new content, never a part.
//
// What a plain open for writing would do is kept:
// - a symbolic link is followed: the file it names is written, the link stays;
// - an existing file that may not be written (no write permission bit at all,
//   or none for this user) is refused, also for root;
// - an existing file keeps its permissions (and its owner where allowed); a
//   new one gets new_file_mode less the umask;
// - something that is no regular file (a device, a pipe) is written in place;
// - in a folder where no temporary file can be made, the target itself is
//   written in place, then cut to the new length and synced.
// On any failure the temporary file is removed, the target is untouched (except
// when it was being written in place) and the system's text of the failure is kept.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

class safe_file_writer {
public:
    safe_file_writer() = default;
    ~safe_file_writer(); // abandons what was not committed
    safe_file_writer(const safe_file_writer&) = delete;
    safe_file_writer& operator=(const safe_file_writer&) = delete;

    // Prepares writing path; false (with error()) when it cannot be written.
    bool open(const std::string& path, unsigned new_file_mode = 0666);
    // Appends bytes; false (and the writer spoilt) on a write error.
    bool write(const void* data, std::size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    // Makes the written bytes the target's content; false (with error()) when
    // that fails, the target then left as it was.
    bool commit();
    // Drops everything written so far; a target written in place keeps what reached it.
    void abandon();

    // The system's text of the last failure; empty while none occurred.
    const std::string& error() const { return error_; }

private:
    bool fail(int code);

    std::string target_;
    std::string temp_;     // empty when writing in place
    int fd_ = -1;
    bool in_place_ = false;
    bool regular_ = true;  // the target is (or will be) a regular file
    bool failed_ = false;
    std::string error_;
};

// Writes data as the whole new content of path through safe_file_writer.
// False with error set to the system's text on failure.
bool save_file_safely(const std::string& path, std::string_view data, std::string& error);

// Copies the bytes of source as the whole new content of target through
// safe_file_writer. A new target gets the source's permissions with
// keep_source_mode, else new_file_mode's default. False with error set to the
// system's text when source cannot be read (a folder included) or target
// cannot be written; target is then left as it was.
bool copy_file_safely(const std::string& source, const std::string& target, std::string& error,
                      bool keep_source_mode = false);

// True for a file mode without any write permission bit: such a file counts as
// read-only for every user, root included.
bool is_read_only_mode(unsigned mode);

} // namespace qv
