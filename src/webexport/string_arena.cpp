/*
 * Keeps a list of chunks and hands out blocks from the end of the last one, copying or
 * zero-filling each block. A block that does not fit opens a new chunk, and the rest of the old
 * chunk stays unused. m_used and m_capacity are sums over all chunks. copy_text and make build on
 * alloc, and make pads first with align.
 */
#include "webexport/string_arena.h"

#include <cstring>
#include <limits>

string_arena::string_arena(std::size_t capacity)
{
    // A capacity of 0 starts with no chunk, and the first alloc then adds one.
    if (capacity > 0) {
        m_chunks.push_back({std::make_unique<unsigned char[]>(capacity), capacity, 0});
        m_capacity = capacity;
    }
}

void string_arena::align(std::size_t alignment)
{
    if (m_chunks.empty())
        return;
    Chunk& chunk = m_chunks.back();
    const std::size_t address = reinterpret_cast<std::size_t>(chunk.bytes.get()) + chunk.used;
    // Bytes up to the next multiple of the alignment: an address ending in 0x1003 with alignment 8
    // needs 5.
    const std::size_t pad = (alignment - address % alignment) % alignment;
    // If the padding does not fit, nothing is padded. For make's block the chunk then has less
    // room than the block needs, so alloc opens a new chunk.
    if (chunk.used + pad <= chunk.size) {
        chunk.used += pad;
        m_used += pad;
    }
}

void* string_arena::alloc(const void* source, std::size_t length)
{
    if (length == 0)
        return nullptr;
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < length) {
        std::size_t grow = kGrowStep;
        // Rounds up to whole steps, so 10,000 bytes give 16,384. Near the top of size_t the
        // rounding would overflow, so grow stays one step, ends up smaller than length, and the
        // call throws.
        if (length <= std::numeric_limits<std::size_t>::max() - (kGrowStep - 1))
            grow = (length + kGrowStep - 1) / kGrowStep * kGrowStep;
        if (grow < length)
            throw std::bad_alloc();
        m_chunks.push_back({std::make_unique<unsigned char[]>(grow), grow, 0});
        m_capacity += grow;
    }
    Chunk& chunk = m_chunks.back();
    unsigned char* block = chunk.bytes.get() + chunk.used;
    if (source != nullptr)
        std::memcpy(block, source, length);
    else
        std::memset(block, 0, length);
    chunk.used += length;
    m_used += length;
    return block;
}

const char* string_arena::copy_text(const char* text, std::size_t length)
{
    if (text == nullptr)
        return nullptr;
    if (length == npos)
        length = std::strlen(text);
    // alloc zero-fills length + 1 bytes, so the last byte is the terminator. An empty text still
    // gets a one-byte block.
    auto* block = static_cast<char*>(alloc(nullptr, length + 1));
    std::memcpy(block, text, length);
    return block;
}
