#pragma once
// Owns an open C file and closes it on every way out of its scope.

#include <cstdio>
#include <utility>

class file_holder {
public:
    file_holder() noexcept = default;
    explicit file_holder(std::FILE* file) noexcept : file_(file) {}
    ~file_holder() { close(); }

    file_holder(const file_holder&) = delete;
    file_holder& operator=(const file_holder&) = delete;
    file_holder(file_holder&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
    file_holder& operator=(file_holder&& other) noexcept
    {
        if (this != &other) {
            close();
            file_ = std::exchange(other.file_, nullptr);
        }
        return *this;
    }

    std::FILE* get() const noexcept { return file_; }
    explicit operator bool() const noexcept { return file_ != nullptr; }

    // Closes the file now; false when there was none or the close failed
    // (for a written file that means its last data may not have reached the disk).
    bool close() noexcept
    {
        std::FILE* f = std::exchange(file_, nullptr);
        return f != nullptr && std::fclose(f) == 0;
    }

    // Gives up ownership without closing.
    std::FILE* release() noexcept { return std::exchange(file_, nullptr); }

private:
    std::FILE* file_ = nullptr;
};
