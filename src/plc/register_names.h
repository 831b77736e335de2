#pragma once
// The names of direct bindings to the fixed registers and the stack: "D[i]"
// (word registers), "NetLW[i]" (network longs), "M[i]" (bit registers),
// "StackB[i]" and "StackW[i]" (stack bytes and words). The binding page shows
// a direct binding by its name and keeps it as a named symbol; the common
// symbol lookup knows every such name by the rule here, without a list, and
// gives the place the direct binding had.

#include <cstdint>
#include <string>
#include <string_view>

// The size code of a bit binding.
inline constexpr int kRegisterBitSize = 255;

// A direct binding to a register or a stack cell.
struct register_binding {
    int area = 0;    // 0 fixed registers, 1 stack
    int size = 2;    // size code: 1 byte, 2 word, 4 long, 255 bit
    int address = 0; // the register or stack address
};

// Where a direct register or stack binding lies in the PLC.
struct register_place {
    uint32_t address = 0; // absolute address (of the byte holding a bit)
    uint8_t mask = 0;     // the bit's mask; 0 for a byte, word or long
};

// The name of a direct binding: a register of area 0 when its size and
// address lie in one of the register ranges (word 128 to 255, long 1536 to
// 25596, bit 64 to 191), any stack address of area 1 ("StackB" for size 1,
// otherwise "StackW"); "" when the binding has no name.
std::string register_name(const register_binding& binding);

// The binding a name stands for: a register name in any letter case followed
// by a decimal index in brackets, within its range (stack words up to 0x2DFF,
// stack bytes up to 0x5BFF). False for any other text.
bool parse_register_name(std::string_view text, register_binding* out);

// The place of a direct binding: a bit register a is bit a mod 8 of byte
// 0x200 + a / 8, another register its address; a stack cell lies at 0x1800 +
// address times size.
register_place register_binding_place(const register_binding& binding);
