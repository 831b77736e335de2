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
// - in a folder that refuses new files to this user (EACCES, EPERM), the
//   target itself is written in place: the new content is held until commit,
//   which first reserves room for all of it (so a full disk refuses before
//   the first byte; where the file system cannot reserve, it goes ahead),
//   then writes it, cuts the file to the new length and syncs it.
// Any other failure of the temporary file (a full disk, no free inode) fails
// the save with the target untouched. On any failure the temporary file is
// removed, the target is untouched (except when a write in place failed after
// its reserve) and the system's text of the failure is kept.
//
// A private file (the program's own state: recovery copies, session records)
// is never written in place, its links are not followed (a link or other
// non-regular file in its place is replaced by the new file, never written
// through) and it always gets exactly new_file_mode.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

enum class safe_save_kind { user_file, private_file };

// The steps of a save where the system may refuse: a test makes them fail
// through scoped_safe_save_fault as a full disk would.
enum class safe_save_step { create_temporary, reserve, write };

// While it lives, fault(step, target) is asked before each step of every
// save; a non-zero errno it gives fails that step with it. The fault before
// comes back when it goes.
class scoped_safe_save_fault {
public:
    using fault = std::function<int(safe_save_step step, const std::string& target)>;
    explicit scoped_safe_save_fault(fault f);
    ~scoped_safe_save_fault();
    scoped_safe_save_fault(const scoped_safe_save_fault&) = delete;
    scoped_safe_save_fault& operator=(const scoped_safe_save_fault&) = delete;

private:
    fault previous_;
};

class safe_file_writer {
public:
    safe_file_writer() = default;
    ~safe_file_writer(); // abandons what was not committed
    safe_file_writer(const safe_file_writer&) = delete;
    safe_file_writer& operator=(const safe_file_writer&) = delete;

    // Prepares writing path; false (with error()) when it cannot be written.
    bool open(const std::string& path, unsigned new_file_mode = 0666,
              safe_save_kind kind = safe_save_kind::user_file);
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
    bool write_fd(const char* p, std::size_t size);
    // Reserves room for held_ in the target and writes it there; an errno or 0.
    int write_held_in_place();

    std::string target_;
    std::string temp_;     // empty when writing in place
    std::string held_;     // what a write in place of a regular file holds until commit
    int fd_ = -1;
    bool in_place_ = false;
    bool private_ = false;
    bool regular_ = true;  // the target is (or will be) a regular file
    bool failed_ = false;
    int code_ = 0;
    std::string error_;
};

// Writes data as the whole new content of path through safe_file_writer.
// False with error set to the system's text on failure.
bool save_file_safely(const std::string& path, std::string_view data, std::string& error);

// The same for a private file (safe_save_kind::private_file) of the mode.
bool save_private_file(const std::string& path, std::string_view data, std::string& error, unsigned mode = 0600);

// Syncs a folder after a rename in it (best effort: not every file system
// syncs a folder).
void sync_folder(const std::string& folder);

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
