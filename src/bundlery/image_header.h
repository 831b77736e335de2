#pragma once
// The image header query: width, height and components of a picture, read
// from its header alone (nothing is decoded). Every format the image library
// knows: JPEG, PNG, GIF, BMP, PSD, PIC, PNM, HDR and TGA.

#include <cstddef>
#include <string>

namespace qv::packer {

struct image_info {
    int width = 0;
    int height = 0;
    int components = 0;
};

bool image_header_from_file(const std::string& path, image_info* info = nullptr);
bool image_header_from_memory(const unsigned char* data, std::size_t size, image_info* info = nullptr);

} // namespace qv::packer
