// Feeds arbitrary bytes to the page loader as a page file, with every widget
// kind installed in the object factory, then writes the page and reads the
// written text again.
//
// The text written from arbitrary input may still change once when read again
// (texts that older records kept unescaped, a page line whose fields were cut
// short). From then on a page must stay the same: the second written text read
// and written again gives it back.

#include "page_fuzz_setup.h"
#include "page_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    prepare_page_fuzzing();

    const std::string first = rewritten_page(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string second = rewritten_page(first);
    const std::string third = rewritten_page(second);
    if (second != third) {
        std::fprintf(stderr, "page changed on rereading:\n%s\n---\n%s\n", second.c_str(), third.c_str());
        std::abort();
    }
    return 0;
}
