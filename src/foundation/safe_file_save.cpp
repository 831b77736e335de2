#include "foundation/safe_file_save.h"

#include "foundation/system_error_text.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>
#include <system_error>

namespace qv {
namespace {

constexpr int kMaxLinkHops = 40;

scoped_safe_save_fault::fault& installed_fault()
{
    static scoped_safe_save_fault::fault fault;
    return fault;
}

// The errno a test's fault gives for the step; 0 for none.
int fault_at(safe_save_step step, const std::string& target)
{
    const auto& fault = installed_fault();
    return fault ? fault(step, target) : 0;
}

constexpr int kNameAttempts = 100;
// Only the start of the target's name goes into the temporary name, so that a
// long name cannot make the temporary one too long.
constexpr std::size_t kNameStem = 32;

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write to path reaches: symbolic links followed one by one, so a
// link to a file that does not exist yet gives that file's name. False with
// errno set for a link that cannot be read or a loop.
bool resolve_links(const std::string& path, std::string& out)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = current;
            return true;
        }
        char link[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), link, sizeof link);
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) == sizeof link) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string destination(link, static_cast<std::size_t>(n));
        current = destination.front() == '/' ? destination : folder_of(current) + "/" + destination;
    }
    errno = ELOOP;
    return false;
}

std::string random_suffix()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::uint64_t bits = random();
    std::string out(12, '0');
    for (char& c : out) {
        c = digits[bits & 15u];
        bits >>= 4;
    }
    return out;
}

// A new temporary file beside target; -1 with errno set when none can be made.
int create_temporary(const std::string& target, unsigned mode, std::string& temporary)
{
    const std::string folder = folder_of(target);
    const std::size_t slash = target.rfind('/');
    const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, kNameStem);
    if (const int fault = fault_at(safe_save_step::create_temporary, target); fault != 0) {
        temporary.clear();
        errno = fault;
        return -1;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = folder + "/." + name + "." + random_suffix() + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    temporary.clear();
    return -1;
}

} // namespace

scoped_safe_save_fault::scoped_safe_save_fault(fault f) : previous_(std::move(installed_fault()))
{
    installed_fault() = std::move(f);
}

scoped_safe_save_fault::~scoped_safe_save_fault()
{
    installed_fault() = std::move(previous_);
}

void sync_folder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool is_read_only_mode(unsigned mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

safe_file_writer::~safe_file_writer() { abandon(); }

bool safe_file_writer::fail(int code)
{
    failed_ = true;
    code_ = code;
    error_ = system_message(code);
    return false;
}

bool safe_file_writer::open(const std::string& path, unsigned new_file_mode, safe_save_kind kind)
{
    abandon();
    error_.clear();
    failed_ = false;
    in_place_ = false;
    private_ = kind == safe_save_kind::private_file;
    regular_ = true;
    if (path.empty())
        return fail(ENOENT);
    if (private_)
        target_ = path;
    else if (!resolve_links(path, target_))
        return fail(errno);

    struct stat existing {};
    const bool exists = (private_ ? ::lstat(target_.c_str(), &existing) : ::stat(target_.c_str(), &existing)) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(EISDIR);
    if (private_) {
        // Whatever is there is replaced whole by the rename; nothing is written through.
        fd_ = create_temporary(target_, new_file_mode, temp_);
        if (fd_ < 0)
            return fail(errno);
        if (::fchmod(fd_, new_file_mode & 07777) != 0) {
            const int code = errno;
            abandon();
            return fail(code);
        }
        return true;
    }
    if (exists && S_ISREG(existing.st_mode)) {
        // The mode bits are tested first because root passes every access test.
        if (is_read_only_mode(existing.st_mode))
            return fail(EACCES);
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
            return fail(errno);
    }
    regular_ = !exists || S_ISREG(existing.st_mode);

    if (regular_) {
        fd_ = create_temporary(target_, new_file_mode, temp_);
        // Only a folder that refuses new files to this user is written in
        // place; a full disk fails the save and keeps the file.
        if (fd_ < 0 && errno != EACCES && errno != EPERM)
            return fail(errno);
    }
    if (fd_ < 0) {
        // No temporary file allowed here (or no regular file to replace): write the target itself.
        in_place_ = true;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, new_file_mode);
        if (fd_ < 0)
            return fail(errno);
        return true;
    }
    if (exists) {
        // The owner first: changing it may clear set-id bits that the mode then restores.
        if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
            // Only root may give a file away; the file then becomes the writer's.
        }
        if (::fchmod(fd_, existing.st_mode & 07777) != 0) {
            const int code = errno;
            abandon();
            return fail(code);
        }
    }
    return true;
}

bool safe_file_writer::write(const void* data, std::size_t size)
{
    if (fd_ < 0 || failed_)
        return false;
    const char* p = static_cast<const char*>(data);
    if (in_place_ && regular_) {
        held_.append(p, size);
        return true;
    }
    return write_fd(p, size);
}

bool safe_file_writer::write_fd(const char* p, std::size_t size)
{
    if (const int fault = fault_at(safe_save_step::write, target_); fault != 0 && size > 0)
        return fail(fault);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool safe_file_writer::commit()
{
    if (fd_ < 0 || failed_) {
        abandon();
        if (error_.empty())
            fail(EBADF);
        return false;
    }
    int code = in_place_ && regular_ ? write_held_in_place() : 0;
    // A device written in place need not support syncing.
    if (code == 0 && regular_ && ::fsync(fd_) != 0)
        code = errno;
    if (::close(fd_) != 0 && code == 0)
        code = errno;
    fd_ = -1;
    if (code == 0 && !in_place_ && ::rename(temp_.c_str(), target_.c_str()) != 0)
        code = errno;
    if (code != 0) {
        abandon();
        return fail(code);
    }
    if (!in_place_) {
        temp_.clear();
        sync_folder(folder_of(target_));
    }
    return true;
}

int safe_file_writer::write_held_in_place()
{
    const off_t size = static_cast<off_t>(held_.size());
    // The blocks are reserved without changing the file's length, so a
    // refusal leaves the file as it was. posix_fallocate is not used: where
    // the file system cannot reserve, it emulates by writing past the end.
    int code = fault_at(safe_save_step::reserve, target_);
    if (code == 0 && size > 0 && ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, size) != 0)
        code = errno;
    if (code == EOPNOTSUPP || code == EINVAL || code == ENOSYS)
        code = 0; // no reserving here: written as it comes
    if (code != 0)
        return code;
    const std::string held = std::move(held_);
    held_.clear();
    if (!write_fd(held.data(), held.size()))
        return code_;
    return ::ftruncate(fd_, size) != 0 ? errno : 0;
}

void safe_file_writer::abandon()
{
    held_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool save_file_safely(const std::string& path, std::string_view data, std::string& error)
{
    safe_file_writer writer;
    const bool ok = writer.open(path) && writer.write(data) && writer.commit();
    error = writer.error();
    return ok;
}

bool save_private_file(const std::string& path, std::string_view data, std::string& error, unsigned mode)
{
    safe_file_writer writer;
    const bool ok = writer.open(path, mode, safe_save_kind::private_file) && writer.write(data) && writer.commit();
    error = writer.error();
    return ok;
}

bool copy_file_safely(const std::string& source, const std::string& target, std::string& error,
                      bool keep_source_mode)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    int code = in < 0 ? errno : 0;
    if (code == 0 && ::fstat(in, &st) != 0)
        code = errno;
    else if (code == 0 && S_ISDIR(st.st_mode))
        code = EISDIR;
    safe_file_writer out;
    bool ok = code == 0 && out.open(target, keep_source_mode ? (st.st_mode & 0777) : 0666);
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            code = errno;
        if (n <= 0)
            break;
        ok = out.write(buffer, static_cast<std::size_t>(n));
    }
    if (in >= 0)
        ::close(in);
    if (code != 0) {
        out.abandon();
        error = system_message(code);
        return false;
    }
    ok = ok && out.commit();
    error = out.error();
    return ok;
}

} // namespace qv
