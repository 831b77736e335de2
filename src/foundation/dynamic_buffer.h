#pragma once
// An owned heap array with its element count: the bytes of a file being read
// or written, the characters of a text line, a string-list image.
//
// The buffer alone owns its array, so it is move-only: a copy would free the
// array twice. Elements are never initialised by the buffer; a new array, or
// the part added by growing, holds whatever the allocation gave.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

template <typename T>
class dynamic_buffer {
    static_assert(std::is_trivially_copyable_v<T>, "dynamic_buffer holds plain elements");

public:
    using value_type = T;
    using size_type = std::uint32_t;

    // Largest element count whose byte count still fits in 32 bits.
    static constexpr std::size_t max_elements = std::numeric_limits<std::uint32_t>::max() / sizeof(T);

    dynamic_buffer() noexcept = default;
    // A new array of n elements; n = 0 gives an empty buffer.
    explicit dynamic_buffer(std::size_t n)
        : data_(n ? allocate(n) : nullptr), length_(static_cast<size_type>(n))
    {
    }
    ~dynamic_buffer() { delete[] data_; }

    dynamic_buffer(const dynamic_buffer&) = delete;
    dynamic_buffer& operator=(const dynamic_buffer&) = delete;
    dynamic_buffer(dynamic_buffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), length_(std::exchange(other.length_, 0))
    {
    }
    dynamic_buffer& operator=(dynamic_buffer&& other) noexcept
    {
        if (this != &other) {
            delete[] data_;
            data_ = std::exchange(other.data_, nullptr);
            length_ = std::exchange(other.length_, 0);
        }
        return *this;
    }

    size_type size() const noexcept { return length_; }
    bool empty() const noexcept { return length_ == 0; }
    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    T& operator[](std::size_t i) noexcept { return data_[i]; }
    const T& operator[](std::size_t i) const noexcept { return data_[i]; }
    T* begin() noexcept { return data_; }
    T* end() noexcept { return data_ + length_; }
    const T* begin() const noexcept { return data_; }
    const T* end() const noexcept { return data_ + length_; }

    // Takes ownership of p (allocated with new[]) holding n elements and frees
    // the array held so far. Handing the buffer its own array does nothing.
    void set(T* p, std::size_t n) noexcept
    {
        if (p == data_ && p != nullptr)
            return;
        delete[] data_;
        data_ = p;
        length_ = p ? static_cast<size_type>(n) : 0;
    }

    // Frees the array: no array, length 0.
    void clear() noexcept { set(nullptr, 0); }

    // New length n keeping the first min(old, n) elements; the current array
    // is returned unchanged when n equals the length, null for n = 0.
    // On allocation failure (std::bad_alloc) the buffer keeps its array.
    T* resize(std::size_t n)
    {
        if (n == length_)
            return data_;
        if (n == 0) {
            clear();
            return nullptr;
        }
        T* fresh = allocate(n);
        if (length_ != 0)
            std::memcpy(fresh, data_, (n < length_ ? n : length_) * sizeof(T));
        set(fresh, n);
        return fresh;
    }

    // Enlarges by n elements keeping all elements. Always a new array, also for
    // n = 0 and on an empty buffer (which then holds an array of no elements);
    // pointers into the old array become invalid.
    T* grow(std::size_t n)
    {
        if (n > max_elements - length_)
            throw std::bad_array_new_length();
        const std::size_t total = length_ + n;
        T* fresh = allocate(total);
        if (length_ != 0)
            std::memcpy(fresh, data_, length_ * sizeof(T));
        set(fresh, total);
        return fresh;
    }

private:
    static T* allocate(std::size_t n)
    {
        if (n > max_elements)
            throw std::bad_array_new_length();
        return new T[n];
    }

    T* data_ = nullptr;
    size_type length_ = 0;
};

extern template class dynamic_buffer<unsigned char>;
extern template class dynamic_buffer<char>;
extern template class dynamic_buffer<wchar_t>;
extern template class dynamic_buffer<unsigned short>;
