// The variable records: a binding resolved and sized, its range held within
// its type, its characters and printf format from the display formats.

#include "export_fixture.h"

#include "plc/items/mem_item.h"
#include "plc/items/min_max.h"
#include "plc/items/show_format.h"
#include "webexport/html_elem_item.h"
#include "webexport/html_elements.h"
#include "webexport/html_var_item.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Gives a valid, enabled binding of `size` bytes, direct to PLC 2 in area 0, at address 100 unless
// another is given.
MEMITEM direct(int size, int address = 100)
{
    MEMITEM binding;
    binding.valid = 1;
    binding.active_user = 1;
    binding.kind = MEMITEM::KIND_DIRECT;
    binding.plc = 2;
    binding.area = 0;
    binding.address = address;
    binding.size = size;
    return binding;
}

// Holds one built variable record, whether building it succeeded, and the counts the build adds
// to.
struct Built {
    HTMLVARITEM var;
    bool ok = false;
    qv::HtmlExportCounts counts;
    // Prints the record's data attribute as a monitor element would, for checking the packed
    // descriptor text.
    std::string Descriptor() const
    {
        HTMLELEMITEM element;
        element.kind = kHtmlMonitor;
        std::string out;
        htmlvis_data_attr(out, var, element);
        return out;
    }
};

// Runs the export start-up before every build. writable is set on the record before building
// because the build reads it: a writable float with a fixed format gets "%.3g" instead of "%g". An
// absent format or range is passed as a null pointer.
Built build(const MEMITEM& binding, const std::optional<SHOWFORMAT>& format, const std::optional<MINMAX>& range,
            bool writable = false)
{
    webexport_test::start_up();
    Built built;
    built.var.writable = writable ? 1 : 0;
    built.ok = qv::build_html_var_item(built.var, binding, format ? &*format : nullptr, range ? &*range : nullptr,
                                       false, kHtmlMonitor, built.counts);
    return built;
}

MINMAX range(double minimum, double maximum)
{
    MINMAX item;
    item.valid = 1;
    item.minimum = minimum;
    item.maximum = maximum;
    return item;
}

TEST(VariableRecords, RangesAreHeldWithinTheTypeAndDroppedWhenTheyAreIt)
{
    struct Case {
        const char* name;
        int size;
        int signedFlag;
        double min, max;
        int rangeValid;
        double expectedMin, expectedMax;
    };
    const Case cases[] = {
        {"signed byte beyond its type", 1, 1, -200, 300, 1, -128, 127},
        {"signed byte, its type exactly", 1, 1, -128, 127, 0, 0, 0},
        {"unsigned word, its type exactly", 2, 0, 0, 65535, 0, 0, 0},
        {"unsigned word within", 2, 0, 0, 100, 1, 0, 100},
        {"unsigned byte below 0", 1, 0, -5, 10, 1, 0, 10},
        {"signed word above", 2, 1, 0, 40000, 1, 0, 32767},
        {"long", 4, 0, 0, 1e12, 1, 0, 4294967295.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MEMITEM binding = direct(c.size);
        binding.signed_flag = c.signedFlag;
        const Built built = build(binding, std::nullopt, range(c.min, c.max));
        EXPECT_TRUE(built.ok);
        EXPECT_EQ(built.var.rangeValid, c.rangeValid);
        if (c.rangeValid != 0) {
            EXPECT_EQ(built.var.min, c.expectedMin);
            EXPECT_EQ(built.var.max, c.expectedMax);
        }
        EXPECT_EQ(built.var.conv, c.signedFlag != 0 ? 'd' : 'u');
    }
    // A range item that is not used leaves the record without a range.
    MINMAX unused = range(1, 2);
    unused.valid = 0;
    EXPECT_EQ(build(direct(2), std::nullopt, unused).var.rangeValid, 0);
}

// fixed sets only valid, leaving every other format field at its default, and the other three
// items are built from it. shaped's plus sign, width 5 and precision 2 give "%+05.2f"; format_mode
// 0 gives "%.3g" and format_mode 2 gives "%.2e".
TEST(VariableRecords, CharactersAndFormats)
{
    SHOWFORMAT fixed;
    fixed.valid = 1;
    SHOWFORMAT shaped = fixed;
    shaped.plus_sign = 1;
    shaped.width = 5;
    shaped.precision = 2;
    shaped.prefix = "T=";
    shaped.suffix = " C";
    shaped.text_flag = 1;
    shaped.text = ",";
    SHOWFORMAT automatic = fixed;
    automatic.format_mode = 0;
    SHOWFORMAT exponent = fixed;
    exponent.format_mode = 2;

    struct Case {
        const char* name;
        int size;
        int displayFormat;
        int detail; // digits, predefined index or subset mask
        std::optional<SHOWFORMAT> format;
        bool writable;
        char conv, fmtChar;
        const char* printf;
        unsigned unsupported;
    };
    // The digit count becomes fmtChar as one hex digit: 3 gives '3' and 12 gives 'C'. Predefined
    // format 3 and display format 4 each add one to the unsupported count. Floating point needs 4
    // bytes; on 2 bytes the conversion stays 'u'.
    const Case cases[] = {
        {"number without a format item", 2, 0, 0, std::nullopt, false, 'u', '0', "%u", 0},
        {"number with 3 digits", 2, 0, 3, std::nullopt, false, 'u', '3', "%u", 0},
        {"number with 12 digits", 2, 0, 12, std::nullopt, false, 'u', 'C', "%u", 0},
        {"fixed point, integer shown", 2, 0, 0, fixed, false, 'u', '0', "%u", 0},
        {"digits keep the conversion", 2, 0, 2, fixed, false, 'u', '2', "%u", 0},
        {"plus, width and decimals", 2, 0, 0, shaped, false, 'u', '0', "%+05.2f", 0},
        {"automatic, unsigned", 2, 0, 0, automatic, false, 'u', '0', "%.3g", 0},
        {"exponent", 2, 0, 0, exponent, false, 'u', '0', "%.2e", 0},
        {"predefined 0", 2, 1, 0, fixed, false, 'u', 't', "%u", 0},
        {"predefined 1", 2, 1, 1, fixed, false, 'u', 'y', "%u", 0},
        {"predefined 2 with a format item", 2, 1, 2, fixed, false, 'u', '0', "%04X", 0},
        {"predefined 2 without one", 2, 1, 2, std::nullopt, false, 'u', 'x', "%u", 0},
        {"predefined 3", 2, 1, 3, std::nullopt, false, 'u', '0', "%u", 1},
        {"floating point on 4 bytes", 4, 2, 0, std::nullopt, false, 'g', '0', "%g", 0},
        {"floating point, writable, fixed", 4, 2, 0, fixed, true, 'g', '0', "%.3g", 0},
        {"floating point on 2 bytes", 2, 2, 0, std::nullopt, false, 'u', '0', "%u", 0},
        {"bit subset", 2, 3, 0xF0, std::nullopt, false, 'u', 's', "%u", 0},
        {"format 4", 2, 4, 0, std::nullopt, false, 'u', '0', "%u", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MEMITEM binding = direct(c.size);
        binding.display_format = c.displayFormat;
        // One detail number goes into all three fields, so it serves whichever field the display
        // format reads.
        binding.decimals = static_cast<std::uint8_t>(c.detail);
        binding.predefined_format = c.detail;
        binding.subset_mask = c.detail;
        // With subset mask 0xF0, position 4 is expected back as a shift of 4 in the bit-subset
        // case.
        binding.subset_position = 4;
        const Built built = build(binding, c.format, std::nullopt, c.writable);
        EXPECT_EQ(built.var.conv, c.conv);
        EXPECT_EQ(built.var.fmtChar, c.fmtChar);
        EXPECT_EQ(built.var.format, c.printf);
        EXPECT_EQ(built.counts.unsupported, c.unsupported);
        if (c.fmtChar == 's') {
            EXPECT_EQ(built.var.mask, 0xF0u);
            EXPECT_EQ(built.var.shift, 4u);
        }
    }
    // The format item's prefix, suffix and text become the record's prefix, postfix and separator.
    const Built framed = build(direct(2), shaped, std::nullopt);
    EXPECT_EQ(framed.var.prefix, "T=");
    EXPECT_EQ(framed.var.postfix, " C");
    EXPECT_EQ(framed.var.separator, ",");
}

TEST(VariableRecords, SizesBitsAndCounts)
{
    // A bit at address 4 of the fixed registers: mask 0x10, bit 4, width 0;
    // the descriptor's fifth field is the bit number (plus 0x80 when writable).
    const Built bit = build(direct(255, 4), std::nullopt, std::nullopt);
    // Size 255 selects a single bit: the width is 0 and the bit number comes from the address.
    EXPECT_TRUE(bit.ok);
    EXPECT_EQ(bit.var.width, 0);
    EXPECT_EQ(bit.var.bit, 4);
    EXPECT_EQ(bit.Descriptor(), "00200020004" + std::string("00000200") + "u%u");
    const Built writableBit = build(direct(255, 4), std::nullopt, std::nullopt, true);
    // For the read-only bit, characters 9 and 10 of "00200020004" are "04"; the writable one reads
    // "84".
    EXPECT_EQ(writableBit.Descriptor().substr(9, 2), "84");

    struct Case {
        const char* name;
        int size;
        int elementSize, elementCount;
        bool ok;
        int width, count;
    };
    // Sizes 1, 2 and 4 give that width with a count of 1. An element size of 1 with 10 elements
    // gives width 1 and count 10. Size 3, either whole or as an element size, fails and leaves
    // width 1 and count 1. The PLC is 2 in every case, even when the build fails.
    const Case cases[] = {
        {"byte", 1, 0, 0, true, 1, 1},
        {"word", 2, 0, 0, true, 2, 1},
        {"long", 4, 0, 0, true, 4, 1},
        {"element size 3", 3, 0, 0, false, 1, 1},
        {"array of 10 bytes", 2, 1, 10, true, 1, 10},
        {"array of element size 3", 2, 3, 4, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MEMITEM binding = direct(c.size);
        binding.element_size = c.elementSize;
        binding.element_count = c.elementCount;
        const Built built = build(binding, std::nullopt, std::nullopt);
        EXPECT_EQ(built.ok, c.ok);
        EXPECT_EQ(built.var.width, c.width);
        EXPECT_EQ(built.var.count, c.count);
        EXPECT_EQ(built.var.plc, 2);
    }

    // A common symbol that is not found does not resolve.
    MEMITEM symbol = direct(2);
    // Area 2 makes the build look the binding up by symbol name, so an unknown name fails while
    // the count stays 1.
    symbol.area = 2;
    symbol.symbol_name = "no_such_symbol";
    const Built unresolved = build(symbol, std::nullopt, std::nullopt);
    EXPECT_FALSE(unresolved.ok);
    EXPECT_EQ(unresolved.var.count, 1);
}

} // namespace
