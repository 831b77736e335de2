#pragma once
// The small record beside a recovery copy: whose page the copy is and when it
// was taken. A text of "key<TAB>value" lines under the line "QVRECOVERY 1";
// a value's TAB, line ends and "%" are written as %09, %0A, %0D and %25, so
// that any path fits on its line.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct RecoveryRecord {
    // The page's own file; empty for a page never saved.
    std::string page;
    // The page's title (the file name, or "Untitled1" for a new page).
    std::string title;
    // The path the copy's relative paths (pictures, the PLC project) are
    // relative to: the page's own file, or the copy itself for a new page.
    std::string relative_to;
    // When the copy was written, in seconds since 1970 (UTC).
    std::int64_t written = 0;
    // The process that wrote it.
    std::int64_t pid = 0;
    // Whether the base file beside the copy holds what the page's own file
    // held when the page last read or wrote it.
    bool has_base = false;
};

std::string format_recovery_record(const RecoveryRecord& record);
// False with the reason in error for a text that is no such record.
bool parse_recovery_record(std::string_view text, RecoveryRecord& record, std::string& error);

} // namespace qv
