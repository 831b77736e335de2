#include "bundlery/image_header.h"

#include <climits>

// The one place that compiles the image library, privately, with every
// format its header query knows: a picture passes when the library reads its
// header, whatever its extension says.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace qv::packer {

bool image_header_from_file(const std::string& path, image_info* info)
{
    image_info local;
    image_info& out = info ? *info : local;
    return stbi_info(path.c_str(), &out.width, &out.height, &out.components) != 0;
}

bool image_header_from_memory(const unsigned char* data, std::size_t size, image_info* info)
{
    if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX))
        return false;
    image_info local;
    image_info& out = info ? *info : local;
    return stbi_info_from_memory(data, static_cast<int>(size), &out.width, &out.height, &out.components) != 0;
}

} // namespace qv::packer
