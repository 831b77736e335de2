#pragma once
// The small record beside a recovery copy: whose page the copy is and when it
// was taken, and the length and checksum of the copy (and its base) that it
// vouches for. A text of "key<TAB>value" lines under the line "QVRECOVERY 1";
// a value's TAB, line ends and backslash are written in C's escapes, so that
// any path fits on its line. A fingerprint is "<length> <checksum in hex>".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// What a record vouches for of a file: its length and a checksum of its
// bytes (64-bit FNV-1a). Unknown (length -1) in a record an older version
// wrote.
struct RecoveryFingerprint {
    std::int64_t length = -1;
    std::uint64_t checksum = 0;

    static RecoveryFingerprint of(std::string_view bytes);
    bool known() const { return length >= 0; }
    bool matches(std::string_view bytes) const { return known() && *this == of(bytes); }
    bool operator==(const RecoveryFingerprint&) const = default;
};

struct RecoveryRecord {
    // The page's own file; empty for a page never saved.
    std::string page;
    // The page's title (the file name, or "Untitled1" for a new page).
    std::string title;
    // For a page without its own file that is a recovered copy of a page
    // file (it opened untitled, as its copy was not vouched for): that file,
    // where its Save As starts and by whose name and folder it is offered.
    std::string save_as;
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
    // The copy the record was written for, and the copy it replaces: the
    // record is written before its copy, so a copy may be either.
    RecoveryFingerprint copy;
    RecoveryFingerprint previous;
    // The base's, when there is one.
    RecoveryFingerprint base;
    // Copies of runs that ended which this copy stands for, as they could not
    // be moved or removed (a folder that refuses it): they are not offered
    // beside it, and go with it. One "replaces" line each.
    std::vector<std::string> replaces;

    bool operator==(const RecoveryRecord&) const = default;
};

std::string format_recovery_record(const RecoveryRecord& record);
// False with the reason in error for a text that is no such record.
bool parse_recovery_record(std::string_view text, RecoveryRecord& record, std::string& error);

} // namespace qv
