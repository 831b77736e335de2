/*
 * Keeps a file's path and bytes, and later compares the file on disk with them by the cheapest
 * test that settles the answer: stat first, then the size, then a full read and byte comparison.
 */
#include "foundation/file_stamp.h"

#include "foundation/paths.h"
#include "foundation/whole_file.h"

#include <boost/filesystem/operations.hpp>

#include <sys/stat.h>

#include <cerrno>

namespace qv {

void FileStamp::remember(std::string path, std::string content)
{
    known_ = true;
    unknown_content_ = false;
    path_ = std::move(path);
    content_ = std::move(content);
}

void FileStamp::remember_unknown(std::string path)
{
    // The flag is set after remember, because remember clears it.
    remember(std::move(path), {});
    unknown_content_ = true;
}

void FileStamp::forget()
{
    known_ = false;
    unknown_content_ = false;
    path_.clear();
    content_.clear();
    // shrink_to_fit also returns the memory held for a large remembered file.
    content_.shrink_to_fit();
}

bool FileStamp::is_for(const std::string& path) const
{
    if (!known_ || path.empty())
        return false;
    if (IsSamePath(path_, path))
        return true;
    boost::system::error_code ec;
    // Another spelling of the path matches by file identity; a missing file or any error gives
    // false.
    return boost::filesystem::equivalent(path_, path, ec) && !ec;
}

FileChange FileStamp::check() const
{
    if (!known_)
        return FileChange::Unchanged;
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileChange::Gone : FileChange::Changed;
    if (unknown_content_)
        return FileChange::Changed;
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) != content_.size())
        return FileChange::Changed;
    std::string now;
    std::string error;
    if (!read_whole_file(path_, now, error))
        return FileChange::Changed;
    return now == content_ ? FileChange::Unchanged : FileChange::Changed;
}

} // namespace qv
