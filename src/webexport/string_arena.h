#pragma once
// The text store of the HTML export: hands out zero-filled blocks and copies
// of texts that the element records point to. Blocks are never freed singly
// and never move: when the store is full it adds a further chunk of at least
// the block's length rounded up to whole 8,192-byte steps, so every pointer
// handed out stays valid for the store's life.

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

class string_arena {
public:
    static constexpr std::size_t kGrowStep = 8192;

    explicit string_arena(std::size_t capacity = 65536);

    // A block of length bytes copied from source, or zero-filled for a null
    // source; null for length 0 (nothing handed out).
    void* alloc(const void* source, std::size_t length);
    // A zero-terminated copy of the text (length bytes, or the text's own
    // length for npos); null for a null text.
    const char* copy_text(const char* text, std::size_t length = npos);
    const char* copy_text(std::string_view text) { return copy_text(text.data(), text.size()); }
    // A zero-filled object of the type at a suitably aligned place.
    template <class T>
    T* make()
    {
        static_assert(std::is_trivially_destructible_v<T>, "the store never runs destructors");
        align(alignof(T));
        return new (alloc(nullptr, sizeof(T))) T{};
    }

    // Bytes handed out, and bytes of room, over all chunks.
    std::size_t used() const { return m_used; }
    std::size_t capacity() const { return m_capacity; }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    struct Chunk {
        std::unique_ptr<unsigned char[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    // Pads the current chunk so that its next block is aligned.
    void align(std::size_t alignment);

    std::vector<Chunk> m_chunks;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
};
