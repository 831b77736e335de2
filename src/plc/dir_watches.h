#pragma once
// Watching files for changes of their last-write time without blocking: one
// inotify handle per folder, shared by every watched file of that folder; a poll
// tests all handles with a zero timeout, waits for 250 ms of quiet after the last
// signal, and then compares each watched file's modification time of the folders
// that signalled, reporting only the files whose time really changed.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Base record of one watch.
class CDirChangeWatch_Generic {
public:
    explicit CDirChangeWatch_Generic(int kind) : kind_(kind) {}
    virtual ~CDirChangeWatch_Generic() = default;
    int GetKind() const { return kind_; }

private:
    int kind_;
};

// The last-write-time watch of one file (kind 1).
class CDirChangeWatch_Modif : public CDirChangeWatch_Generic {
public:
    static constexpr int kind = 1;
    explicit CDirChangeWatch_Modif(std::string path)
        : CDirChangeWatch_Generic(kind), path_(std::move(path)) {}

    const std::string& GetPath() const { return path_; }
    // Modification times in nanoseconds since the epoch; 0 for a missing file.
    int64_t GetPrevious() const { return previous_; }
    int64_t GetCurrent() const { return current_; }

private:
    friend class CDirChangeWatchesVar;
    std::string path_;
    int64_t previous_ = 0;
    int64_t current_ = 0;
};

// The change callback: the changed watch and the user value.
using DirChangeCallback = void (*)(CDirChangeWatch_Generic* watch, void* user);

class CDirChangeWatchesVar {
public:
    // Milliseconds of quiet after the last signal before folders are examined.
    static constexpr uint32_t quiet_ms = 250;
    // Handles tested by one zero-timeout wait.
    static constexpr std::size_t batch_size = 64;

    CDirChangeWatchesVar();
    virtual ~CDirChangeWatchesVar();
    CDirChangeWatchesVar(const CDirChangeWatchesVar&) = delete;
    CDirChangeWatchesVar& operator=(const CDirChangeWatchesVar&) = delete;

    // Adds a last-write-time watch of the file; null when its folder cannot be
    // watched. The watch stays valid until RemoveAll or destruction.
    CDirChangeWatch_Modif* AddWatch(const std::string& path);
    // The same with an explicit kind; any kind other than 1 gives null.
    CDirChangeWatch_Generic* AddWatch(int kind, const std::string& path);

    void SetCallback(DirChangeCallback callback, void* user);
    // Poll with the stored callback and no limit; nothing without a callback.
    unsigned PollAll();
    // One non-blocking pass; the number of changed watches found.
    unsigned Poll(DirChangeCallback callback, void* user, unsigned limit);
    // Number of folders that signalled and wait for their examination.
    unsigned IsPending() const { return static_cast<unsigned>(pending_.size()); }
    // Closes every handle and forgets every folder and watch; the callback, the user
    // value and the tick stay.
    void RemoveAll();

    // The paths of the watched files, folder by folder in the order they were added.
    std::vector<std::string> GetWatchedFiles() const;
    // The number of folder handles (tests and diagnostics).
    std::size_t GetHandleCount() const { return handles_.size(); }
    // Replaces the millisecond clock (tests); null restores the steady clock.
    void SetTickSource(uint32_t (*tick)());

private:
    struct FolderEntry {
        int kind = 1;
        std::string folder;
        uint64_t device = 0;   // identity of the folder, so two spellings of one
        uint64_t inode = 0;    // folder share their entry
        std::vector<std::shared_ptr<CDirChangeWatch_Generic>> watches;
    };

    uint32_t Tick() const;
    static int64_t ReadTime(const std::string& path);

    std::list<FolderEntry> folders_;
    std::map<int, FolderEntry*> handles_;
    std::set<int> pending_;
    uint32_t tick_ = 0;
    DirChangeCallback callback_ = nullptr;
    void* user_ = nullptr;
    uint32_t (*tick_source_)() = nullptr;
};
