#pragma once
// Lets no file grow beyond a number of bytes while it lives, so that a write
// fails half-way (with EFBIG) the way a full disk would make it fail.

#include <sys/resource.h>

#include <csignal>

namespace qv_test {

class file_size_limit {
public:
    explicit file_size_limit(rlim_t limit) : previous_handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit small = saved_;
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~file_size_limit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

private:
    void (*previous_handler_)(int);
    struct rlimit saved_ {};
};

} // namespace qv_test
