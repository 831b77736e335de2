#pragma once
// Pictures loaded through load_image_file and kept by path, file size and
// modification time: a picture asked for again is decoded again only when its
// file changed. A file the loader refuses is remembered as refused the same
// way. Pictures are kept in the format painters draw fastest (premultiplied
// alpha, or 32-bit RGB without alpha). Only regular files are read (a device or pipe named in a page file
// must not stall a redraw). User-interface use; guarded for any thread.

#include <QImage>

#include <string>

// The picture of the file, or a null image when it cannot be loaded.
QImage cached_image_file(const std::string& path);

// Forgets every picture (tests; a changed file is noticed without it).
void clear_image_cache();

// How many times a file was decoded since the program started (tests and
// benchmarks check that a redraw decodes nothing).
long long image_cache_decode_count();
