#pragma once
// Loading a picture file (PNG, JPEG, BMP or GIF) for the preview, the page
// background, the n-state widget and the export.
//
// Pictures are kept at 8 bits a channel, 4 bytes a pixel: a picture of 16
// bits a channel is turned into that form as it is read. The memory limit
// counts a picture in that form; reading one of 16 bits a channel takes
// twice that for a moment.

#include <QImage>
#include <QSize>

#include <string>

// The memory a picture may take once read, at 4 bytes a pixel.
inline constexpr int kImageMemoryLimitMiB = 256;

// The limit in force (kImageMemoryLimitMiB unless a test lowered it).
int image_memory_limit_mib();
// Tests show the limit with small pictures: set_image_memory_limit_mib(1).
void set_image_memory_limit_mib(int mib);

// Whether a picture of that size fits the limit at 4 bytes a pixel.
bool image_size_allowed(QSize size);

// The picture in the file at path (UTF-8), or a null image when it cannot be
// read: a missing or empty path, another format, a corrupt file or one too big
// for the memory limit. A picture of more than 8 bits a channel comes as
// 32-bit RGB, with premultiplied alpha when it has alpha. Nothing is reported.
QImage load_image_file(const std::string& path);

// The size that the file's header gives, without reading the picture;
// invalid when the file is no picture of the four formats.
QSize image_file_size(const std::string& path);
