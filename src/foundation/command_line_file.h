#pragma once
// A word of the command line that names a file: a path as it stands, or the
// file's address as launchers and file managers hand it over
// ("file:///home/me/my%20page.qvb", "file://localhost/...", "file:/..."),
// which names the same path once its %-escapes are decoded. An address of
// another computer or of another kind ("sftp://...", "https://...") names no
// file here.

#include <string>
#include <string_view>

namespace qv {

struct CommandLineFile {
    enum class Kind {
        Path,        // not an address: the word is the path
        LocalFile,   // a file address of this computer: path is its path
        OtherHost,   // a file address of another computer
        OtherScheme, // an address of another kind ("scheme://...")
        BadAddress,  // a file address that names no path (a bad %-escape, an
                     // escaped "/" or NUL, a query or fragment, no absolute path)
    };
    Kind kind = Kind::Path;
    std::string path; // for Path the word, for LocalFile the decoded path, else empty

    bool operator==(const CommandLineFile&) const = default;
};

// host_name: this computer's name, which a file address may name besides
// "localhost" or no host at all (letter case does not count).
CommandLineFile command_line_file(std::string_view word, std::string_view host_name);
// The same with the name of the computer it runs on.
CommandLineFile command_line_file(std::string_view word);

} // namespace qv
