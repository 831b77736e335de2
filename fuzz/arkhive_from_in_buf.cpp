// Fuzzes the string-list reader. Odd first byte: the rest is taken as a plain
// image and sealed first (CRC and keystream), so the header checks and the
// string walk are reached; even: the rest is handed over as it is.
#include "arkhive/expstrings.h"
#include "arkhive/expstrings_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool seal = data[0] & 1;
    std::vector<unsigned char> image(data + 1, data + size);
    if (seal && image.size() > 8) {
        const std::uint32_t seed = expstrings::get_le32(image.data() + 4);
        expstrings::put_le16(image.data(),
                             static_cast<std::uint16_t>(expstrings::crc16_update(image.data() + 2, image.size() - 2)));
        expstrings::mask_buffer(image.data() + 8, image.size() - 8, seed);
    }
    const auto len = static_cast<unsigned>(image.size());

    std::vector<unsigned char> copy = image;
    std::list<std::string> narrow = {"kept"};
    const bool ok = expstrings::FromInBuf(narrow, copy.data(), len);
    if (!ok && narrow.size() != 1)
        __builtin_trap(); // a failed read must leave the list as it was

    copy = image;
    std::list<std::wstring> wide;
    if (expstrings::FromInBuf(wide, copy.data(), len) != ok)
        __builtin_trap();
    if (ok && wide.size() + 1 != narrow.size())
        __builtin_trap();

    // What was read writes back and reads again to the same strings.
    if (ok) {
        narrow.pop_front();
        dynamic_buffer<unsigned char> out;
        expstrings::ToOutBuf(out, narrow);
        std::list<std::string> again;
        if (!narrow.empty() && std::any_of(narrow.begin(), narrow.end(), [](auto& s) { return !s.empty(); }) &&
            (!expstrings::FromInBuf(again, out.data(), out.size()) || again != narrow))
            __builtin_trap();
    }
    return 0;
}
