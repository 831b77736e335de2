/*
 * Packs a list of strings into the scrambled string-list image and reads such lists back, from
 * memory or from a file. Every public function wraps the builder or decoder from expstrings_image
 * in a catch-all. Wide strings and wide paths are converted to UTF-8 first. Writing builds the
 * image with a clock-derived seed and hands it to the safe file saver. Reading loads a whole
 * regular file into a local buffer and decodes it there, so the caller's list gains strings only
 * when decoding succeeds.
 */
#include "arkhive/expstrings.h"

#include "arkhive/expstrings_image.h"
#include "foundation/debug_assert.h"
#include "foundation/encoding.h"
#include "foundation/safe_file_save.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// No exception leaves these functions: each catches everything (in practice
// only memory exhaustion) and reports a failure.

namespace expstrings {
namespace {

bool write_image(const char* path, const std::list<std::string>& strings)
{
    // An empty or null path is refused before any image is built.
    if (path == nullptr || *path == '\0')
        return false;
    dynamic_buffer<unsigned char> image;
    build_image(image, strings, tick_seed());
    std::string error;
    const bool written = qv::save_file_safely(
        path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), error);
    if (!written)
        qv::trace_message((std::string("string list not written: ") + path + ": " + error).c_str());
    return written;
}

bool read_image(std::list<std::string>& out, const char* path)
{
    if (path == nullptr)
        return false;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Only a non-empty regular file of at most UINT_MAX bytes is read, because decode_image takes
    // an unsigned length.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= UINT_MAX;
    dynamic_buffer<unsigned char> buf;
    if (ok) {
        buf.set(new unsigned char[static_cast<std::size_t>(st.st_size)], static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < buf.size()) {
            const ssize_t n = ::read(fd, buf.data() + done, buf.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ok = done == buf.size();
    }
    ::close(fd);
    // decode_image unscrambles the local copy in place, so the file on disk is never touched.
    return ok && decode_image(out, buf.data(), buf.size());
}

} // namespace

void ToOutBuf(dynamic_buffer<unsigned char>& out, const std::list<std::string>& strings)
{
    try {
        build_image(out, strings, tick_seed());
    } catch (...) {
        // On failure out is emptied rather than left holding a partly built image.
        out.clear();
    }
}

void ToOutBuf(dynamic_buffer<unsigned char>& out, const std::list<std::wstring>& strings)
{
    try {
        std::list<std::string> utf8;
        for (const auto& s : strings)
            utf8.push_back(wide_to_utf8(s)); // empty when it cannot be converted
        build_image(out, utf8, tick_seed());
    } catch (...) {
        out.clear();
    }
}

bool ToFile(const char* path, const std::list<std::string>& strings)
{
    try {
        return write_image(path, strings);
    } catch (...) {
        return false;
    }
}

bool ToFile(const wchar_t* path, const std::list<std::string>& strings)
{
    try {
        std::string narrow;
        // A path that cannot be converted to UTF-8 fails before anything is built or written.
        return path != nullptr && wide_to_utf8(path, narrow) && write_image(narrow.c_str(), strings);
    } catch (...) {
        return false;
    }
}

bool FromInBuf(std::list<std::string>& out, unsigned char* buf, unsigned len)
{
    try {
        return decode_image(out, buf, len);
    } catch (...) {
        return false;
    }
}

bool FromInBuf(std::list<std::wstring>& out, unsigned char* buf, unsigned len)
{
    try {
        std::list<std::string> utf8;
        // Decodes into a local list first, so a bad image adds nothing to out.
        if (!decode_image(utf8, buf, len))
            return false;
        std::list<std::wstring> wide;
        for (const auto& s : utf8)
            wide.push_back(utf8_to_wide(s)); // empty when it cannot be converted
        // All converted strings are appended at once, after every conversion is done; a throw
        // during conversion leaves out unchanged.
        out.splice(out.end(), wide);
        return true;
    } catch (...) {
        return false;
    }
}

bool FromFile(std::list<std::string>& out, const char* path)
{
    try {
        return read_image(out, path);
    } catch (...) {
        return false;
    }
}

bool FromFile(std::list<std::string>& out, const wchar_t* path)
{
    try {
        std::string narrow;
        return path != nullptr && wide_to_utf8(path, narrow) && read_image(out, narrow.c_str());
    } catch (...) {
        return false;
    }
}

} // namespace expstrings
