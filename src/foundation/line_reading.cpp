#include "foundation/line_reading.h"

#include "foundation/debug_assert.h"
#include "foundation/encoding.h"

#include <cstring>

namespace {

constexpr std::size_t line_step = 64;

// Makes room for at least need elements, keeping the contents: at least one
// step of 64, then doubling (in multiples of 64), so a long line costs a few
// copies, not one per 64 characters.
template <typename T>
void reserve_line(dynamic_buffer<T>& buf, std::size_t need)
{
    if (buf.size() >= need)
        return;
    std::size_t size = buf.size() < line_step ? line_step : buf.size();
    while (size < need)
        size += size;
    if (buf.size() < line_step)
        buf = dynamic_buffer<T>(size);
    else
        buf.grow(size - buf.size());
}

// Reads bytes up to and including the line end into buf (terminated) and sets
// len. "\r\n" and a lone "\r" are stored as "\n". Returns 1 for a line, 0 at
// the end of the file, -1 on a read error with nothing read.
int read_raw_line(std::FILE* file, dynamic_buffer<char>& buf, std::size_t& len)
{
    reserve_line(buf, line_step);
    len = 0;
    int c = EOF;
    flockfile(file);
    while ((c = getc_unlocked(file)) != EOF) {
        reserve_line(buf, len + 2);
        if (c == '\r') {
            const int next = getc_unlocked(file);
            if (next != '\n' && next != EOF)
                ungetc(next, file);
            c = '\n';
        }
        buf[len++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    const bool error = c == EOF && ferror(file) != 0;
    funlockfile(file);
    buf[len] = '\0';
    if (len != 0)
        return 1; // a last line without "\n", also when a read error cut it
    return error ? -1 : 0;
}

template <typename T>
long fail_line(dynamic_buffer<T>& line)
{
    reserve_line(line, 1);
    line[0] = T(0);
    return -1;
}

template <typename T, typename Text>
long store_line(dynamic_buffer<T>& line, const Text& text)
{
    reserve_line(line, text.size() + 1);
    if (!text.empty())
        std::memcpy(line.data(), text.data(), text.size() * sizeof(T));
    line[text.size()] = T(0);
    return static_cast<long>(text.size());
}

// read_line into a narrow buffer; bytes receives the length of the narrow
// line in the buffer, which for a wide file may differ from the result.
long read_narrow_line(std::FILE* file, dynamic_buffer<char>& line, bool wide_file, std::size_t& bytes)
{
    bytes = 0;
    if (!QV_ASSERT(file != nullptr))
        return -1;
    std::size_t len = 0;
    if (!wide_file) {
        const int rc = read_raw_line(file, line, len);
        bytes = rc == 1 ? len : 0;
        return rc == 1 ? static_cast<long>(len) : rc;
    }
    dynamic_buffer<char> raw;
    const int rc = read_raw_line(file, raw, len);
    if (rc != 1) {
        reserve_line(line, 1);
        line[0] = '\0';
        return rc;
    }
    const std::string_view utf8(raw.data(), len);
    std::string narrow;
    if (!utf8_to_ansi(utf8, narrow))
        return fail_line(line);
    bytes = static_cast<std::size_t>(store_line(line, narrow));
    return static_cast<long>(qv::utf8_character_count(utf8));
}

} // namespace

long read_line(std::FILE* file, dynamic_buffer<char>& line, bool wide_file)
{
    std::size_t bytes = 0;
    return read_narrow_line(file, line, wide_file, bytes);
}

long read_line(std::FILE* file, dynamic_buffer<wchar_t>& line, bool wide_file)
{
    if (!QV_ASSERT(file != nullptr))
        return -1;
    std::size_t len = 0;
    dynamic_buffer<char> raw;
    const int rc = read_raw_line(file, raw, len);
    if (rc != 1) {
        reserve_line(line, 1);
        line[0] = L'\0';
        return rc;
    }
    std::wstring wide;
    const std::string_view bytes(raw.data(), len);
    if (!(wide_file ? utf8_to_wide(bytes, wide) : ansi_to_wide(bytes, wide)))
        return fail_line(line);
    return store_line(line, wide);
}

CCommentLineReader::CCommentLineReader(const char* line_marker, const char* block_start,
                                       const char* block_end)
    : line_marker_(line_marker ? line_marker : "")
    , block_start_(block_start ? block_start : "")
    , block_end_(block_end ? block_end : "")
{
}

long CCommentLineReader::ReadLine(std::FILE* file, dynamic_buffer<char>& out, bool wide_file)
{
    // The narrow line's own length: from a wide file it can differ from the
    // count of characters read.
    std::size_t bytes = 0;
    const long rc = read_narrow_line(file, raw_, wide_file, bytes);
    long n = rc > 0 ? static_cast<long>(bytes) : rc;
    const std::size_t need = bytes;
    if (out.size() <= need)
        out = dynamic_buffer<char>((need / line_step + 1) * line_step);
    if (n <= 0) {
        QV_ASSERT(n == 0); // a read error
        last_char_ = 0;
        out[0] = '\0';
        return 0;
    }
    const char* src = raw_.data();
    last_char_ = src[n - 1];
    if (last_char_ == '\n')
        --n;
    const std::size_t len = static_cast<std::size_t>(n);
    auto starts_at = [&](std::size_t i, const std::string& marker) {
        return !marker.empty() && len - i >= marker.size()
            && std::memcmp(src + i, marker.data(), marker.size()) == 0;
    };
    std::size_t k = 0;
    for (std::size_t i = 0; i < len;) {
        if (!in_block_) {
            if (starts_at(i, line_marker_))
                break;
            if (starts_at(i, block_start_)) {
                in_block_ = true;
                i += block_start_.size();
                continue;
            }
            out[k++] = src[i++];
        } else if (starts_at(i, block_end_)) {
            in_block_ = false;
            i += block_end_.size();
        } else {
            ++i;
        }
    }
    out[k] = '\0';
    return static_cast<long>(k);
}

long next_text_line(std::string& out, std::string_view text, std::size_t offset)
{
    if (offset > text.size())
        return -1;
    const std::size_t end = text.find_first_of("\r\n", offset);
    if (end == std::string_view::npos) {
        out.assign(text.substr(offset));
        return 0;
    }
    out.assign(text.substr(offset, end - offset));
    std::size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n')
        ++next;
    return static_cast<long>(next);
}

long next_text_line(std::string& out, const char* text, std::size_t offset)
{
    if (text == nullptr)
        return -1;
    return next_text_line(out, std::string_view(text), offset);
}

int detect_bom(const void* data, std::size_t length)
{
    if (data == nullptr)
        return bom_none;
    const auto* b = static_cast<const unsigned char*>(data);
    auto is = [&](std::initializer_list<unsigned char> mark) {
        if (length < mark.size())
            return false;
        std::size_t i = 0;
        for (unsigned char m : mark)
            if (b[i++] != m)
                return false;
        return true;
    };
    if (is({0xEF, 0xBB, 0xBF}))
        return bom_utf8;
    if (is({0xFF, 0xFE, 0x00, 0x00}))
        return bom_utf32_le;
    if (is({0x00, 0x00, 0xFE, 0xFF}))
        return bom_utf32_be;
    if (is({0xFF, 0xFE}))
        return bom_utf16_le;
    if (is({0xFE, 0xFF}))
        return bom_utf16_be;
    return bom_none;
}

std::size_t bom_length(int kind)
{
    switch (kind) {
    case bom_utf8:
        return 3;
    case bom_utf16_le:
    case bom_utf16_be:
        return 2;
    case bom_utf32_le:
    case bom_utf32_be:
        return 4;
    default:
        return 0;
    }
}
