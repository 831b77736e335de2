/*
 * Holds per-CPU tables of address regions and answers which region holds an address, plus the
 * CPU's address step and the conversion of long addresses to short ones. The 0xBD list is the
 * base; the other CPU lists are built at compile time by derive, which copies it and changes some
 * sizes and second lengths. find_row picks a table row by CPU code, and addr_space_find_region
 * scans that row's regions in order through used_size and contains, so the first matching region
 * wins.
 */
#include "plc/addr_space.h"

#include <array>
#include <cstddef>
#include <initializer_list>

#include "foundation/debug_assert.h"

namespace {

// As a second length, whole stands for the region's full size; the lookup turns it into the size
// it actually uses.
constexpr uint32_t whole = 0xFFFFFFFFu;
// Bit 23 marks a high address; the lookup first tries the address with this bit cleared.
constexpr uint32_t bit23 = 0x00800000u;
constexpr uint32_t region95_base = 0x95000000u;

using region_list = std::array<addr_space_region, 29>;

// Regions of the CPU code 0xBD, in search order.
constexpr region_list bd_regions{{
    {0x9F000000u, 0x801Bu, 0, 0},
    {0x00000000u, 0x200u, 1, whole},
    {0x00000200u, 0x1E0u, 1, whole},
    {0x000003E0u, 0x220u, 1, 0},
    {0x00000600u, 0x400u, 1, whole},
    {0x00000A00u, 0xE00u, 1, whole},
    {0x00001800u, 0x5C00u, 1, whole},
    {0x00007400u, 0xA00u, 1, whole},
    {0x00008010u, 0x7FF0u, 1, whole},
    {0x20000000u, 0x400u, 1, 0},
    {0x21000000u, 0x2800u, 1, whole},
    {0x21010000u, 0x2000u, 1, whole},
    {0x21030000u, 0x100u, 1, whole},
    {0x23000000u, 0x5C00u, 1, whole},
    {0x24000000u, 0x400u, 1, whole},
    {0x30000000u, 0x400000u, 1, whole},
    {0x22000000u, 0x400000u, 1, whole},
    {0x90000000u, 0x400u, 0, whole},
    {0x98000000u, 0x100u, 0, 0},
    {0x99000000u, 0x1u, 0, whole},
    {0x91000000u, 0xF00000u, 0, whole},
    {0x01000000u, 0x400000u, 1, whole},
    {0x02000000u, 0x400000u, 1, whole},
    {0x03000000u, 0x400000u, 1, whole},
    {0x04000000u, 0x400000u, 1, whole},
    {0x97000000u, 0x200u, 0, 0},
    {0x97010000u, 0x140u, 0, 0},
    {0x25000000u, 0x1000000u, 1, 0},
    {0x95000000u, 0x100000u, 0, whole},
}};

struct size_change {
    int region; // 1-based, as in the tables of the hardware documentation
    uint32_t size;
};

// The 0xBD list with changed sizes and the regions whose second length becomes 0.
constexpr region_list derive(std::initializer_list<size_change> sizes,
                             std::initializer_list<int> no_second = {})
{
    // Each derived list is a copy of the 0xBD list, so it keeps the 0xBD order and bases; region
    // number n addresses element n - 1, so region 29 is the 0x95000000 entry.
    region_list r = bd_regions;
    for (const size_change& c : sizes)
        r[static_cast<std::size_t>(c.region - 1)].size = c.size;
    for (int n : no_second)
        r[static_cast<std::size_t>(n - 1)].second_length = 0;
    return r;
}

// Regions whose second length derive sets to 0 in the '0' and 'A' lists; the other lists keep the
// 0xBD second lengths.
constexpr std::initializer_list<int> narrow_second{2, 3, 5, 6, 8, 9, 11, 12, 13, 15, 16, 17};

// Example: region 9 (base 0x8010) here ends at 0x8010 + 0x4050 = 0xC060 instead of 0x10000.
constexpr region_list cpu0_regions = derive(
    {{7, 0x1000}, {9, 0x4050}, {10, 0x100}, {11, 0xA00}, {12, 0x800}, {14, 0x1000},
     {16, 0x4050}, {17, 0x4050}, {22, 0xC000}, {23, 0x34000}, {24, 0xC0000}, {25, 0xA0000}},
    narrow_second);
constexpr region_list cpu1_regions = derive(
    {{10, 0x100}, {11, 0xA00}, {12, 0x800}, {16, 0x15250}, {17, 0x15250}, {22, 0xC000},
     {23, 0x34000}, {24, 0xC0000}, {25, 0xA0000}});
constexpr region_list cpu2_regions = derive(
    {{10, 0x100}, {11, 0xA00}, {12, 0x800}, {16, 0x75250}, {17, 0x75250}, {22, 0xC000},
     {23, 0x34000}, {24, 0xC0000}, {25, 0xA0000}});
constexpr region_list cpu3_regions = derive(
    {{10, 0x100}, {11, 0xA00}, {12, 0x800}, {16, 0x15250}, {17, 0x15250}, {22, 0x20000},
     {23, 0x40000}, {24, 0xA0000}, {25, 0x80000}});
constexpr region_list cpu4_regions = derive(
    {{10, 0x100}, {11, 0xA00}, {12, 0x800}, {16, 0x75250}, {17, 0x75250}, {22, 0x20000},
     {23, 0x40000}, {24, 0xA0000}, {25, 0x80000}});
constexpr region_list cpuA_regions = derive(
    {{7, 0x1000}, {9, 0x6E50}, {10, 0x100}, {14, 0x1000}, {16, 0x6E50}, {17, 0x6E50},
     {18, 0x100}, {22, 0x20000}, {23, 0x40000}, {24, 0xA0000}, {25, 0x80000}, {29, 0}},
    narrow_second);
// Region 18 shrinks to 0x100 here, as it does in the 'A' and 'S' lists.
constexpr region_list cpuQ_regions = derive(
    {{10, 0x100}, {16, 0x15250}, {17, 0x15250}, {18, 0x100}, {22, 0x20000}, {23, 0x40000},
     {24, 0x80000}});
constexpr region_list cpuS_regions = derive(
    {{10, 0x100}, {16, 0x75250}, {17, 0x75250}, {18, 0x100}, {22, 0x20000}, {23, 0x40000},
     {24, 0x80000}});

// The fallback list for a CPU code that is not in the table, used with a count of 6.
constexpr addr_space_region default_regions[] = {
    {0x9F000000u, 0x801Bu, 0, 0},  {0x00000000u, 0x200u, 1, 0},
    {0x20000000u, 0x100u, 1, 0},   {0x90000000u, 0x100u, 0, whole},
    {0x97000000u, 0x200u, 0, 0},   {0x97010000u, 0x140u, 0, 0},
};

// One table row: the CPU code, a sub-code that matches any when -1, and how many leading regions
// of its list the lookup scans.
struct cpu_row {
    int cpu;
    int sub; // -1 any
    const addr_space_region* regions;
    int count;
};

// Rows with count 28 stop before region 29, the 0x95000000 entry, so the lookup never reaches it
// for those CPUs; 0x40 shares the '0' list. The -1 row ends the search and serves as the default.
constexpr cpu_row cpu_table[] = {
    {0xBD, -1, bd_regions.data(), 29},
    {'0', -1, cpu0_regions.data(), 28},
    {'1', -1, cpu1_regions.data(), 28},
    {'2', -1, cpu2_regions.data(), 28},
    {'3', -1, cpu3_regions.data(), 28},
    {'4', -1, cpu4_regions.data(), 28},
    {0x40, -1, cpu0_regions.data(), 28},
    {'A', -1, cpuA_regions.data(), 29},
    {'Q', -1, cpuQ_regions.data(), 28},
    {'S', -1, cpuS_regions.data(), 28},
    {-1, -1, default_regions, 6},
};
// The number of rows in cpu_table, the -1 row included; find_row never reads past the last one.
constexpr int max_rows = 11;

const cpu_row& find_row(int cpu, int sub)
{
    int i = 0;
    // The loop stops at the -1 row or at index max_rows - 1, whichever comes first, and the row it
    // stopped at is returned, so an unknown CPU code or sub-code yields the default row.
    for (; i < max_rows - 1 && cpu_table[i].cpu != -1; ++i) {
        const cpu_row& row = cpu_table[i];
        if (row.cpu == cpu && (row.sub == -1 || row.sub == sub))
            return row;
    }
    return cpu_table[i];
}

// Size of a region as the lookup uses it: the 0x95000000 region of CPUs other
// than 0xBD takes its size from the context.
uint32_t used_size(const cpu_row& row, const addr_space_region& r, const addr_space_context* ctx)
{
    // For the 0xBD row, and for every region other than 0x95000000, the table size stands.
    if (r.base != region95_base || row.cpu == addr_space_cpu_bd)
        return r.size;
    // When the check on ctx fails the region gets size 0, and contains then matches no address in
    // it.
    if (!QV_ASSERT(ctx != nullptr))
        return 0;
    // Example: region95_size 2 gives 0x3FF00, so the region covers 0x95000000 up to 0x9503FEFF.
    switch (ctx->region95_size) {
    case 1: return 0x1F00;
    case 2: return 0x3FF00;
    default: return 0;
    }
}

bool contains(const addr_space_region& r, uint32_t size, uint32_t c)
{
    // The end is summed in 64 bits, so a region reaching up to 0xFFFFFFFF does not wrap to a small
    // bound; a size of 0 matches nothing.
    return c >= r.base && uint64_t{c} < uint64_t{r.base} + size;
}

void trace_refusal(const char* text) { qv::trace_message(text); }

} // namespace

int addr_space_find_region(uint32_t address, addr_space_region* out, int cpu, int sub,
                           const addr_space_context* ctx)
{
    const cpu_row& row = find_row(cpu, sub);
    const bool high = (address & bit23) != 0;

    const addr_space_region* found = nullptr;
    uint32_t found_size = 0;
    bool from_pass1 = false;

    // Pass 1 looks at the address with bit 23 cleared; there only a data region
    // counts, and a region without data hands over to pass 2 at the address itself.
    const uint32_t c = address & ~bit23;
    // Pass 1 stops at the first region that holds c. For a low address that region is the answer;
    // for a high one it counts only with data 1, and the reported base then gets bit 23 back.
    // Example for 0xBD: 0x00800100 clears to 0x100, which lies in the data region at 0 with size
    // 0x200, so out gets base 0x00800000 and size 0x200.
    for (int i = 0; i < row.count; ++i) {
        const addr_space_region& r = row.regions[i];
        const uint32_t size = used_size(row, r, ctx);
        if (!contains(r, size, c))
            continue;
        if (!high || r.data == 1) {
            found = &r;
            found_size = size;
            from_pass1 = high;
        }
        break;
    }
    // Pass 2 runs only for a high address that pass 1 did not place, and it searches the address
    // unchanged. Example for 0xBD: 0x90800010 clears to 0x90000010, inside the data-0 region at
    // 0x90000000, so pass 2 looks for 0x90800010, finds no region and the result is 0.
    if (!found && high) {
        for (int i = 0; i < row.count; ++i) {
            const addr_space_region& r = row.regions[i];
            const uint32_t size = used_size(row, r, ctx);
            if (contains(r, size, address)) {
                found = &r;
                found_size = size;
                break;
            }
        }
    }
    if (!found)
        return 0;
    // With out null the caller gets only the yes or no answer.
    if (out) {
        out->base = from_pass1 ? (found->base | bit23) : found->base;
        out->size = found_size;
        out->data = found->data;
        // The second length is capped at the size used: whole, a table value equal to the table
        // size, or a value above the size used all give the size used, and 0 stays 0. Example:
        // whole in the region at 0x200 of size 0x1E0 gives 0x1E0.
        out->second_length =
            (found->second_length == found->size || found->second_length > found_size)
                ? found_size
                : found->second_length;
    }
    return 1;
}

int addr_space_step(int cpu) { return (cpu == 'Q' || cpu == 'S') ? 512 : 256; }

int long_to_short_address(uint16_t* out, uint32_t address, unsigned plcType)
{
    if (!QV_ASSERT(out != nullptr))
        return 0;
    // Addresses that already fit in 16 bits pass through unchanged.
    if (address <= 0xFFFFu) {
        *out = static_cast<uint16_t>(address);
        return 1;
    }
    // The top byte picks the memory area; mid is the second byte, low16 the lower half and offset
    // the lower 24 bits.
    const uint32_t top = address >> 24;
    const uint32_t mid = (address >> 16) & 0xFFu;
    const uint32_t low16 = address & 0xFFFFu;
    const uint32_t offset = address & 0xFFFFFFu;
    uint32_t result = 0;

    switch (top) {
    case 0x21: // I/O nodes
        // With mid 0, types 5000 to 5024 map 0 to 199 by +0x7400 and 640 to 1919 by +0x7680, and
        // other types map 0 to 199 and 640 to 2559 by +0x7400. Example: 0x21000280 (640) gives
        // 0x7680 for type 5025 and 0x7900 for type 5000. These refusals leave no trace line.
        if (mid == 0) {
            if (plcType >= 5000 && plcType <= 5024) {
                if (low16 < 200)
                    result = low16 + 0x7400;
                else if (low16 >= 640 && low16 <= 1919)
                    result = low16 + 0x7680;
                else
                    return 0;
            } else if (low16 < 200 || (low16 >= 640 && low16 <= 2559)) {
                result = low16 + 0x7400;
            } else {
                return 0;
            }
        } else if (mid == 3 && low16 < 256) {
            // Example: 0x21030010 gives 0x10 + 0x228 = 0x238.
            result = low16 + 0x228;
        } else {
            trace_refusal("ERROR: neocekavany dlouhy pointer (IONODE)");
            return 0;
        }
        break;
    case 0x22:
    case 0x30: // non-volatile data and RAM
        // Both areas share one short window: offsets up to 0x7FEC land at 0x8010 to 0xFFFC, so the
        // result fits 16 bits; 0x30000100 gives 0x8110.
        if (offset > 0x7FEC) {
            trace_refusal("ERROR: neocekavany dlouhy pointer (NVDATA/RAM)");
            return 0;
        }
        result = offset + 0x8010;
        break;
    case 0x23: // stack
        // Offsets up to 0x5BFE land at 0x1800 to 0x73FE.
        if (offset > 0x5BFE) {
            trace_refusal("ERROR: neocekavany dlouhy pointer (STACK)");
            return 0;
        }
        result = offset + 0x1800;
        break;
    case 0x24: // system memory
        // Only the listed windows of the lower 16 bits have a short form, which is the value
        // itself; 0x24000100 gives 0x100.
        if ((low16 >= 0x100 && low16 <= 0x1FF) || (low16 >= 0x207 && low16 <= 0x227) ||
            low16 == 0x3DF || low16 == 0x3E0) {
            result = low16;
        } else {
            trace_refusal("ERROR: neocekavany dlouhy pointer (SYSMEM)");
            return 0;
        }
        break;
    // Any other top byte has no short form.
    default:
        trace_refusal("ERROR: neocekavany dlouhy pointer (XXX)");
        return 0;
    }
    *out = static_cast<uint16_t>(result);
    return 1;
}
