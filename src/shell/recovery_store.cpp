#include "shell/recovery_store.h"

#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"
#include "foundation/record_text.h"
#include "foundation/safe_file_save.h"
#include "foundation/system_error_text.h"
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
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace qv {

namespace {

namespace fs = std::filesystem;

constexpr char kLockName[] = "lock";
// Written by a run that ends at the session's request, keeping its copies.
constexpr char kEndName[] = "end";
constexpr char kSessionEnd[] = "session\n";
constexpr char kRunPrefix[] = "run-";
constexpr char kCopyExtension[] = ".qvb";
constexpr char kRecordExtension[] = ".record";
constexpr char kBaseExtension[] = ".base";

std::function<void(const std::string&)>& write_hook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<int(RecoveryMoveStep)>& move_hook()
{
    static std::function<int(RecoveryMoveStep)> hook;
    return hook;
}

std::function<int(const std::string&)>& take_hook()
{
    static std::function<int(const std::string&)> hook;
    return hook;
}

// The errno the take hook fails a move or removal of the path with; 0 to do it.
int take_fault(const std::string& path)
{
    return take_hook() ? take_hook()(path) : 0;
}

// The errno the move's hook fails the step with; 0 to take it.
int move_fault(RecoveryMoveStep step)
{
    return move_hook() ? move_hook()(step) : 0;
}

// The run folders whose locks this process holds.
std::set<std::string>& held_here()
{
    static std::set<std::string> held;
    return held;
}

std::string system_text(int code)
{
    return system_message(code);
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
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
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
    if (!writer.open(path, 0600, safe_save_kind::private_file) || !writer.write(data)) {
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

// How a file of the recovery folder was read.
enum class Read { ok, missing, not_regular, failed };

// Reads a file of the recovery folder without following a link; a link or
// anything else that is no regular file is not read.
Read read_own_file(const std::string& path, std::string& data, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        error = path + ": " + system_message(code);
        return code == ELOOP ? Read::not_regular : code == ENOENT ? Read::missing : Read::failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Read::not_regular;
    }
    const bool read = read_whole_open_file(fd, data, error);
    ::close(fd);
    if (!read) {
        error = path + ": " + error;
        return Read::failed;
    }
    return Read::ok;
}

// The first line of the bytes that is not blank.
std::string_view first_line(const std::string& data)
{
    std::size_t start = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < data.size()) {
        std::size_t end = data.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = data.size();
        if (end > start)
            return std::string_view(data.data() + start, end - start);
        start = end + 1;
    }
    return {};
}

// The page's own file as its page line names it (the field after the 32nd
// comma); "" when it names none.
std::string page_line_path(std::string_view line)
{
    const std::size_t dollar = line.find('$');
    if (dollar == std::string_view::npos)
        return {};
    std::string_view rest = line.substr(dollar + 1);
    for (int comma = 0; comma < 32; ++comma) {
        const std::size_t at = rest.find(',');
        if (at == std::string_view::npos)
            return {};
        rest = rest.substr(at + 1);
    }
    std::string path(rest.substr(0, rest.find_first_of(",;")));
    unescape_record_text(path);
    return path;
}

// Whether the bytes hold a page line before anything else that is not blank.
bool holds_page_line(const std::string& data)
{
    int version = 0;
    return read_page_line_version(first_line(data), version);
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

void set_recovery_move_hook(std::function<int(RecoveryMoveStep step)> hook)
{
    move_hook() = std::move(hook);
}

void set_recovery_take_hook(std::function<int(const std::string& path)> hook)
{
    take_hook() = std::move(hook);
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
        // The run's folder survives a power cut from now on.
        sync_folder(recovery);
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

RecoveryFingerprint RecoveryRun::held(const std::string& path) const
{
    if (const auto found = written_.find(path); found != written_.end())
        return found->second;
    std::string data;
    std::string error;
    return read_own_file(path, data, error) == Read::ok ? RecoveryFingerprint::of(data) : RecoveryFingerprint();
}

bool RecoveryRun::write(const std::string& copy, std::string_view text, const RecoveryRecord& record,
                        std::string& error)
{
    if (!is_open()) {
        error = "no recovery folder";
        return false;
    }
    // The record first: it vouches for the new copy and for the one there
    // now, so a kill before the copy's rename leaves that one vouched for.
    RecoveryRecord vouching = record;
    vouching.copy = RecoveryFingerprint::of(text);
    vouching.previous = held(copy);
    vouching.base = record.has_base ? held(recovery_base_path(copy)) : RecoveryFingerprint();
    if (!safe_write(recovery_record_path(copy), format_recovery_record(vouching), error, false) ||
        !safe_write(copy, text, error, true))
        return false;
    written_[copy] = vouching.copy;
    return true;
}

bool RecoveryRun::write_base(const std::string& copy, std::string_view base, std::string& error)
{
    if (!is_open()) {
        error = "no recovery folder";
        return false;
    }
    const std::string path = recovery_base_path(copy);
    if (!safe_write(path, base, error, false))
        return false;
    written_[path] = RecoveryFingerprint::of(base);
    return true;
}

std::string RecoveryRun::adopt(const std::string& copy, std::string& error)
{
    if (recovery_run_of(copy) == folder_)
        return copy;
    const std::string target = new_copy_path();
    // What was put beside the new place, taken back when the move fails.
    std::vector<std::string> placed;
    const auto fail = [&](std::string reason) {
        for (const std::string& made : placed)
            ::unlink(made.c_str());
        error = std::move(reason);
        return std::string();
    };
    // The base and the record first, beside the new place; the old ones stay
    // with the copy until it has moved.
    const std::pair<RecoveryMoveStep, std::string (*)(const std::string&)> beside_copy[] = {
        {RecoveryMoveStep::link_base, &recovery_base_path}, {RecoveryMoveStep::link_record, &recovery_record_path}};
    for (const auto& [step, path_of] : beside_copy) {
        const std::string from = path_of(copy);
        const std::string to = path_of(target);
        struct stat st {};
        if (::lstat(from.c_str(), &st) != 0) {
            const int code = errno;
            if (code == ENOENT)
                continue;
            return fail(from + ": " + system_text(code));
        }
        if (const int code = move_fault(step); code != 0)
            return fail(to + ": " + system_text(code));
        if (::link(from.c_str(), to.c_str()) != 0) {
            // A file system without links (or a leftover at the new name):
            // a copy of the file's bytes.
            std::string data;
            std::string reason;
            const Read read = read_own_file(from, data, reason);
            if (read != Read::ok)
                return fail(reason.empty() ? from + ": " + system_text(EINVAL) : reason);
            if (!safe_write(to, data, reason, false))
                return fail(reason);
        }
        placed.push_back(to);
    }
    sync_folder(folder_);
    // The copy in one step: at every moment it lies in one folder, its
    // record and base beside it.
    if (const int code = move_fault(RecoveryMoveStep::move_copy); code != 0)
        return fail(target + ": " + system_text(code));
    if (const int code = take_fault(copy); code != 0)
        return fail(copy + ": " + system_text(code));
    if (::rename(copy.c_str(), target.c_str()) != 0) {
        const int code = errno;
        return fail(copy + ": " + system_text(code));
    }
    sync_folder(folder_);
    const std::string from = recovery_run_of(copy);
    sync_folder(from);
    // The old record and base lie beside no copy now: what is left of them
    // goes with the leftovers of their run.
    const std::pair<RecoveryMoveStep, std::string (*)(const std::string&)> left_behind[] = {
        {RecoveryMoveStep::unlink_record, &recovery_record_path}, {RecoveryMoveStep::unlink_base, &recovery_base_path}};
    for (const auto& [step, path_of] : left_behind)
        if (move_fault(step) == 0)
            ::unlink(path_of(copy).c_str());
    sync_folder(from);
    return target;
}

bool RecoveryRun::mark_session_end(std::string& error)
{
    if (!is_open()) {
        error = "no recovery folder";
        return false;
    }
    return safe_write(folder_ + "/" + kEndName, kSessionEnd, error, false);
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

std::string remove_recovery_copy(const std::string& copy)
{
    std::string failed;
    for (const std::string& path : {recovery_base_path(copy), copy, recovery_record_path(copy)}) {
        // remove_all takes a link itself, never what it names.
        std::error_code ec;
        struct stat st {};
        if (const int code = take_fault(path); code != 0 && ::lstat(path.c_str(), &st) == 0)
            ec = std::error_code(code, std::generic_category());
        else
            fs::remove_all(path, ec);
        if (ec && ec != std::errc::no_such_file_or_directory)
            failed += (failed.empty() ? "" : "\n") + path + ": " + system_text(ec.value());
    }
    return failed;
}

LeftRuns::~LeftRuns()
{
    for (const Held& held : held_) {
        // What a write cut short left goes; a folder with nothing else goes too.
        std::error_code ec;
        bool empty = true;
        // So does a record or base whose copy was never written.
        for (const fs::directory_entry& entry : fs::directory_iterator(held.folder, ec)) {
            const fs::path& path = entry.path();
            const std::string name = path.filename().string();
            struct stat st {};
            const bool orphan = (path.extension() == kRecordExtension || path.extension() == kBaseExtension) &&
                                ::lstat(beside(path.string(), kCopyExtension).c_str(), &st) != 0;
            if (name.front() == '.' || orphan)
                fs::remove(path, ec);
            else if (name != kLockName && name != kEndName)
                empty = false;
        }
        if (empty) {
            fs::remove(held.folder + "/" + kEndName, ec);
            fs::remove(held.folder + "/" + kLockName, ec);
            fs::remove(held.folder, ec);
        }
        release_lock(held.folder, held.lock);
    }
}

LeftCopy read_left_copy(const std::string& copy)
{
    LeftCopy left;
    left.copy = copy;
    // The record first: whatever the copy is, its row names the page it was of.
    const std::string recordPath = recovery_record_path(copy);
    std::string text;
    std::string recordError;
    const Read record = read_own_file(recordPath, text, recordError);
    RecoveryRecord parsed;
    const bool recordRead = record == Read::ok && parse_recovery_record(text, parsed, recordError);
    if (recordRead)
        left.record = parsed;
    const auto not_regular = [&left](const std::string& path) {
        left.state = LeftCopyState::not_regular;
        left.error = format_text(shell_text("recovery_not_regular"), {fs::path(path).filename().string()});
        return left;
    };
    std::string error;
    switch (read_own_file(copy, left.page, error)) {
    case Read::ok:
        break;
    case Read::not_regular:
        return not_regular(copy);
    default:
        left.error = error;
        return left;
    }
    if (record == Read::not_regular)
        return not_regular(recordPath);
    if (!holds_page_line(left.page)) {
        left.error = shell_text("recovery_no_page");
        return left;
    }
    if (!recordRead) {
        // A page without its record (gone, or no record at its name): an
        // untitled page, named by the file its page line names.
        left.state = LeftCopyState::no_record;
        left.error = record == Read::missing || recordError.empty() ? shell_text("recovery_record_gone") : recordError;
        const std::string named = page_line_path(first_line(left.page));
        left.named_file = fs::path(named).filename().string();
        left.record.title = left.named_file;
        if (fs::path(named).is_absolute())
            left.named_page = named;
        if (left.record.title.empty())
            left.record.title = shell_text("recovery_untitled_title");
        // Its paths were written relative to the page's own file when it has one.
        left.record.relative_to = left.named_page.empty() ? copy : left.named_page;
        struct stat st {};
        if (::lstat(copy.c_str(), &st) == 0)
            left.record.written = st.st_mtime;
        return left;
    }
    if (!left.record.copy.known()) {
        left.state = LeftCopyState::unvouched;
        left.error = shell_text("recovery_unvouched");
    } else if (left.record.copy.matches(left.page) || left.record.previous.matches(left.page))
        left.state = LeftCopyState::whole;
    else {
        left.state = LeftCopyState::incomplete;
        left.error = shell_text("recovery_incomplete");
        return left;
    }
    if (left.record.has_base) {
        const std::string basePath = recovery_base_path(copy);
        const Read base = read_own_file(basePath, left.base, error);
        if (base == Read::not_regular)
            return not_regular(basePath);
        left.base_lost = base != Read::ok || (left.record.base.known() && !left.record.base.matches(left.base));
        if (left.base_lost)
            left.base.clear();
    }
    return left;
}

std::string left_copy_page(const LeftCopy& left)
{
    if (!left.record.page.empty())
        return left.record.page;
    return left.record.save_as.empty() ? left.named_page : left.record.save_as;
}

std::string left_copy_name(const LeftCopy& left)
{
    if (const std::string page = left_copy_page(left); !page.empty())
        return fs::path(page).filename().string();
    if (left.state == LeftCopyState::no_record)
        return left.named_file.empty() ? shell_text("recovery_unknown_page") : left.named_file;
    if (left.record.title.empty())
        return shell_text("recovery_unknown_page");
    return format_text(shell_text("recovery_untitled"), {left.record.title});
}

std::string left_copy_folder(const LeftCopy& left)
{
    const std::string page = left_copy_page(left);
    return fs::path(page.empty() ? left.copy : page).parent_path().string();
}

void LeftRuns::find(const std::string& recovery)
{
    std::error_code ec;
    std::vector<std::string> runs;
    for (const fs::directory_entry& entry : fs::directory_iterator(recovery, ec)) {
        const std::string name = entry.path().filename().string();
        // A link is no run folder of this program's.
        if (name.rfind(kRunPrefix, 0) == 0 && entry.symlink_status(ec).type() == fs::file_type::directory)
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
            const fs::path& path = entry.path();
            if (path.filename().string().front() != '.' && path.extension() == kCopyExtension)
                copies.insert(path.string());
        }
        std::string end;
        std::string error;
        const bool sessionEnd = read_own_file(run + "/" + kEndName, end, error) == Read::ok && end == kSessionEnd;
        for (const std::string& copy : copies) {
            copies_.push_back(read_left_copy(copy));
            copies_.back().session_end = sessionEnd;
        }
    }
    // A copy that another copy stands for (it could not be moved or removed
    // when its page was recovered) is not offered beside it; it goes with it.
    std::set<std::string> replaced;
    for (const LeftCopy& copy : copies_)
        replaced.insert(copy.record.replaces.begin(), copy.record.replaces.end());
    std::erase_if(copies_, [&replaced](const LeftCopy& copy) { return replaced.count(copy.copy) != 0; });
    std::stable_sort(copies_.begin(), copies_.end(),
                     [](const LeftCopy& a, const LeftCopy& b) { return a.record.written < b.record.written; });
}

std::string LeftRuns::discard()
{
    std::string failed;
    for (const LeftCopy& copy : copies_) {
        std::vector<std::string> files = copy.record.replaces;
        files.push_back(copy.copy);
        for (const std::string& file : files)
            if (const std::string error = remove_recovery_copy(file); !error.empty())
                failed += (failed.empty() ? "" : "\n") + error;
    }
    copies_.clear();
    return failed;
}

} // namespace qv
