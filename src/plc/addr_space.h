#pragma once
// Address spaces of the PLC CPUs: which 32-bit address regions exist per CPU,
// the lookup of the region that holds an address, the address step of a CPU
// letter and the conversion of long addresses into the 16-bit short layout.

#include <cstdint>

// One address region of a CPU.
struct addr_space_region {
    uint32_t base = 0;
    uint32_t size = 0;
    int data = 0;               // 1 the region holds data, 0 it does not
    uint32_t second_length = 0; // 0xFFFFFFFF in the table: the whole region; 0: none
};

// Optional lookup context: selects the size of the 0x95000000 region for CPUs
// other than 0xBD (1: 0x1F00, 2: 0x3FF00, any other value: 0).
struct addr_space_context {
    uint8_t region95_size = 0;
};

// CPU code of the controllers whose addresses the program checks.
inline constexpr int addr_space_cpu_bd = 0xBD;
// PLC type code the program uses for short addresses.
inline constexpr unsigned addr_space_plc_type_default = 5025;

// 1 and the region in out (when out is not null) when the address lies in a region
// of the CPU's row (sub -1 or the row's sub-code); 0 otherwise. A CPU code that is
// not in the table uses the default row.
int addr_space_find_region(uint32_t address, addr_space_region* out, int cpu, int sub,
                           const addr_space_context* ctx);

// 512 for the CPU letters "Q" and "S", 256 for every other.
int addr_space_step(int cpu);

// 1 and the 16-bit short address in out, or 0 when the long address has no short
// form (most refusals leave a trace line). Type codes 5000 to 5024 select the
// narrower I/O window.
int long_to_short_address(uint16_t* out, uint32_t address, unsigned plcType);
