// Fuzzes the colour texts a page file's colour pair holds: any text is either
// not recognised or gives a colour of 24 bits, and the text written for a
// colour reads back as the same colour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "widgets/css_colour_text.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::uint32_t> colour = parse_css_colour(text);
    if (!colour)
        return 0;
    require(*colour <= 0xFFFFFFu);
    const std::string written = css_colour_text(*colour);
    require(written.size() == 7);
    require(parse_css_colour(written) == colour);
    return 0;
}
