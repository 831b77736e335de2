#pragma once
// What a file held when the program last read or wrote it, so that a later
// save can tell whether someone else has written the file since.
//
// The bytes themselves are kept and compared. A different size tells a change
// at once; for the same size only the bytes can tell: the modification time
// changes when another program writes the same content again (no change to
// anyone), and it stays the same when two writes of one size fall into one
// tick of the file system's clock (a change all the same).

#include <string>

namespace qv {

enum class FileChange {
    Unchanged, // the file holds what was remembered
    Changed,   // it holds something else, or it cannot be read to tell
    Gone,      // it no longer exists
};

class FileStamp {
public:
    // The file at path holds content (just read from it or written to it).
    void remember(std::string path, std::string content);
    // Something was at path, but what it held is not known (a lost record of
    // it): the file there counts as changed.
    void remember_unknown(std::string path);
    void forget();

    // Something is remembered for the file at path, also when path names it
    // another way (a link to it, "." and ".." in the path).
    bool is_for(const std::string& path) const;
    // The file on disk now, against what was remembered. Unchanged when
    // nothing is remembered.
    FileChange check() const;

    // What is remembered (the recovery copy of a page keeps it beside the copy).
    bool known() const { return known_; }
    // Whether content() is what the file held (not so after remember_unknown).
    bool content_known() const { return known_ && !unknown_content_; }
    const std::string& path() const { return path_; }
    const std::string& content() const { return content_; }

private:
    bool known_ = false;
    bool unknown_content_ = false;
    std::string path_;
    std::string content_;
};

} // namespace qv
