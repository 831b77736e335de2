/*
 * Checks the address-space lookup and the long-to-short address conversion against tables of
 * expected results. addr_space_find_region takes an address and a CPU code and fills an
 * addr_space_region with base, size, data flag and second length. The table cases pick single
 * addresses, including ones with bit 23 set and ones that fall to the default row used for
 * unlisted CPU codes. A second test walks the regions of every CPU row at their last byte and the
 * byte after it. For CPUs other than 0xBD, region 0x95000000 is sized by an addr_space_context;
 * without one the lookup fails and raises the debug-assert count. Failed conversions must leave
 * the output untouched and set the last trace message.
 */
#include "plc/addr_space.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/debug_assert.h"

namespace {

// One lookup case: the address and CPU code passed in, the expected return, and, only when found
// is 1, the expected base, size, data flag and second length; what labels the row for the reader.
struct RegionCase {
    const char* what;
    uint32_t address;
    int cpu;
    int found;
    uint32_t base;
    uint32_t size;
    int data;
    uint32_t second;
};

// Example of the bit-23 rows: 0x22800100 is found inside 0x22000000..0x223FFFFF once bit 23 is
// cleared, and the base comes back as 0x22800000 with the bit restored. The "one past" row:
// 0x9F000000 + 0x801B = 0x9F00801B, the first byte outside the first region.
const RegionCase region_cases[] = {
    {"user area data", 0x22000100u, 0xBD, 1, 0x22000000u, 0x400000u, 1, 0x400000u},
    {"bit 23 set: found with it cleared, base gets it back", 0x22800100u, 0xBD, 1, 0x22800000u,
     0x400000u, 1, 0x400000u},
    {"bit 23 set in a region without data: second pass at the address", 0x91800000u, 0xBD, 1,
     0x91000000u, 0xF00000u, 0, 0xF00000u},
    {"region at 0x95000000 for 0xBD", 0x95000010u, 0xBD, 1, 0x95000000u, 0x100000u, 0, 0x100000u},
    {"second length 0 stays 0", 0x00000400u, 0xBD, 1, 0x3E0u, 0x220u, 1, 0},
    {"first region", 0x9F000000u, 0xBD, 1, 0x9F000000u, 0x801Bu, 0, 0},
    {"one past the first region", 0x9F00801Bu, 0xBD, 0, 0, 0, 0, 0},
    {"top of the address space", 0xFFFFFFFFu, 0xBD, 0, 0, 0, 0, 0},
    {"CPU 0: smaller stack region", 0x00002800u, '0', 0, 0, 0, 0, 0},
    {"CPU 0: second length 0 in the narrow list", 0x00000100u, '0', 1, 0, 0x200u, 1, 0},
    {"CPU 0x40 shares the list of 0", 0x00000100u, 0x40, 1, 0, 0x200u, 1, 0},
    {"CPU 1: whole second length", 0x00000100u, '1', 1, 0, 0x200u, 1, 0x200u},
    {"CPU 2: larger RAM", 0x30075000u, '2', 1, 0x30000000u, 0x75250u, 1, 0x75250u},
    {"CPU 1: RAM smaller", 0x30075000u, '1', 0, 0, 0, 0, 0},
    {"CPU Q: region 18 smaller", 0x90000100u, 'Q', 0, 0, 0, 0, 0},
    {"CPU 4: region 23", 0x0203FFFFu, '4', 1, 0x02000000u, 0x40000u, 1, 0x40000u},
    {"unknown CPU: default row", 0x00001800u, 0x77, 0, 0, 0, 0, 0},
    {"unknown CPU: default row holds 0x20000000", 0x200000FFu, 0x77, 1, 0x20000000u, 0x100u, 1, 0},
};

class AddrSpaceRegion : public testing::TestWithParam<RegionCase> {};

TEST_P(AddrSpaceRegion, FindsTheRegion)
{
    const RegionCase& c = GetParam();
    addr_space_region r;
    // ASSERT rather than EXPECT, so a wrong found value stops the case before r, which is unfilled
    // on a miss, is compared; -1 and a null context are passed for every table row.
    ASSERT_EQ(c.found, addr_space_find_region(c.address, &r, c.cpu, -1, nullptr));
    // On a miss only the return value is checked; r's contents are not examined.
    if (!c.found)
        return;
    EXPECT_EQ(c.base, r.base);
    EXPECT_EQ(c.size, r.size);
    EXPECT_EQ(c.data, r.data);
    EXPECT_EQ(c.second, r.second_length);
}

INSTANTIATE_TEST_SUITE_P(Table, AddrSpaceRegion, testing::ValuesIn(region_cases));

TEST(AddrSpace, Region95OfOtherCpusTakesItsSizeFromTheContext)
{
    addr_space_region r;
    // The count is taken first so the check below sees only a report raised by this one lookup.
    const int before = qv::debug_assert_count();
    EXPECT_EQ(0, addr_space_find_region(0x95000010u, &r, 'A', -1, nullptr));
    EXPECT_GT(qv::debug_assert_count(), before); // no context: reported, size 0

    // Context value 1 gives size 0x1F00, so 0x95000000 + 0x1F00 = 0x95001F00 is the first byte
    // outside the region and must miss.
    const addr_space_context one{1};
    ASSERT_EQ(1, addr_space_find_region(0x95000010u, &r, 'A', -1, &one));
    EXPECT_EQ(0x1F00u, r.size);
    EXPECT_EQ(0x1F00u, r.second_length);
    EXPECT_EQ(0, addr_space_find_region(0x95001F00u, &r, 'A', -1, &one));

    // Context value 2 gives 0x3FF00; 0x9503FE00 is still below the end at 0x9503FF00.
    const addr_space_context two{2};
    ASSERT_EQ(1, addr_space_find_region(0x9503FE00u, &r, 'A', -1, &two));
    EXPECT_EQ(0x3FF00u, r.size);

    // A context value with no size of its own makes the lookup miss.
    const addr_space_context other{7};
    EXPECT_EQ(0, addr_space_find_region(0x95000010u, &r, 'A', -1, &other));
}

// Every CPU row, region by region: the region's last byte is found with the
// row's size and second length, and the byte after it lies outside that region.
struct CpuRow {
    int cpu;
    int regions;                                  // 28 or 29
    // Only regions whose size differs from the 0xBD row are listed; every other region keeps its
    // bd size.
    std::vector<std::pair<int, uint32_t>> sizes;  // 1-based region, size different from 0xBD
    bool narrowSecond;                            // regions 2, 3, 5, 6, 8, 9, 11, 12, 13, 15, 16, 17 have none
};

TEST(AddrSpace, EveryCpuRowRegionByRegion)
{
    struct Region {
        uint32_t base;
        uint32_t size;
        int data;
        bool whole; // second length "the whole region"
    };
    // The 0xBD row in region order: region n is bd[n - 1]. Rows with 28 regions use the first 28
    // entries and so have no region at 0x95000000.
    const Region bd[29] = {
        {0x9F000000u, 0x801Bu, 0, false},   {0x00000000u, 0x200u, 1, true},
        {0x00000200u, 0x1E0u, 1, true},     {0x000003E0u, 0x220u, 1, false},
        {0x00000600u, 0x400u, 1, true},     {0x00000A00u, 0xE00u, 1, true},
        {0x00001800u, 0x5C00u, 1, true},    {0x00007400u, 0xA00u, 1, true},
        {0x00008010u, 0x7FF0u, 1, true},    {0x20000000u, 0x400u, 1, false},
        {0x21000000u, 0x2800u, 1, true},    {0x21010000u, 0x2000u, 1, true},
        {0x21030000u, 0x100u, 1, true},     {0x23000000u, 0x5C00u, 1, true},
        {0x24000000u, 0x400u, 1, true},     {0x30000000u, 0x400000u, 1, true},
        {0x22000000u, 0x400000u, 1, true},  {0x90000000u, 0x400u, 0, true},
        {0x98000000u, 0x100u, 0, false},    {0x99000000u, 0x1u, 0, true},
        {0x91000000u, 0xF00000u, 0, true},  {0x01000000u, 0x400000u, 1, true},
        {0x02000000u, 0x400000u, 1, true},  {0x03000000u, 0x400000u, 1, true},
        {0x04000000u, 0x400000u, 1, true},  {0x97000000u, 0x200u, 0, false},
        {0x97010000u, 0x140u, 0, false},    {0x25000000u, 0x1000000u, 1, false},
        {0x95000000u, 0x100000u, 0, true},
    };
    const std::vector<std::pair<int, uint32_t>> cpu1 = {
        {10, 0x100}, {11, 0xA00}, {12, 0x800}, {16, 0x15250}, {17, 0x15250},
        {22, 0xC000}, {23, 0x34000}, {24, 0xC0000}, {25, 0xA0000}};
    // CPU 0 differs from CPU 1 at 7, 9, 14, 16 and 17 as well.
    const std::vector<std::pair<int, uint32_t>> cpu0 = {
        {7, 0x1000}, {9, 0x4050}, {10, 0x100}, {11, 0xA00}, {12, 0x800}, {14, 0x1000},
        {16, 0x4050}, {17, 0x4050}, {22, 0xC000}, {23, 0x34000}, {24, 0xC0000}, {25, 0xA0000}};
    const std::vector<std::pair<int, uint32_t>> cpuQ = {
        {10, 0x100}, {16, 0x15250}, {17, 0x15250}, {18, 0x100},
        {22, 0x20000}, {23, 0x40000}, {24, 0x80000}};
    // Takes the list by value and returns a changed copy. Only regions already in the list are
    // changed; a change for a region the list lacks is dropped, not added.
    auto with = [](std::vector<std::pair<int, uint32_t>> list,
                   std::initializer_list<std::pair<int, uint32_t>> changes) {
        for (const auto& change : changes)
            for (auto& entry : list)
                if (entry.first == change.first)
                    entry.second = change.second;
        return list;
    };
    // CPU 3 is CPU 1 with regions 22 to 25 resized; CPU 4 and S below are built the same way from
    // 3 and Q.
    const auto cpu3 = with(cpu1, {{22, 0x20000}, {23, 0x40000}, {24, 0xA0000}, {25, 0x80000}});
    const CpuRow rows[] = {
        {0xBD, 29, {}, false},
        {'0', 28, cpu0, true},
        {0x40, 28, cpu0, true},
        {'1', 28, cpu1, false},
        {'2', 28, with(cpu1, {{16, 0x75250}, {17, 0x75250}}), false},
        {'3', 28, cpu3, false},
        {'4', 28, with(cpu3, {{16, 0x75250}, {17, 0x75250}}), false},
        {'A', 29,
         {{7, 0x1000}, {9, 0x6E50}, {10, 0x100}, {14, 0x1000}, {16, 0x6E50}, {17, 0x6E50},
          {18, 0x100}, {22, 0x20000}, {23, 0x40000}, {24, 0xA0000}, {25, 0x80000}},
         true},
        {'Q', 28, cpuQ, false},
        {'S', 28, with(cpuQ, {{16, 0x75250}, {17, 0x75250}}), false},
    };
    // Regions that report second length 0 in rows marked narrowSecond, even when their bd entry
    // says whole.
    const std::set<int> narrow = {2, 3, 5, 6, 8, 9, 11, 12, 13, 15, 16, 17};
    for (const CpuRow& row : rows) {
        for (int n = 1; n <= row.regions; ++n) {
            const Region& region = bd[n - 1];
            // Rows other than 0xBD get this region's size from a context, which this loop does not
            // pass.
            if (region.base == 0x95000000u && row.cpu != 0xBD)
                continue; // sized by the context (own test)
            uint32_t size = region.size;
            for (const auto& [changed, changedSize] : row.sizes)
                if (changed == n)
                    size = changedSize;
            // Example: CPU '2', region 16: 0x30000000 + 0x75250 - 1 = 0x3007524F.
            const uint32_t last = region.base + size - 1;
            // Example: region 21 ends at 0x91000000 + 0xF00000 - 1 = 0x91EFFFFF, which has bit 23
            // set, so it is left to the table cases.
            if (last & 0x00800000u)
                continue; // bit 23 set: found through the cleared address (own cases)
            const bool whole = region.whole && !(row.narrowSecond && narrow.count(n));
            SCOPED_TRACE(testing::Message() << "CPU 0x" << std::hex << row.cpu << std::dec
                                            << " region " << n);
            addr_space_region r;
            ASSERT_EQ(1, addr_space_find_region(last, &r, row.cpu, -1, nullptr));
            EXPECT_EQ(region.base, r.base);
            EXPECT_EQ(size, r.size);
            EXPECT_EQ(region.data, r.data);
            EXPECT_EQ(whole ? size : 0u, r.second_length);
            // The next byte may start a neighbouring region (region 2 ends at 0x1FF and region 3
            // starts at 0x200), so only a different base is required, not a miss.
            const int found = addr_space_find_region(last + 1, &r, row.cpu, -1, nullptr);
            EXPECT_TRUE(found == 0 || r.base != region.base);
        }
        // A 28-region row holds no region at 0x95000000 at all.
        if (row.regions == 28) {
            // The context would size the 0x95000000 region if it existed, so a miss here shows the
            // row has none; a null out pointer is enough because only the return is checked.
            const addr_space_context ctx{1};
            EXPECT_EQ(0, addr_space_find_region(0x95000010u, nullptr, row.cpu, -1, &ctx));
        }
    }

    // The default row: six regions, for any CPU code the table does not list.
    const Region fallback[] = {
        {0x9F000000u, 0x801Bu, 0, false}, {0x00000000u, 0x200u, 1, false},
        {0x20000000u, 0x100u, 1, false},  {0x90000000u, 0x100u, 0, true},
        {0x97000000u, 0x200u, 0, false},  {0x97010000u, 0x140u, 0, false},
    };
    // 'Z' is not a listed CPU code, so it takes the default row; there, unlike the main rows, the
    // byte after each region must miss outright.
    for (const Region& region : fallback) {
        addr_space_region r;
        ASSERT_EQ(1, addr_space_find_region(region.base + region.size - 1, &r, 'Z', -1, nullptr));
        EXPECT_EQ(region.base, r.base);
        EXPECT_EQ(region.size, r.size);
        EXPECT_EQ(region.data, r.data);
        EXPECT_EQ(region.whole ? region.size : 0u, r.second_length);
        EXPECT_EQ(0, addr_space_find_region(region.base + region.size, &r, 'Z', -1, nullptr));
    }
}

TEST(AddrSpace, SubCodeAndNullOut)
{
    // A fourth argument of 5 and a null out pointer still report the region as found.
    EXPECT_EQ(1, addr_space_find_region(0x22000000u, nullptr, 0xBD, 5, nullptr));
}

TEST(AddrSpace, Step)
{
    EXPECT_EQ(512, addr_space_step('Q'));
    EXPECT_EQ(512, addr_space_step('S'));
    EXPECT_EQ(256, addr_space_step('A'));
    EXPECT_EQ(256, addr_space_step(0xBD));
}

// One conversion case: the long address and type passed in, the expected return, and on success
// the 16-bit result.
struct ShortCase {
    uint32_t address;
    unsigned type;
    int ok;
    uint16_t result;
    const char* trace; // expected trace on failure; null: none
};

// Example: 0x22007FEC gives 0x8010 + 0x7FEC = 0xFFFC, and one byte further fails. In 0x21000000
// with type 5025, offsets 0..199 and 640..2559 gain 0x7400 while 200 and 2560 fail without a
// trace; type 5024 adds 0x7680 instead and stops at 1920.
const ShortCase short_cases[] = {
    {0x0000FFFFu, 5025, 1, 0xFFFF, nullptr},
    {0x00000000u, 5025, 1, 0, nullptr},
    {0x22000000u, 5025, 1, 0x8010, nullptr},
    {0x22007FECu, 5025, 1, 0x8010 + 0x7FEC, nullptr},
    {0x22007FEDu, 5025, 0, 0, "ERROR: neocekavany dlouhy pointer (NVDATA/RAM)"},
    {0x30000010u, 5025, 1, 0x8020, nullptr},
    {0x23000000u, 5025, 1, 0x1800, nullptr},
    {0x23005BFEu, 5025, 1, 0x1800 + 0x5BFE, nullptr},
    {0x23005BFFu, 5025, 0, 0, "ERROR: neocekavany dlouhy pointer (STACK)"},
    {0x21000000u + 199, 5025, 1, 199 + 0x7400, nullptr},
    {0x21000000u + 200, 5025, 0, 0, nullptr},
    {0x21000000u + 640, 5025, 1, 640 + 0x7400, nullptr},
    {0x21000000u + 2559, 5025, 1, 2559 + 0x7400, nullptr},
    {0x21000000u + 2560, 5025, 0, 0, nullptr},
    {0x21000000u + 640, 5000, 1, 640 + 0x7680, nullptr},
    {0x21000000u + 1919, 5024, 1, 1919 + 0x7680, nullptr},
    {0x21000000u + 1920, 5024, 0, 0, nullptr},
    {0x21000000u + 10, 5010, 1, 10 + 0x7400, nullptr},
    {0x21030010u, 5025, 1, 0x238, nullptr},
    {0x21030100u, 5025, 0, 0, "ERROR: neocekavany dlouhy pointer (IONODE)"},
    {0x21020010u, 5025, 0, 0, "ERROR: neocekavany dlouhy pointer (IONODE)"},
    {0x24000207u, 5025, 1, 0x207, nullptr},
    {0x24000100u, 5025, 1, 0x100, nullptr},
    {0x24000227u, 5025, 1, 0x227, nullptr},
    {0x240003DFu, 5025, 1, 0x3DF, nullptr},
    {0x240003E0u, 5025, 1, 0x3E0, nullptr},
    {0x24000206u, 5025, 0, 0, "ERROR: neocekavany dlouhy pointer (SYSMEM)"},
    {0x24000228u, 5025, 0, 0, "ERROR: neocekavany dlouhy pointer (SYSMEM)"},
    {0x40000000u, 5025, 0, 0, "ERROR: neocekavany dlouhy pointer (XXX)"},
};

class LongToShort : public testing::TestWithParam<ShortCase> {};

TEST_P(LongToShort, Converts)
{
    const ShortCase& c = GetParam();
    // Seeds the trace with "-" so that a failure writing no trace compares equal to the "-" used
    // for a null expected trace.
    qv::trace_message("-");
    // A sentinel value that a failed conversion must not overwrite.
    uint16_t out = 0x5A5A;
    ASSERT_EQ(c.ok, long_to_short_address(&out, c.address, c.type));
    if (c.ok) {
        EXPECT_EQ(c.result, out);
    } else {
        EXPECT_EQ(0x5A5A, out); // untouched on failure
        EXPECT_EQ(std::string(c.trace ? c.trace : "-"), qv::last_trace_message());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LongToShort, testing::ValuesIn(short_cases));

} // namespace
