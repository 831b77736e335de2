/*
 * Builds and decodes the string-list image. It has a 16-byte header: CRC at 0, version at 2, seed
 * at 4, used length at 8 and string count at 12. Zero-terminated strings and a 4-byte end mark
 * follow, and the whole is zero-padded to 1024-byte blocks. build_image fills in the plain image,
 * takes the CRC over everything after the CRC field, then scrambles from offset 8 on with a
 * keystream seeded by the stored seed. decode_image reverses that order: it unscrambles first,
 * then checks lengths, CRC, end mark and every string before appending anything.
 */
#include "arkhive/expstrings_image.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace expstrings {
namespace {

// The 16-byte header plus the 4-byte end mark; a valid image must be strictly longer.
constexpr std::size_t min_image = 20; // header and end mark
// Written through append as three letters plus the zero byte append adds, giving the four bytes
// decode_image compares.
constexpr unsigned char end_mark[4] = {'E', 'N', 'D', 0};

// Rounds up to a whole block: 1024 stays 1024, 1025 becomes 2048.
std::size_t whole_blocks(std::size_t n) { return (n + image_block - 1) / image_block * image_block; }

} // namespace

std::uint32_t crc16_update(const unsigned char* data, std::size_t length, const std::uint32_t* start)
{
    // Only the low 16 bits of a caller's start value are used.
    std::uint32_t crc = start ? (*start & 0xFFFFu) : 0xFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // Each byte is folded in bit by bit, least significant first, using the reflected
        // polynomial of CRC-16/MODBUS.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
    }
    return crc;
}

std::uint32_t mask_step(std::uint32_t state)
{
    const bool out = state & 1u;
    state >>= 1;
    // The bit shifted out decides whether the feedback constant is xored into the state.
    return out ? state ^ mask_feedback : state;
}

void mask_buffer(unsigned char* buf, std::size_t length, std::uint32_t seed)
{
    // A seed of 0 is replaced the same way on both sides, so an image stored with seed 0 still
    // decodes.
    std::uint32_t state = seed ? seed : mask_default_seed;
    std::size_t i = 0;
    // Each full 4-byte group is xored with the state's four bytes, low byte first, and then the
    // state advances three register steps.
    for (; i + 4 <= length; i += 4) {
        for (int k = 0; k < 4; ++k)
            buf[i + k] ^= static_cast<unsigned char>(state >> (8 * k));
        state = mask_step(mask_step(mask_step(state)));
    }
    // The last 1 to 3 bytes use successive bytes of the current state without stepping. For length
    // 6, bytes 4 and 5 take the low two bytes of the state after one advance.
    for (; i < length; ++i) {
        buf[i] ^= static_cast<unsigned char>(state);
        state >>= 8;
    }
}

void put_le16(unsigned char* p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void put_le32(unsigned char* p, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<unsigned char>(v >> (8 * k));
}

std::uint16_t get_le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t get_le32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint32_t tick_seed()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // The millisecond count is truncated to its low 32 bits and wraps.
    return static_cast<std::uint32_t>(ms.count());
}

void build_image(dynamic_buffer<unsigned char>& out, const std::list<std::string>& utf8_strings, std::uint32_t seed)
{
    // Padding and the unused header bytes are zeros, never leftover heap data.
    out.set(new unsigned char[image_block](), image_block);
    // Strings start right after the header.
    std::size_t pos = image_header_size;
    auto append = [&](const char* text, std::size_t length) {
        const std::size_t n = length + 1; // with its zero byte
        // Grows to whole blocks only when the next string plus its zero byte would not fit.
        if (out.size() < pos + n) {
            const std::size_t old = out.size();
            const std::size_t grown = whole_blocks(pos + n);
            out.resize(grown);
            std::memset(out.data() + old, 0, grown - old);
        }
        std::memcpy(out.data() + pos, text, length);
        out[pos + length] = 0;
        pos += n;
    };
    // A string ends at its zero byte in the image, so a zero byte inside a
    // string ends it there: the rest would otherwise be read as one more string.
    for (const auto& s : utf8_strings)
        append(s.data(), std::min(s.size(), s.find('\0')));
    // The end mark follows the last string. For "ab" and "c", pos goes 16 → 19 → 21 → 25, so used
    // is 25 and the image stays 1024 bytes.
    append(reinterpret_cast<const char*>(end_mark), 3);

    unsigned char* image = out.data();
    put_le16(image + 2, image_version);
    put_le32(image + 4, seed);
    // The used length counts the end mark, so the decoder finds the mark at used minus 4.
    put_le32(image + 8, static_cast<std::uint32_t>(pos));
    put_le32(image + 12, static_cast<std::uint32_t>(utf8_strings.size()));
    // The CRC covers version, seed, lengths, strings and padding in their plain form, before
    // scrambling.
    put_le16(image, static_cast<std::uint16_t>(crc16_update(image + 2, out.size() - 2)));
    // Bytes 0 to 7 stay plain so the decoder can read the CRC and the seed before unscrambling.
    mask_buffer(image + 8, out.size() - 8, seed);
}

bool decode_image(std::list<std::string>& out, unsigned char* buf, unsigned len)
{
    if (buf == nullptr || len <= min_image)
        return false;
    const std::uint16_t stored_crc = get_le16(buf);
    const std::uint32_t seed = get_le32(buf + 4);
    // Unscrambling happens before any check, so buf is altered even when decoding then fails.
    mask_buffer(buf + 8, len - 8, seed);

    const std::uint32_t used = get_le32(buf + 8);
    const std::uint32_t count = get_le32(buf + 12);
    // The used length must leave room for header and end mark and lie within the buffer; only then
    // is the end-mark read in range.
    if (used < min_image || used > len)
        return false;
    if (crc16_update(buf + 2, len - 2) != stored_crc)
        return false;
    if (count >= used - min_image)
        return false;
    // All four mark bytes are compared, including its zero byte.
    if (std::memcmp(buf + used - 4, end_mark, 4) != 0)
        return false;

    // Every string must end inside the string area, before the end mark,
    // whatever the count claims; nothing reaches out unless all are read.
    std::list<std::string> strings;
    const unsigned char* p = buf + image_header_size;
    const unsigned char* const end = buf + used - 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each search stops at the end mark, so no string can run into it or past the used length.
        const auto* zero = static_cast<const unsigned char*>(std::memchr(p, 0, static_cast<std::size_t>(end - p)));
        if (zero == nullptr)
            return false;
        strings.emplace_back(reinterpret_cast<const char*>(p), static_cast<std::size_t>(zero - p));
        p = zero + 1;
    }
    out.splice(out.end(), strings);
    return true;
}

} // namespace expstrings
