/*
 * Runs one folder walk on a worker thread. The caller polls the job's atomic result each
 * millisecond until the result leaves kRunning or the budget passes. If the walk is still running,
 * the stop flag is set, and the thread is joined before the final result is read.
 */
#include "bundlery/scan_job.h"

#include <thread>

#include "arkhive/collect_paths.h"

int scan_thread_proc(_scan_job* job, const qv::packer::folder_walker& walker)
{
    int result = walker(job->files, job->dir.c_str(), &job->stop);
    // The walk's own code must never be mistaken for "still running".
    if (result == _scan_job::kRunning)
        result = -1;
    job->result.store(result);
    return result;
}

namespace qv::packer {

folder_walker library_folder_walker()
{
    return [](dir_file_mapA& files, const char* folder, bool* stop) {
        return collect_paths_directory_recursive(files, folder, stop);
    };
}

int run_folder_walk(_scan_job& job, std::chrono::milliseconds budget, const folder_walker& walker)
{
    using clock = std::chrono::steady_clock;
    // Reset before the thread starts, so a result left from an earlier run of the same job cannot
    // end the wait at once.
    job.result.store(_scan_job::kRunning);
    std::thread worker(scan_thread_proc, &job, std::cref(walker));
    const auto start = clock::now();
    while (job.result.load() == _scan_job::kRunning && clock::now() - start < budget)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (job.result.load() == _scan_job::kRunning)
        job.request_stop();
    // Joining after the stop request makes the walk's filled map and final result safe to read.
    worker.join();
    return job.result.load();
}

} // namespace qv::packer
