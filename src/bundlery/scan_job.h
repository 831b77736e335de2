#pragma once
// The folder walk of an export, run in a worker thread with a time budget.
// The dialog's thread and the worker share only the job's result and stop
// flag, and both are accessed atomically.

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "arkhive/collect_records.h"

// The job shared between the dialog and the scan thread.
struct _scan_job {
    static constexpr int kRunning = -666;

    std::string dir;          // the export folder to walk
    dir_file_mapA files;      // filled by the walk; read only after the join
    std::atomic<int> result{kRunning};
    // Handed to the walk as a plain flag, so it is only ever touched through
    // std::atomic_ref (see request_stop and stop_requested).
    alignas(std::atomic_ref<bool>::required_alignment) bool stop = false;

    void request_stop() { std::atomic_ref<bool>(stop).store(true); }
    bool stop_requested() { return std::atomic_ref<bool>(stop).load(); }
};

namespace qv::packer {
// The walk: fills the map from the folder, looking at *stop before each entry.
// 0 when done, -1 when stopped, or an error number.
using folder_walker = std::function<int(dir_file_mapA& files, const char* folder, bool* stop)>;

// The archive library's walk.
folder_walker library_folder_walker();

inline constexpr std::chrono::milliseconds kScanBudget{2500};

// Runs the walk of job.dir in a worker thread, looking at the result every
// millisecond; after the budget the stop flag is set. The thread is always
// joined before this returns. Returns the walk's result (-1 when stopped).
int run_folder_walk(_scan_job& job, std::chrono::milliseconds budget = kScanBudget,
                    const folder_walker& walker = library_folder_walker());
} // namespace qv::packer

// The worker: one walk of job->dir; stores and returns its result.
int scan_thread_proc(_scan_job* job, const qv::packer::folder_walker& walker);
