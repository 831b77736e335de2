#include "shell/recovery_store.h"

#include "shell/shell_texts.h"

#include "foundation/safe_file_save.h"
#include "foundation/whole_file.h"
#include "page/page_line.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace qv {

namespace {

namespace fs = std::filesystem;

constexpr char kLockName[] = "lock";
constexpr char kRunPrefix[] = "run-";
constexpr char kCopyExtension[] = ".qvb";
constexpr char kRecordExtension[] = ".record";
constexpr char kBaseExtension[] = ".base";

std::function<void(const std::string&)>& write_hook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

// The run folders whose locks this process holds.
std::set<std::string>& held_here()
{
    static std::set<std::string> held;
    return held;
}

std::string system_text(int code)
{
    return std::system_category().message(code);
}

// The copy's path with its extension replaced.
std::string beside(const std::string& copy, const char* extension)
{
    return fs::path(copy).replace_extension(extension).string();
}

// Opens and locks the lock file of a run folder; -1 when another process
// holds it (or it cannot be opened).
int take_lock(const std::string& folder)
{
    const std::string lock = folder + "/" + kLockName;
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void release_lock(const std::string& folder, int fd)
{
    held_here().erase(folder);
    if (fd >= 0)
        ::close(fd);
}

bool safe_write(const std::string& path, std::string_view data, std::string& error, bool hook)
{
    safe_file_writer writer;
    if (!writer.open(path, 0600) || !writer.write(data)) {
        error = path + ": " + writer.error();
        return false;
    }
    if (hook && write_hook())
        write_hook()(path);
    if (!writer.commit()) {
        error = path + ": " + writer.error();
        return false;
    }
    return true;
}

// Whether the bytes hold a page line before anything else that is not blank.
bool holds_page_line(const std::string& data)
{
    std::size_t start = 0;
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;
    while (start < data.size()) {
        std::size_t end = data.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = data.size();
        const std::string_view line(data.data() + start, end - start);
        if (!line.empty()) {
            int version = 0;
            return read_page_line_version(line, version);
        }
        start = end + 1;
    }
    return false;
}

} // namespace

std::string recovery_folder()
{
    std::string state;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/')
        state = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        state = std::string(home) + "/.local/state";
    else
        return {};
    return state + "/quillvane/recovery";
}

std::string recovery_record_path(const std::string& copy)
{
    return beside(copy, kRecordExtension);
}

std::string recovery_base_path(const std::string& copy)
{
    return beside(copy, kBaseExtension);
}

std::string recovery_run_of(const std::string& copy)
{
    return fs::path(copy).parent_path().string();
}

bool recovery_run_free(const std::string& runFolder)
{
    if (held_here().count(runFolder) != 0)
        return true;
    const int fd = take_lock(runFolder);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void set_recovery_write_hook(std::function<void(const std::string& copy)> hook)
{
    write_hook() = std::move(hook);
}

RecoveryRun::~RecoveryRun()
{
    release_lock(folder_, lock_);
}

bool RecoveryRun::open(const std::string& recovery, std::string& error)
{
    if (recovery.empty()) {
        error = "no state folder (neither XDG_STATE_HOME nor HOME is set)";
        return false;
    }
    std::error_code ec;
    fs::create_directories(recovery, ec);
    if (ec) {
        error = recovery + ": " + ec.message();
        return false;
    }
    fs::permissions(recovery, fs::perms::owner_all, ec);
    // Made under a hidden name and locked before it shows, so no other start
    // takes it for the folder of a run that ended.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string name = kRunPrefix + std::to_string(::getpid()) + "-" + std::to_string(now);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix = attempt == 0 ? "" : "-" + std::to_string(attempt);
        const std::string hidden = recovery + "/." + name + suffix;
        const std::string shown = recovery + "/" + name + suffix;
        if (::mkdir(hidden.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            error = hidden + ": " + system_text(errno);
            return false;
        }
        const int fd = take_lock(hidden);
        if (fd < 0) {
            error = hidden + "/" + kLockName + ": " + system_text(errno);
            fs::remove_all(hidden, ec);
            return false;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::write(fd, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size()) ||
            ::rename(hidden.c_str(), shown.c_str()) != 0) {
            error = shown + ": " + system_text(errno);
            ::close(fd);
            fs::remove_all(hidden, ec);
            return false;
        }
        folder_ = shown;
        lock_ = fd;
        held_here().insert(folder_);
        return true;
    }
    error = recovery + ": no free name for the run's folder";
    return false;
}

std::string RecoveryRun::new_copy_path()
{
    for (;; ++next_) {
        const std::string copy = folder_ + "/" + std::to_string(next_) + kCopyExtension;
        std::error_code ec;
        if (!fs::exists(copy, ec) && !fs::exists(recovery_record_path(copy), ec)) {
            ++next_;
            return copy;
        }
    }
}

bool RecoveryRun::write(const std::string& copy, std::string_view text, const RecoveryRecord& record,
                        std::string& error)
{
    if (!is_open()) {
        error = "no recovery folder";
        return false;
    }
    return safe_write(copy, text, error, true) &&
           safe_write(recovery_record_path(copy), format_recovery_record(record), error, false);
}

bool RecoveryRun::write_base(const std::string& copy, std::string_view base, std::string& error)
{
    if (!is_open()) {
        error = "no recovery folder";
        return false;
    }
    return safe_write(recovery_base_path(copy), base, error, false);
}

std::string RecoveryRun::adopt(const std::string& copy, std::string& error)
{
    if (recovery_run_of(copy) == folder_)
        return copy;
    const std::string target = new_copy_path();
    if (::rename(copy.c_str(), target.c_str()) != 0) {
        error = copy + ": " + system_text(errno);
        return {};
    }
    for (const auto& path : {&recovery_record_path, &recovery_base_path})
        if (::rename(path(copy).c_str(), path(target).c_str()) != 0 && errno != ENOENT) {
            error = path(copy) + ": " + system_text(errno);
            ::rename(target.c_str(), copy.c_str());
            return {};
        }
    return target;
}

void RecoveryRun::remove_all()
{
    if (folder_.empty())
        return;
    std::error_code ec;
    fs::remove_all(folder_, ec);
    release_lock(folder_, lock_);
    lock_ = -1;
    folder_.clear();
}

void remove_recovery_copy(const std::string& copy)
{
    std::error_code ec;
    fs::remove(recovery_base_path(copy), ec);
    fs::remove(copy, ec);
    fs::remove(recovery_record_path(copy), ec);
}

LeftRuns::~LeftRuns()
{
    for (const Held& held : held_) {
        // What a write cut short left goes; a folder with nothing else goes too.
        std::error_code ec;
        bool empty = true;
        for (const fs::directory_entry& entry : fs::directory_iterator(held.folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '.')
                fs::remove(entry.path(), ec);
            else if (name != kLockName)
                empty = false;
        }
        if (empty) {
            fs::remove(held.folder + "/" + kLockName, ec);
            fs::remove(held.folder, ec);
        }
        release_lock(held.folder, held.lock);
    }
}

void LeftRuns::find(const std::string& recovery)
{
    std::error_code ec;
    std::vector<std::string> runs;
    for (const fs::directory_entry& entry : fs::directory_iterator(recovery, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kRunPrefix, 0) == 0 && entry.is_directory(ec))
            runs.push_back(entry.path().string());
    }
    std::sort(runs.begin(), runs.end());
    for (const std::string& run : runs) {
        if (held_here().count(run) != 0)
            continue;
        const int fd = take_lock(run);
        if (fd < 0)
            continue; // a run that lives
        held_.push_back({run, fd});
        held_here().insert(run);
        std::set<std::string> copies;
        for (const fs::directory_entry& entry : fs::directory_iterator(run, ec)) {
            const fs::path path = entry.path();
            const std::string name = path.filename().string();
            if (name.front() == '.')
                continue;
            if (path.extension() == kCopyExtension || path.extension() == kRecordExtension)
                copies.insert(fs::path(path).replace_extension(kCopyExtension).string());
        }
        for (const std::string& copy : copies) {
            LeftCopy left;
            left.copy = copy;
            std::string text;
            std::string error;
            if (!read_whole_file(recovery_record_path(copy), text, error))
                left.error = error;
            else if (!parse_recovery_record(text, left.record, error))
                left.error = error;
            std::string data;
            if (!read_whole_file(copy, data, error)) {
                if (left.error.empty())
                    left.error = error;
            } else if (left.error.empty() && !holds_page_line(data)) {
                left.error = shell_text("recovery_no_page");
            }
            copies_.push_back(std::move(left));
        }
    }
    std::stable_sort(copies_.begin(), copies_.end(),
                     [](const LeftCopy& a, const LeftCopy& b) { return a.record.written < b.record.written; });
}

void LeftRuns::discard()
{
    for (const LeftCopy& copy : copies_)
        remove_recovery_copy(copy.copy);
    copies_.clear();
}

} // namespace qv
