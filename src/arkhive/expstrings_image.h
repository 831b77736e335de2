#pragma once
// The pieces of the string-list image: CRC-16/MODBUS, the keystream that
// scrambles everything from offset 8 on, little-endian fields and the seed.
// Not exported from the shared library; tests and the writer use them.

#include "foundation/dynamic_buffer.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

namespace expstrings {

inline constexpr std::uint16_t image_version = 1;
inline constexpr std::size_t image_header_size = 16;
inline constexpr std::size_t image_block = 1024;
// Feedback constant of the keystream's shift register and the seed used in place of 0.
inline constexpr std::uint32_t mask_feedback = 0xD0000001u;
inline constexpr std::uint32_t mask_default_seed = 0x5EED1E55u;

// CRC-16/MODBUS (reflected 0xA001, start 0xFFFF or *start, no final xor).
std::uint32_t crc16_update(const unsigned char* data, std::size_t length, const std::uint32_t* start = nullptr);

// One step of the keystream's 32-bit Galois shift register (shifting right).
std::uint32_t mask_step(std::uint32_t state);
// Applies the keystream in place: the same call scrambles and unscrambles.
void mask_buffer(unsigned char* buf, std::size_t length, std::uint32_t seed);

void put_le16(unsigned char* p, std::uint16_t v);
void put_le32(unsigned char* p, std::uint32_t v);
std::uint16_t get_le16(const unsigned char* p);
std::uint32_t get_le32(const unsigned char* p);

// Low 32 bits of the steady clock in milliseconds: the seed of a new image.
std::uint32_t tick_seed();

// Builds the image of UTF-8 strings with the given seed; a string is taken up
// to its first zero byte.
void build_image(dynamic_buffer<unsigned char>& out, const std::list<std::string>& utf8_strings, std::uint32_t seed);

// Decodes an image (see FromInBuf) into UTF-8 strings appended to out.
bool decode_image(std::list<std::string>& out, unsigned char* buf, unsigned len);

} // namespace expstrings
