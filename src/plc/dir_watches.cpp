/*
 * Runs the file watcher that the header declares. AddWatch finds a folder entry by path or by
 * device and inode, or opens a non-blocking inotify handle for a new folder, and records the
 * file's current modification time. Poll tests the handles in ascending order, in batches of 64
 * with a zero timeout. A signalled batch marks its lowest ready handle as pending and resets the
 * quiet tick. A batch with no signal, once the quiet time has passed, re-reads the times of the
 * watches in every pending folder and reports those that differ. handles_ points into folders_, so
 * both are cleared together.
 */
#include "plc/dir_watches.h"

#include <chrono>
#include <climits>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/debug_assert.h"

namespace {

// Any create, write, attribute, delete or rename inside the folder signals its handle; the event
// does not name the file, so the modification times alone decide which watches changed.
constexpr uint32_t watch_events = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                  IN_MOVED_FROM | IN_MOVED_TO;

// The path without its last component ("." for a bare name, "/" for the root).
std::string folder_of(const std::string& path)
{
    // "a/b/c.txt" gives "a/b", "c.txt" gives "." and "/c.txt" gives "/".
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Reads and drops every queued event, so the handle is armed for the next change.
void drain(int fd)
{
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        // The handle is non-blocking, so read ends with -1 once the queue is empty instead of
        // waiting; the events are discarded unread.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
    }
}

uint32_t steady_tick()
{
    using namespace std::chrono;
    // Truncated to 32 bits, this wraps after about 49.7 days; the unsigned subtraction in Poll
    // still yields the elapsed time across the wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

CDirChangeWatchesVar::CDirChangeWatchesVar() = default;

CDirChangeWatchesVar::~CDirChangeWatchesVar() { RemoveAll(); }

void CDirChangeWatchesVar::SetTickSource(uint32_t (*tick)()) { tick_source_ = tick; }

uint32_t CDirChangeWatchesVar::Tick() const { return tick_source_ ? tick_source_() : steady_tick(); }

int64_t CDirChangeWatchesVar::ReadTime(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    // 10 s and 5 ns give 10000000005. A failed stat gives 0, so a deleted file changes to 0 and a
    // newly created one changes from 0.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

CDirChangeWatch_Modif* CDirChangeWatchesVar::AddWatch(const std::string& path)
{
    return static_cast<CDirChangeWatch_Modif*>(AddWatch(CDirChangeWatch_Modif::kind, path));
}

CDirChangeWatch_Generic* CDirChangeWatchesVar::AddWatch(int kind, const std::string& path)
{
    if (!QV_ASSERT(kind == CDirChangeWatch_Modif::kind))
        return nullptr;
    const std::string folder = folder_of(path);
    struct stat st {};
    // The device and inode are compared only when the folder could be stat'ed, so "x" and "./x"
    // share one entry and one handle.
    const bool known = ::stat(folder.c_str(), &st) == 0;

    FolderEntry* entry = nullptr;
    for (FolderEntry& f : folders_) {
        if (f.kind != kind)
            continue;
        if (f.folder == folder || (known && f.device == st.st_dev && f.inode == st.st_ino)) {
            entry = &f;
            break;
        }
    }
    if (!entry) {
        const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0)
            return nullptr;
        if (::inotify_add_watch(fd, folder.c_str(), watch_events) < 0) {
            ::close(fd);
            return nullptr;
        }
        if (!QV_ASSERT(handles_.count(fd) == 0)) {
            ::close(fd);
            return nullptr;
        }
        // A std::list keeps the address of each entry stable as folders are added, which the
        // FolderEntry pointers in handles_ rely on.
        FolderEntry& added = folders_.emplace_back();
        added.kind = kind;
        added.folder = folder;
        if (known) {
            added.device = st.st_dev;
            added.inode = st.st_ino;
        }
        handles_[fd] = &added;
        entry = &added;
    }

    // Both times start at the file's present time, so only a later change is reported. Adding the
    // same path twice creates two watches, and both are reported.
    auto watch = std::make_shared<CDirChangeWatch_Modif>(path);
    watch->current_ = ReadTime(path);
    watch->previous_ = watch->current_;
    entry->watches.push_back(watch);
    return watch.get();
}

void CDirChangeWatchesVar::SetCallback(DirChangeCallback callback, void* user)
{
    callback_ = callback;
    user_ = user;
}

unsigned CDirChangeWatchesVar::PollAll()
{
    if (!callback_)
        return 0;
    return Poll(callback_, user_, UINT_MAX);
}

unsigned CDirChangeWatchesVar::Poll(DirChangeCallback callback, void* user, unsigned limit)
{
    if (handles_.empty())
        return 0;
    unsigned count = 0;
    // The handles of this pass, ascending; a callback may change the map meanwhile.
    std::vector<int> all;
    all.reserve(handles_.size());
    for (const auto& h : handles_)
        all.push_back(h.first);

    // The loop stops once limit is reached. With 68 handles there are two batches, of 64 and 4.
    for (std::size_t at = 0; at < all.size() && count < limit; at += batch_size) {
        const std::size_t n = std::min(batch_size, all.size() - at);
        std::vector<pollfd> batch(n);
        for (std::size_t i = 0; i < n; ++i)
            batch[i] = {all[at + i], POLLIN, 0};
        const int result = ::poll(batch.data(), static_cast<nfds_t>(n), 0);
        if (result > 0) {
            // Only the lowest signalled handle of the batch is taken on this pass.
            for (const pollfd& p : batch) {
                if (p.revents & POLLIN) {
                    pending_.insert(p.fd);
                    // Each new signal restarts the quiet period, so a burst of writes is examined
                    // once, 250 ms after the last signal.
                    tick_ = Tick();
                    drain(p.fd);
                    break;
                }
                // An error on a handle stops the scan of this batch without marking anything
                // pending.
                if (p.revents & (POLLERR | POLLNVAL)) {
                    QV_ASSERT(!"change handle failed");
                    break;
                }
            }
            continue;
        }
        if (result < 0) {
            QV_ASSERT(!"waiting for change handles failed");
            continue;
        }
        // Pending folders are examined only in a batch that saw no signal. With tick_ 4294967200
        // and Tick() 100, the difference is 196 ms, so the watcher keeps waiting.
        if (pending_.empty() || Tick() - tick_ < quiet_ms)
            continue;
        const std::vector<int> examined(pending_.begin(), pending_.end());
        for (const int fd : examined) {
            const auto found = handles_.find(fd);
            if (found == handles_.end()) {
                QV_ASSERT(!"pending handle without folder");
                pending_.erase(fd);
                continue;
            }
            // Copies keep the watches alive should a callback remove them.
            const auto watches = found->second->watches;
            for (const auto& w : watches) {
                auto* watch = static_cast<CDirChangeWatch_Modif*>(w.get());
                // previous_ advances for every watch of the folder, changed or not, so GetPrevious
                // and GetCurrent describe the latest examination.
                watch->previous_ = watch->current_;
                watch->current_ = ReadTime(watch->path_);
                if (watch->current_ != watch->previous_) {
                    // Without a callback the changes are still counted and the times still
                    // advance.
                    if (callback)
                        callback(watch, user);
                    ++count;
                }
            }
            pending_.erase(fd);
            // The limit is checked per folder, so a folder's watches are all handled. With limit 1
            // and three changed files in one folder, the call returns 3; the other pending folders
            // wait for a later call.
            if (count >= limit)
                return count;
        }
    }
    return count;
}

std::vector<std::string> CDirChangeWatchesVar::GetWatchedFiles() const
{
    std::vector<std::string> files;
    // The files are listed by folder in the order the folders were added, then by watch in the
    // order the watches were added.
    for (const FolderEntry& folder : folders_)
        for (const auto& watch : folder.watches)
            if (const auto* modif = dynamic_cast<const CDirChangeWatch_Modif*>(watch.get()))
                files.push_back(modif->GetPath());
    return files;
}

void CDirChangeWatchesVar::RemoveAll()
{
    for (const auto& h : handles_) {
        if (::close(h.first) != 0)
            QV_ASSERT(!"closing a change handle failed");
    }
    handles_.clear();
    pending_.clear();
    folders_.clear();
}
