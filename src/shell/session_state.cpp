/*
 * Turns a SessionState into the record's text and back, and writes and reads that text at a path
 * made from the session's name. Writing builds the text, makes the records folder owner-only and
 * saves the file privately with mode 0600. Reading checks the file's size, reads it whole and
 * parses it line by line. Any error is returned as a reason that names the record's path.
 */
#include "shell/session_state.h"

#include "shell/recovery_store.h"

#include "foundation/c_escape.h"
#include "foundation/safe_file_save.h"
#include "foundation/system_error_text.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace qv {
namespace {

// A read takes the text as a record only when its first line is exactly this.
constexpr char kFirstLine[] = "quillvane session 1";
constexpr std::size_t kMaxNameLength = 200;
// A record is a few lines per page; anything far larger is no record.
constexpr std::uintmax_t kMaxRecordBytes = 4 * 1024 * 1024;

// The characters that would break a line or a field (and the backslash) in
// C's escapes.
constexpr std::string_view kEscapes = "\tt\nn\rr";

std::string encoded(const std::string& text)
{
    std::string out;
    c_escape(out, text, kEscapes);
    return out;
}

// Nothing when c_unescape rejects the text, which makes the page line that holds it unreadable.
std::optional<std::string> decoded(const std::string& text)
{
    std::string out;
    if (!c_unescape(out, text, kEscapes))
        return std::nullopt;
    return out;
}

// Why a name has no record path.
std::string NoRecordReason(const std::string& name)
{
    // A valid name can lack a path only because the records folder is unknown.
    return is_session_name(name) ? std::string("neither XDG_STATE_HOME nor HOME is set")
                                 : "\"" + name + "\" cannot name a session";
}

// Accepts only an even count of lowercase hex digits, so "0a1f" passes and "0A1" fails; an empty
// text also passes.
bool is_hex(const std::string& text)
{
    return text.size() % 2 == 0 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

std::string session_records_folder()
{
    // Beside the recovery folder, in the program's state folder.
    const std::string recovery = recovery_folder();
    // The recovery folder's last part is replaced, so $XDG_STATE_HOME/quillvane/recovery gives
    // $XDG_STATE_HOME/quillvane/sessions.
    return recovery.empty() ? std::string() : recovery.substr(0, recovery.rfind('/')) + "/sessions";
}

bool is_session_name(const std::string& name)
{
    // Forbidding a leading dot keeps out "." and ".."; the allowed characters below leave out '/',
    // so the name stays one file inside the folder.
    if (name.empty() || name.size() > kMaxNameLength || name[0] == '.')
        return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

std::string session_record_path(const std::string& name)
{
    const std::string folder = session_records_folder();
    return is_session_name(name) && !folder.empty() ? folder + "/" + name : std::string();
}

std::string session_state_text(const SessionState& state)
{
    std::string text = std::string(kFirstLine) + "\n";
    text += "window " + state.window + "\n";
    text += "active " + std::to_string(state.active) + "\n";
    for (const SessionPage& page : state.pages)
        text += "page " + encoded(page.path) + "\t" + encoded(page.copy) + "\n";
    return text;
}

std::optional<SessionState> read_session_state_text(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kFirstLine) {
        error = "not a session record";
        return std::nullopt;
    }
    SessionState state;
    int number = 1;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        // A line without a space has that whole line as its key and an empty value.
        const std::string value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        bool good = true;
        if (key == "window") {
            good = is_hex(value);
            state.window = value;
        } else if (key == "active") {
            char* end = nullptr;
            errno = 0;
            const long index = std::strtol(value.c_str(), &end, 10);
            // Empty is refused because strtol reads "" as 0; end must reach the terminator, so
            // "3x" fails; the range is -1 to 999999.
            good = !value.empty() && *end == '\0' && errno == 0 && index >= -1 && index < 1000000;
            state.active = static_cast<int>(index);
        } else if (key == "page") {
            const std::size_t tab = value.find('\t');
            const std::optional<std::string> path = decoded(value.substr(0, tab));
            const std::optional<std::string> copy =
                tab == std::string::npos ? std::optional<std::string>("") : decoded(value.substr(tab + 1));
            // A page with neither a path nor a copy fails the whole record.
            good = path && copy && (!path->empty() || !copy->empty());
            if (good)
                state.pages.push_back({*path, *copy});
        }
        // Other keys are left for later versions.
        if (!good) {
            error = "line " + std::to_string(number) + " of the session record cannot be read";
            return std::nullopt;
        }
    }
    // An index past the last page, such as 3 with two pages, means no active page.
    if (state.active >= static_cast<int>(state.pages.size()))
        state.active = -1;
    return state;
}

bool write_session_state(const std::string& name, const SessionState& state, std::string& error)
{
    const std::string path = session_record_path(name);
    if (path.empty()) {
        error = NoRecordReason(name);
        return false;
    }
    // The records name the user's pages: for the user's eyes only, as the
    // recovery folder is, and never written in place.
    std::error_code made;
    std::filesystem::create_directories(session_records_folder(), made);
    if (made) {
        error = with_path(made.message(), session_records_folder());
        return false;
    }
    std::error_code ignored; // a folder of another owner stays as it is
    std::filesystem::permissions(session_records_folder(), std::filesystem::perms::owner_all, ignored);
    return save_private_file(path, session_state_text(state), error, 0600);
}

std::optional<SessionState> read_session_state(const std::string& name, std::string& error)
{
    const std::string path = session_record_path(name);
    if (path.empty()) {
        error = NoRecordReason(name);
        return std::nullopt;
    }
    std::error_code failed;
    // A missing record fails here, with the system's reason.
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed) {
        error = with_path(failed.message(), path);
        return std::nullopt;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (size > kMaxRecordBytes) {
        error = with_path("the session record is too large", path);
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Covers a file that could not be opened or read.
    if (!file) {
        error = with_path(system_message(errno), path);
        return std::nullopt;
    }
    std::optional<SessionState> state = read_session_state_text(text.str(), error);
    // Only the parser's reason lacks the path; it is added here.
    if (!state)
        error = with_path(error, path);
    return state;
}

} // namespace qv
