/*
 * Reads and writes whole text files for CTextFile, with every operation first passing through
 * Prepare, which empties the error text (except for appends) and asks the user for a name when the
 * given one is empty. Reading goes through read_file_lines into a vector of lines. Whole writes go
 * to qv::save_file_safely, and appends open the file with O_APPEND and write to it directly. Every
 * failure is stored in m_error as the system's message followed by the path, joined by
 * qv::with_path.
 */
#include "foundation/text_file.h"

#include "foundation/dynamic_buffer.h"
#include "foundation/file_ending.h"
#include "foundation/file_holder.h"
#include "foundation/line_reading.h"
#include "foundation/safe_file_save.h"
#include "foundation/system_error_text.h"
#include "foundation/user_messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The lines of the file, line ends removed; false with the error text.
bool read_file_lines(const std::string& name, std::vector<std::string>& lines, std::string& error)
{
    errno = 0;
    file_holder file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        error = qv::with_path(qv::system_message(errno), name);
        return false;
    }
    dynamic_buffer<char> buffer;
    for (;;) {
        // errno is reset for each line so that a stale code is never read; a failure that leaves
        // errno at 0 is reported as EIO.
        errno = 0;
        const long n = read_line(file.get(), buffer, false);
        // A return of 0 ends the file, keeping the lines read so far.
        if (n == 0)
            return true;
        if (n < 0) {
            error = qv::with_path(qv::system_message(errno != 0 ? errno : EIO), name);
            return false;
        }
        std::string line(buffer.data(), static_cast<std::size_t>(n));
        // n is positive here, so the line holds at least one byte; only a final '\n' is cut, and a
        // last line without one is kept whole.
        if (line.back() == '\n')
            line.pop_back();
        lines.push_back(std::move(line));
    }
}

bool exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

CTextFile::CTextFile(std::string defaultExtension, std::string lineEnd)
    : m_extension(std::move(defaultExtension)), m_lineEnd(std::move(lineEnd))
{
}

bool CTextFile::Prepare(std::string& name, bool save, bool append)
{
    if (!append)
        m_error.clear();
    if (!name.empty())
        return true;
    std::string chosen;
    // A cancelled or empty choice returns false without setting an error text.
    if (!AskFileName(save, chosen) || chosen.empty())
        return false;
    name = std::move(chosen);
    return true;
}

std::string CTextFile::LinesText(const std::vector<std::string>& lines) const
{
    std::string out;
    for (const std::string& line : lines) {
        // With lineEnd "\n", lines {"a", "b"} give "a\r\nb\r\n", and "x\r" gives "x\r\n" rather
        // than "x\r\r\n".
        for (const char c : line + m_lineEnd) {
            // Text mode: a line feed is written as CR LF (one already so stays so).
            if (c == '\n' && (out.empty() || out.back() != '\r'))
                out += '\r';
            out += c;
        }
    }
    return out;
}

bool CTextFile::ReadText(std::string& name, std::string& text)
{
    text.clear();
    if (!Prepare(name, false, false))
        return false;
    std::vector<std::string> lines;
    if (!read_file_lines(name, lines, m_error))
        return false;
    for (const std::string& line : lines)
        text += line + m_lineEnd;
    return true;
}

bool CTextFile::ReadLines(std::string& name, std::vector<std::string>& lines)
{
    if (!Prepare(name, false, false))
        return false;
    // Reading into a local vector means that on failure the caller's lines are left as they were.
    std::vector<std::string> read;
    if (!read_file_lines(name, read, m_error))
        return false;
    lines = std::move(read);
    return true;
}

bool CTextFile::WriteText(std::string& name, const std::string& text)
{
    if (!Prepare(name, true, false))
        return false;
    std::string error;
    if (!qv::save_file_safely(name, text, error)) {
        m_error = qv::with_path(error, name);
        return false;
    }
    return true;
}

bool CTextFile::WriteLines(std::string& name, const std::vector<std::string>& lines)
{
    return WriteText(name, LinesText(lines));
}

bool CTextFile::AppendText(std::string& name, const std::string& text)
{
    return Prepare(name, true, true) && Append(name, text);
}

bool CTextFile::AppendLines(std::string& name, const std::vector<std::string>& lines)
{
    return Prepare(name, true, true) && Append(name, LinesText(lines));
}

bool CTextFile::Append(std::string& name, const std::string& bytes)
{
    auto fail = [&](int code) {
        m_error = qv::with_path(qv::system_message(code), name);
        return false;
    };
    struct stat st {};
    // Root passes every access test: a file without write bits is refused here.
    if (::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && qv::is_read_only_mode(st.st_mode))
        return fail(EACCES);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(errno);
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // The old length, kept only for a regular file, is what a failed write cuts the file back to.
    const off_t before = regular ? st.st_size : 0;
    std::size_t done = 0;
    int code = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as EIO, so the loop cannot spin.
        if (n <= 0) {
            code = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (code != 0 && regular && ::ftruncate(fd, before) != 0) {
        // The part written stays; the error below is what the caller learns.
    }
    // A close error is reported only when all writes succeeded, so the first failure is the one
    // kept.
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return code == 0 || fail(code);
}

bool CTextFile::AskFileName(bool save, std::string& name)
{
    qv::FileChoice choice;
    if (!m_extension.empty())
        choice.filter = m_extension + "-files (*." + m_extension + ");;All Files (*)";
    choice.for_saving = save;
    choice.ending = m_extension;
    // For saving, qv::choose_file returns the name with choice.ending already added.
    const std::optional<std::string> chosen = qv::choose_file(choice);
    if (!chosen || chosen->empty())
        return false;
    name = *chosen;
    // A name to open that is not there is looked for with the ending.
    if (!save && !exists(name))
        name = qv::with_file_ending(name, m_extension);
    return true;
}
