#pragma once
// Loading a picture file (PNG, JPEG, BMP or GIF) for the preview, the page
// background, the n-state widget and the export.

#include <QImage>

#include <string>

// Pictures whose decoded size would need more than this are refused.
inline constexpr int kImageAllocationLimitMiB = 256;

// The picture in the file at path (UTF-8), or a null image when it cannot be
// read: a missing or empty path, another format, a corrupt file or one too big
// to decode within the allocation limit. Nothing is reported.
QImage load_image_file(const std::string& path);
