/*
 * Reads and writes a text file split into named sections, each opened by a header line whose first
 * token starts with '$'. A header may carry Version, Firmware, Build and Time items, and a section
 * may hold binary blocks between a "*** Binary ***" line and an end marker. Open records the file
 * time, and ScanSections indexes each section's offsets into sections_ through a buffered pread
 * reader that leaves the descriptor's offset alone. SelectSection points current_ at one indexed
 * record, and ReadSectionData reads that record's binary block from a position kept apart from
 * plain Read. Any Write drops the index and the selection, so offsets are used only as scanned.
 */
#include "plc/super_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/html_text.h"

namespace {

constexpr std::string_view binary_line = "*** Binary ***";
constexpr std::string_view binary_marker = "*** End_Of_Binary ***";
constexpr std::size_t chunk_size = 1024;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t file_time_epoch_offset = 11644473600LL;

bool is_token_char(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
}

// Expects decimal digits only; the value wraps in 32 bits and keeps its low 16, so "70000" gives
// 70000 - 65536 = 4464.
int16_t to_int16(std::string_view digits)
{
    uint32_t v = 0;
    for (char c : digits)
        v = v * 10 + static_cast<uint32_t>(c - '0');
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

int month_number(std::string_view word)
{
    static constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (html_equal_ignoring_case(word, months[i]))
            return i + 1;
    return 0;
}

// Sequential reading of a file through a buffer of 1024 bytes, with the logical
// position of the next byte.
class chunk_reader {
public:
    explicit chunk_reader(int fd) : fd_(fd) {}

    int64_t position() const { return start_ + static_cast<int64_t>(at_); }
    bool failed() const { return failed_; }
    int error() const { return error_; }

    // The next byte, or -1 at the end of the file or after a read error.
    int next()
    {
        // Running past the held bytes refills the buffer from the next file offset; -1 comes both
        // at end of file and after a failed read, and failed() tells the two apart.
        if (at_ == held_ && !fill())
            return -1;
        return static_cast<unsigned char>(buffer_[at_++]);
    }
    int peek()
    {
        if (at_ == held_ && !fill())
            return -1;
        return static_cast<unsigned char>(buffer_[at_]);
    }
    void seek(int64_t position)
    {
        // A position inside the held bytes, or just past them, only moves the cursor; any other
        // position drops the buffer, so the next fill reads from that position.
        if (position >= start_ && position <= start_ + static_cast<int64_t>(held_)) {
            at_ = static_cast<std::size_t>(position - start_);
            return;
        }
        start_ = position;
        at_ = held_ = 0;
    }

    // One line: bytes up to a CR or LF; the line end and one LF directly after it are
    // stepped over. The number of bytes consumed (0 at the end of the file).
    std::size_t read_line(std::string& line)
    {
        line.clear();
        const int64_t begin = position();
        for (;;) {
            const int c = next();
            if (c < 0)
                break;
            if (c == '\r' || c == '\n') {
                // The consumed count includes the line-end bytes, so a blank line returns a
                // nonzero count and is told apart from the end of the file.
                if (peek() == '\n')
                    next();
                break;
            }
            line.push_back(static_cast<char>(c));
        }
        return static_cast<std::size_t>(position() - begin);
    }

private:
    bool fill()
    {
        if (failed_)
            return false;
        start_ += static_cast<int64_t>(held_);
        at_ = held_ = 0;
        ssize_t n;
        do {
            // pread takes the offset explicitly and leaves the descriptor's own offset alone, so
            // scanning does not disturb Read and Write.
            n = ::pread(fd_, buffer_, chunk_size, start_);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            failed_ = true;
            error_ = errno;
            return false;
        }
        held_ = static_cast<std::size_t>(n);
        return n > 0;
    }

    int fd_;
    char buffer_[chunk_size];
    int64_t start_ = 0;
    std::size_t held_ = 0;
    std::size_t at_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

// Reads a binary block that starts at the reader's position: the block ends at the
// first marker (the reader is left on it) or at the end of the file. False on a
// read error.
bool read_binary_block(chunk_reader& in, SECTIONINFO& record)
{
    const int64_t start = in.position();
    record.binary_start = static_cast<int32_t>(start);
    record.binary_end = static_cast<int32_t>(start);
    // A window as long as the marker holds the last bytes read; the block ends where the whole
    // window equals the marker.
    char window[binary_marker.size()];
    std::size_t filled = 0;
    for (;;) {
        const int c = in.next();
        if (c < 0) {
            if (in.failed())
                return false;
            record.binary_end = static_cast<int32_t>(in.position());
            return true;
        }
        if (filled < sizeof window) {
            window[filled++] = static_cast<char>(c);
        } else {
            // Once the window is full, it shifts by one byte per byte read, so the marker is found
            // at any offset, across chunk boundaries too.
            std::memmove(window, window + 1, sizeof window - 1);
            window[sizeof window - 1] = static_cast<char>(c);
        }
        if (filled == sizeof window && std::string_view(window, sizeof window) == binary_marker) {
            // The marker's start becomes the block's end; seeking back to it lets the scan read
            // the marker as an ordinary line, which is neither a header nor a binary line.
            const int64_t marker = in.position() - static_cast<int64_t>(sizeof window);
            record.binary_end = static_cast<int32_t>(marker);
            in.seek(marker);
            return true;
        }
    }
}

// A usable record has both content offsets and a binary block given by both ends or by neither,
// with both binary ends strictly before the content end; when withHeader is set, the header must
// also start before the content.
bool consistent(const SECTIONINFO& s, bool withHeader)
{
    if (s.content_start == -1 || s.content_end == -1)
        return false;
    const bool both = s.binary_start != -1 && s.binary_end != -1;
    if (!both && s.binary_start != -1)
        return false;
    if (!(s.binary_start < s.content_end && s.binary_end < s.content_end))
        return false;
    return !withHeader || s.header_start < s.content_start;
}

} // namespace

SECTIONINFO::SECTIONINFO() { Reset(); }

void SECTIONINFO::Reset(bool keepOffsets)
{
    name.clear();
    if (!keepOffsets) {
        header_start = content_start = content_end = -1;
        binary_start = binary_end = -1;
    }
    for (int i = 0; i < 3; ++i)
        version[i] = build[i] = firmware[i] = 0;
    // Every reset stamps the current time; ParseHeader then replaces it with the file's
    // modification time and with any Time item.
    time = std::time(nullptr);
}

uint64_t section_time_to_file_time(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    // timegm applied to the local broken-down time gives the local wall-clock seconds since 1970;
    // adding the epoch offset and scaling to 100-nanosecond ticks gives the count. With a UTC
    // clock, time 0 gives 11644473600 * 10000000.
    const int64_t wall = static_cast<int64_t>(timegm(&local));
    return static_cast<uint64_t>(wall + file_time_epoch_offset) * 10000000ULL;
}

std::time_t section_file_time_to_time(uint64_t fileTime)
{
    // Undoes section_time_to_file_time: the ticks become wall-clock seconds, which gmtime_r splits
    // and mktime reads back as local time; the result is 0 when the seconds cannot be split.
    const std::time_t wall = static_cast<std::time_t>(static_cast<int64_t>(fileTime / 10000000ULL) -
                                                      file_time_epoch_offset);
    std::tm tm{};
    if (!gmtime_r(&wall, &tm))
        return 0;
    tm.tm_isdst = -1; // daylight saving as the system says for that moment
    return std::mktime(&tm);
}

std::string FormatSectionTime()
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const uint64_t value = section_time_to_file_time(std::time(nullptr));
    std::string text = " Time ";
    // Sixteen uppercase hex digits, from shift 60 down to 0, write all 64 bits, which is as many
    // as ParseTime reads back after a Time word.
    for (int shift = 60; shift >= 0; shift -= 4)
        text.push_back(digits[(value >> shift) & 0xF]);
    return text;
}

CSuperFile::CSuperFile() = default;

CSuperFile::~CSuperFile() { Close(); }

bool CSuperFile::Open(const std::string& path, unsigned flags)
{
    flags_ = flags;
    last_error_ = 0;
    // A reopen first releases the previous descriptor and its sections; modeCreate truncates an
    // existing file.
    Close();
    int oflags = O_RDONLY;
    if (flags & modeReadWrite)
        oflags = O_RDWR;
    else if (flags & modeWrite)
        oflags = O_WRONLY;
    if (flags & modeCreate)
        oflags |= O_CREAT | O_TRUNC;
    oflags |= O_CLOEXEC;
    fd_ = ::open(path.c_str(), oflags, 0644);
    if (fd_ < 0) {
        last_error_ = errno;
        return false;
    }
    struct stat st {};
    // A failed fstat keeps the previous file_time_, which ParseHeader gives to every section
    // without a Time item.
    if (::fstat(fd_, &st) == 0)
        file_time_ = st.st_mtime;
    ScanSections();
    return true;
}

void CSuperFile::ScanSections()
{
    ClearSections();
    struct stat st {};
    // Empty files and anything other than a regular file get no sections.
    if (::fstat(fd_, &st) != 0 || st.st_size == 0 || !S_ISREG(st.st_mode))
        return;
    chunk_reader in(fd_);
    std::string line;
    SECTIONINFO open;
    bool inSection = false;
    int64_t lineStart = 0;
    // Records are pushed to the front, so sections_ lists them in reverse file order, and
    // FindSection and SelectSection pick the last section of a repeated name.
    auto finish = [&](int64_t end) {
        open.content_end = static_cast<int32_t>(end);
        if (open.binary_start != -1 && open.binary_end > end)
            open.binary_end = static_cast<int32_t>(end);
        sections_.push_front(open);
    };
    for (;;) {
        lineStart = in.position();
        if (in.read_line(line) == 0)
            break;
        SECTIONINFO header;
        // A header closes the section before it at this line's start.
        if (ParseHeader(line, header)) {
            if (inSection)
                finish(lineStart);
            open = header;
            open.header_start = static_cast<int32_t>(lineStart);
            open.content_start = static_cast<int32_t>(in.position());
            inSection = true;
        } else if (inSection && line == binary_line) {
            // Header lines inside a binary block are never seen, because the block's bytes are
            // consumed up to the marker.
            if (!read_binary_block(in, open)) {
                last_error_ = in.error();
                break;
            }
        }
    }
    if (in.failed() && last_error_ == 0)
        last_error_ = in.error();
    // After a read error, the section still open is not recorded; sections closed before the error
    // stay.
    if (inSection && !in.failed())
        finish(lineStart);
    // The scan used pread, so this puts the descriptor's offset at the start for the first Read.
    SeekTo(0);
}

int CSuperFile::NextToken(std::string_view line, std::size_t& cursor, std::string& token)
{
    token.clear();
    while (cursor < line.size() && !is_token_char(static_cast<unsigned char>(line[cursor])))
        ++cursor;
    if (cursor >= line.size())
        return tokenEnd;
    const std::size_t start = cursor;
    while (cursor < line.size() && is_token_char(static_cast<unsigned char>(line[cursor])))
        ++cursor;
    token.assign(line.substr(start, cursor - start));
    // A token that begins with '$' is a section name and an all-digit token is a number; the four
    // item words are matched through html_equal_ignoring_case.
    if (token[0] == '$')
        return tokenSection;
    if (token.find_first_not_of("0123456789") == std::string::npos)
        return tokenNumber;
    if (html_equal_ignoring_case(token, "Version"))
        return tokenVersion;
    if (html_equal_ignoring_case(token, "Build"))
        return tokenBuild;
    if (html_equal_ignoring_case(token, "Firmware"))
        return tokenFirmware;
    if (html_equal_ignoring_case(token, "Time"))
        return tokenTime;
    return tokenWord;
}

void CSuperFile::ParseTime(SECTIONINFO& record, std::string_view token)
{
    uint64_t value = 0;
    // Up to 16 hex digits are read; any other character counts as a zero digit, and a shorter
    // token gives a smaller value rather than one padded on the right.
    const std::size_t n = token.size() < 16 ? token.size() : 16;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = token[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        value = (value << 4) + digit;
    }
    record.time = section_file_time_to_time(value);
}

bool CSuperFile::ParseHeader(std::string_view line, SECTIONINFO& record) const
{
    std::size_t cursor = 0;
    std::string token;
    if (NextToken(line, cursor, token) != tokenSection)
        return false;
    // Reset also clears the offsets, which ScanSections fills in after the header is accepted.
    record.Reset();
    record.name = token;
    record.time = file_time_;

    int kind = NextToken(line, cursor, token);
    // Reads up to three numbers into values; leaves the first other token in kind.
    auto numbers = [&](int16_t* values) {
        kind = NextToken(line, cursor, token);
        // A fourth number stays in kind and is skipped by the default case.
        for (int i = 0; i < 3 && kind == tokenNumber; ++i) {
            values[i] = to_int16(token);
            kind = NextToken(line, cursor, token);
        }
    };
    while (kind != tokenEnd) {
        switch (kind) {
        case tokenVersion:
            numbers(record.version);
            break;
        case tokenFirmware:
            numbers(record.firmware);
            break;
        case tokenBuild: {
            kind = NextToken(line, cursor, token);
            // Build expects a month word followed by two numbers: the month's number goes to
            // build[1], the first number to build[2] and the second to build[0]; a missing part
            // stops the item, and the fields already read keep their values.
            const int month = kind == tokenWord ? month_number(token) : 0;
            record.build[1] = static_cast<int16_t>(month);
            if (month == 0)
                break; // the token is read again as the next item
            kind = NextToken(line, cursor, token);
            if (kind != tokenNumber)
                break;
            record.build[2] = to_int16(token);
            kind = NextToken(line, cursor, token);
            if (kind != tokenNumber)
                break;
            record.build[0] = to_int16(token);
            kind = NextToken(line, cursor, token);
            break;
        }
        case tokenTime:
            kind = NextToken(line, cursor, token);
            // A Time word without a value keeps the file time and reads the next token as an item.
            if (kind == tokenNumber || kind == tokenWord) {
                ParseTime(record, token);
                kind = NextToken(line, cursor, token);
            }
            break;
        default:
            // Unknown words, stray numbers and further section names are skipped.
            kind = NextToken(line, cursor, token);
            break;
        }
    }
    return true;
}

bool CSuperFile::FindSection(SECTIONINFO& record) const
{
    for (const SECTIONINFO& s : sections_) {
        if (s.name == record.name && consistent(s, true)) {
            record = s;
            return true;
        }
    }
    return false;
}

bool CSuperFile::SelectSection(const std::string& name)
{
    for (const SECTIONINFO& s : sections_) {
        if (s.name == name && consistent(s, false)) {
            // current_ points into sections_; std::list keeps the pointer valid until
            // ClearSections empties the list, which Close, Abort, Write and a rescan do.
            current_ = &s;
            binary_pos_ = s.binary_start;
            text_pos_ = s.content_start;
            return true;
        }
    }
    return false;
}

void CSuperFile::SeekToSectionStart()
{
    if (current_)
        SeekTo(current_->content_start);
}

const std::list<SECTIONINFO>* CSuperFile::GetSections() const
{
    return (IsOpen() && !sections_.empty()) ? &sections_ : nullptr;
}

bool CSuperFile::OpenSection(const std::string& path, const std::string& name, unsigned flags)
{
    if (!Open(path, flags)) {
        // The message is built from the errno that Open recorded, and it waits for TakeErrorText.
        error_text_ = path + ": " + std::strerror(last_error_);
        return false;
    }
    SECTIONINFO record;
    record.name = name;
    if (!FindSection(record)) {
        error_text_ = "Nelze najit sekci: " + name;
        // When the section is missing, the file is closed again, so a failed OpenSection leaves
        // nothing open.
        Close();
        return false;
    }
    // FindSection has already found a consistent record of this name, so the selection succeeds;
    // the descriptor is then placed at the content for plain Read.
    SelectSection(name);
    SeekTo(record.content_start);
    return true;
}

std::string CSuperFile::TakeErrorText()
{
    std::string taken;
    // Swapping hands the text over and leaves error_text_ empty, so each message is returned once.
    taken.swap(error_text_);
    return taken;
}

int CSuperFile::GetSectionLength() const
{
    if (!current_ || current_->binary_start == -1)
        return -1;
    return current_->binary_end - current_->binary_start;
}

unsigned CSuperFile::ReadSectionData(void* buffer, unsigned count)
{
    if (!current_ || binary_pos_ < 0 || count == 0 || !IsOpen())
        return 0;
    // Each call seeks to binary_pos_ first, so plain Read or SeekTo calls in between do not move
    // the binary read.
    if (!SeekTo(binary_pos_))
        return 0;
    int64_t left = static_cast<int64_t>(current_->binary_end) - binary_pos_;
    if (left < 0)
        left = 0;
    // The request is cut to the bytes left in the block: with the block at 100 to 150 and
    // binary_pos_ at 140, a request of 32 reads 10, and later calls return 0.
    const unsigned wanted = static_cast<int64_t>(count) < left ? count : static_cast<unsigned>(left);
    if (wanted == 0)
        return 0;
    const unsigned got = Read(buffer, wanted);
    // A read error returns 0 and leaves binary_pos_ where it was.
    if (last_error_ != 0)
        return 0;
    // The read started at binary_pos_ and moved the file position by what it got.
    binary_pos_ += static_cast<int32_t>(got);
    return got;
}

unsigned CSuperFile::Read(void* buffer, unsigned count)
{
    last_error_ = 0;
    if (!IsOpen())
        return 0;
    unsigned total = 0;
    auto* out = static_cast<char*>(buffer);
    while (total < count) {
        // Short reads are repeated until count bytes arrive or the file ends, and EINTR restarts
        // the call; after an error, the bytes already read are still returned, with last_error_
        // set.
        const ssize_t n = ::read(fd_, out + total, count - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            last_error_ = errno;
            break;
        }
        if (n == 0)
            break;
        total += static_cast<unsigned>(n);
    }
    return total;
}

bool CSuperFile::Write(const void* buffer, unsigned count)
{
    // A write can change what the scanned offsets describe, so the index and the selection are
    // dropped first, and ReadSectionData returns 0 until the file is opened and scanned again.
    ClearSections();
    last_error_ = 0;
    if (!IsOpen()) {
        last_error_ = EBADF;
        return false;
    }
    const auto* in = static_cast<const char*>(buffer);
    unsigned done = 0;
    // A partial write continues from where it stopped; on an error, the bytes already written stay
    // and false is returned.
    while (done < count) {
        const ssize_t n = ::write(fd_, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            last_error_ = errno;
            return false;
        }
        done += static_cast<unsigned>(n);
    }
    return true;
}

bool CSuperFile::WriteString(std::string_view text)
{
    return Write(text.data(), static_cast<unsigned>(text.size()));
}

void CSuperFile::Close()
{
    last_error_ = 0;
    if (fd_ >= 0) {
        // A failed close still marks the descriptor as closed and keeps the errno in last_error_.
        if (::close(fd_) != 0)
            last_error_ = errno;
        fd_ = -1;
    }
    ClearSections();
}

void CSuperFile::Abort()
{
    // Unlike Close, no close error is recorded.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    last_error_ = 0;
    ClearSections();
}

void CSuperFile::ClearSections()
{
    current_ = nullptr;
    binary_pos_ = text_pos_ = -1;
    sections_.clear();
}

bool CSuperFile::SeekTo(int64_t position)
{
    if (fd_ < 0 || ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
        // Without an open file, the error is EBADF.
        last_error_ = fd_ < 0 ? EBADF : errno;
        return false;
    }
    return true;
}
