/*
 * Carries out CDiskObject's file and folder operations with POSIX calls. Each public operation
 * qualifies its paths by text against the current folder and clears the error text, directly or
 * through Begin, and reports each name it works on, and each error, through Show. Every listing
 * goes through ListEntries, which reads, sorts and filters one folder. The tree operations build
 * on the depth-first folder list of ListFoldersBelow, and ApplyToTree replays that list backwards
 * so that children are handled before their parents.
 */
#include "foundation/disk_object.h"

#include "foundation/safe_file_save.h"
#include "foundation/system_error_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace {

// Under the ".*" rule of matches this pattern matches every name, "." and ".." included, so
// ListEntries never reports "nothing matches" for it in a readable folder.
constexpr const char* kAllFiles = "*.*";

// getcwd fails with ERANGE while the buffer is too short, so the buffer doubles (256, 512, 1024,
// ...) until the path fits; any other failure gives "/".
std::string current_folder()
{
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    // getcwd wrote a terminated string into a larger buffer; cutting at the first zero drops the
    // unused tail.
    buffer.resize(buffer.find('\0'));
    return buffer;
}

// Puts exactly one separator between the parts: "/a" + "b" and "/a/" + "b" both give "/a/b".
std::string joined(const std::string& folder, const std::string& rest)
{
    return !folder.empty() && folder.back() == '/' ? folder + rest : folder + "/" + rest;
}

// The folder above a folder, by text; the root stays the root.
std::string parent_folder(std::string folder)
{
    // Trailing slashes go first, so "/a/b/" climbs to "/a" and not to "/a/b"; "/a" climbs to "/"
    // because its only slash is at 0.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return folder.substr(0, slash);
}

// The last element of a qualified file path, and the folder before it (the
// root for a file right below it).
std::string file_name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }
// The folder comes back without a final "/"; MakeFolderTree adds it back when it qualifies the
// path.
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// stat follows links, so a link to a folder counts as a folder here and MakeFolderTree does not
// try to create over it.
bool is_folder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Folds ASCII only; bytes of other characters are compared as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "*" any run of characters, "?" one character, letters in either case.
bool matches_exactly(std::string_view pattern, std::string_view name)
{
    // Greedy matching with one backtrack point: star is the last "*" seen and resume is how far
    // into the name it currently reaches. On a mismatch the star takes one more character and
    // matching restarts after it. Example: "a*c" against "abbc": "a" matches, "*" sets resume 1,
    // "c" fails on each "b" while resume advances, then "c" meets "c" and both ends are reached.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Whatever is left of the pattern may only be stars, each matching an empty run, so "ab*"
    // matches "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// As a file search matches: a pattern ending in ".*" also matches the names
// that have no extension, so "*.*" matches everything.
bool matches(std::string_view pattern, std::string_view name)
{
    // Example: "*.*" fails on "README" because the name has no dot, but its stem "*" matches, so
    // the name is taken.
    if (matches_exactly(pattern, name))
        return true;
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*"
        && matches_exactly(pattern.substr(0, pattern.size() - 2), name);
}

} // namespace

// Only a leading run of "../" steps climbs; a "../" further into the path stays as text. Example:
// current "/home/u" and path "..\x.txt" give "../x.txt", which climbs to "/home" and yields
// "/home/x.txt". An empty path yields current, with "/" added when current lacks it.
std::string qualify_file_path(std::string path, const std::string& current)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!path.empty() && path.front() == '/')
        return path;
    if (path.compare(0, 3, "../") == 0) {
        std::string folder = current;
        while (path.compare(0, 3, "../") == 0) {
            folder = parent_folder(folder);
            path.erase(0, 3);
        }
        return joined(folder, path);
    }
    return joined(current, path);
}

// The final "/" is added before the "//" test and before qualifying, so "sub" under "/w" becomes
// "/w/sub/".
std::string qualify_folder_path(std::string path, const std::string& current)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!path.empty() && path.back() != '/')
        path += '/';
    if (path.compare(0, 2, "//") == 0)
        return path;
    return qualify_file_path(std::move(path), current);
}

namespace {

// Both read the current folder anew on every call, so a later change of the process's folder
// affects later calls.
std::string qualified_file(const std::string& path) { return qualify_file_path(path, current_folder()); }
std::string qualified_folder(const std::string& path) { return qualify_folder_path(path, current_folder()); }

} // namespace

// Without a feedback function nothing is reported; all progress and every error pass through here.
void CDiskObject::Show(const std::string& text) const
{
    if (m_feedback)
        m_feedback(text);
}

// A nested call, such as MakeFolderTree inside CreateEmptyFile, clears the text again; it runs
// before anything in the outer call can have failed.
bool CDiskObject::Begin(const std::string& name)
{
    m_error.clear();
    return !name.empty() || InternalError();
}

// Returns false after recording, so that callers can end with "ok || InternalError()"; the
// SystemError overloads work the same way.
bool CDiskObject::InternalError()
{
    m_error = "CDiskObject internal error";
    Show(m_error);
    return false;
}

bool CDiskObject::SystemError(const std::string& message, const std::string& path)
{
    m_error = qv::with_path(message, path);
    Show(m_error);
    return false;
}

bool CDiskObject::SystemError(int code, const std::string& path)
{
    return SystemError(qv::system_message(code), path);
}

// The copier fills error itself, so its text, not errno, becomes the message; errorPath may name
// both ends ("source -> target").
bool CDiskObject::CopyOneFile(const std::string& source, const std::string& target, const std::string& errorPath)
{
    std::string error;
    return qv::copy_file_safely(source, target, error, true) || SystemError(error, errorPath);
}

// lstat judges a link itself, so a link is unlinked without looking at its target. Only regular
// files that is_read_only_mode marks are refused, with EACCES, before anything is removed.
bool CDiskObject::DeleteOneFile(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && qv::is_read_only_mode(st.st_mode))
        return SystemError(EACCES, path);
    if (::unlink(path.c_str()) != 0)
        return SystemError(errno, path);
    return true;
}

// Reads the whole folder, sorts the names bytewise, then filters them, so listings and tree walks
// come in a repeatable order. folder must be qualified, with a final "/", because paths are built
// as folder + name. An unreadable folder, or a pattern that matches no name, fails with a system
// error; a kind that selects nothing still succeeds and appends nothing.
bool CDiskObject::ListEntries(const std::string& pattern, const std::string& folder, std::vector<std::string>& out,
                              int mode, Entries kind)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return SystemError(errno, folder + pattern);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    // "." and ".." take part in the search as they did in a file search, so
    // "*.*" finds something even in an empty folder.
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return matches(pattern, n); }))
        return SystemError(ENOENT, folder + pattern);
    for (const std::string& name : names) {
        if (name == "." || name == ".." || !matches(pattern, name))
            continue;
        struct stat st {};
        const std::string path = folder + name;
        // If lstat fails, st stays zeroed, so the entry counts as neither a folder nor a link and
        // is listed as a file.
        const bool is_folder = ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        struct stat target {};
        // stat follows the link, so a dangling link or a link to a file counts as a file.
        const bool is_folder_link =
            S_ISLNK(st.st_mode) && ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
        bool wanted = false;
        switch (kind) {
        case Entries::Files: wanted = !is_folder && !is_folder_link; break;
        case Entries::Folders: wanted = is_folder || is_folder_link; break;
        case Entries::RealFolders: wanted = is_folder; break;
        case Entries::FolderLinks: wanted = is_folder_link; break;
        }
        if (!wanted)
            continue;
        // Any mode other than kListFullPaths gives the bare name.
        const std::string shown = mode == kListFullPaths ? folder + name : name;
        out.push_back(shown);
        Show(shown);
    }
    return true;
}

// Opening rather than only calling stat means a file without read permission counts as absent; a
// folder may open but fstat rejects it.
bool CDiskObject::IsFilePresent(const std::string& file)
{
    if (!Begin(file))
        return false;
    const int fd = ::open(qualified_file(file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool present = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return present;
}

bool CDiskObject::CreateEmptyFile(const std::string& file)
{
    if (!Begin(file))
        return false;
    const std::string path = qualified_file(file);
    // The folder tree comes first so that the open below cannot fail for a missing parent;
    // failures here do set an error text.
    if (!MakeFolderTree(folder_of(path)))
        return false;
    Show(file);
    struct stat st {};
    // stat follows links, so a link to a read-only file also makes this fail.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && qv::is_read_only_mode(st.st_mode))
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

bool CDiskObject::CopyFileToFolder(const std::string& file, const std::string& folder)
{
    if (!Begin(file))
        return false;
    const std::string source = qualified_file(file);
    const std::string target = qualified_folder(folder);
    if (!MakeFolderTree(target))
        return false;
    const std::string name = file_name_of(source);
    Show(name);
    // The source path serves as the error path, so a failed copy names the file being copied.
    return CopyOneFile(source, target + name, source);
}

bool CDiskObject::EraseFile(const std::string& file)
{
    if (!Begin(file))
        return false;
    return DeleteOneFile(qualified_file(file));
}

// Listing comes first, so an unreadable source fails before the target is created. A failed copy
// stops the loop, and the files copied before it remain.
bool CDiskObject::CopyFolderFiles(const std::string& sourceFolder, const std::string& targetFolder)
{
    m_error.clear();
    const std::string source = qualified_folder(sourceFolder);
    const std::string target = qualified_folder(targetFolder);
    std::vector<std::string> names;
    if (!ListEntries(kAllFiles, source, names, kListBareNames, Entries::Files) || !MakeFolderTree(target))
        return false;
    for (const std::string& name : names) {
        Show(name);
        if (!CopyOneFile(source + name, target + name, source + name + " -> " + target + name))
            return false;
    }
    return true;
}

// Each file is qualified on its own against the current folder; two entries with the same final
// name land on the same target, and the later one overwrites the earlier.
bool CDiskObject::CopyListedFiles(const std::vector<std::string>& files, const std::string& targetFolder)
{
    m_error.clear();
    if (files.empty())
        return InternalError();
    const std::string target = qualified_folder(targetFolder);
    if (!MakeFolderTree(target))
        return false;
    for (const std::string& file : files) {
        if (file.empty())
            continue;
        Show(file);
        const std::string source = qualified_file(file);
        const std::string copy = target + file_name_of(source);
        if (!CopyOneFile(source, copy, source + " -> " + copy))
            return false;
    }
    return true;
}

// Builds the path one component at a time from the root: "/a/b/" makes "/a", then "/a/b", and the
// empty piece after the final slash is skipped by j > i. An existing folder is passed over, and
// EEXIST from mkdir is accepted when a folder has appeared in the meantime; a file of that name
// fails with a system error.
bool CDiskObject::MakeFolderTree(const std::string& folder)
{
    if (!Begin(folder))
        return false;
    const std::string path = qualified_folder(folder);
    std::string partial;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        if (j > i) {
            partial += "/" + path.substr(i, j - i);
            Show(partial);
            if (!is_folder(partial) && ::mkdir(partial.c_str(), 0777) != 0
                && !(errno == EEXIST && is_folder(partial)))
                return SystemError(errno, partial);
        }
        i = j + 1;
    }
    return true;
}

// Qualifying an absolute folder path again leaves it unchanged, so CopyFolderFiles works on the
// same paths.
bool CDiskObject::CopyFolder(const std::string& sourceFolder, const std::string& targetFolder)
{
    m_error.clear();
    const std::string source = qualified_folder(sourceFolder);
    const std::string target = qualified_folder(targetFolder);
    Show(target);
    ::mkdir(target.c_str(), 0777); // an existing folder is fine; anything else fails below
    return CopyFolderFiles(source, target);
}

// Files include links to non-folders but not links to folders, which stay for EraseFolder to
// remove. A "*.*" listing cannot fail for lack of matches, only because the folder cannot be read.
bool CDiskObject::EmptyFolder(const std::string& folder)
{
    if (!Begin(folder))
        return false;
    const std::string path = qualified_folder(folder);
    std::vector<std::string> names;
    if (!ListEntries(kAllFiles, path, names, kListBareNames, Entries::Files))
        return false;
    for (const std::string& name : names) {
        Show(name);
        if (!DeleteOneFile(path + name))
            return false;
    }
    return true;
}

// The order matters: files, then folder links, then the folder, because rmdir removes only an
// empty folder. If the link listing fails, links stays empty and rmdir then reports why the folder
// cannot go.
bool CDiskObject::EraseFolder(const std::string& folder)
{
    if (!Begin(folder))
        return false;
    const std::string path = qualified_folder(folder);
    if (!EmptyFolder(path))
        return false;
    // A link to a folder goes with the folder; what it names stays untouched.
    std::vector<std::string> links;
    ListEntries(kAllFiles, path, links, kListBareNames, Entries::FolderLinks);
    for (const std::string& link : links) {
        Show(link);
        if (::unlink((path + link).c_str()) != 0)
            return SystemError(errno, path + link);
    }
    Show(path);
    if (::rmdir(path.c_str()) != 0)
        return SystemError(errno, path);
    return true;
}

// Each listed folder maps to the same relative place: with source "/s/" and target "/t/", folder
// "/s/a/b/" loses its first 3 characters and becomes "/t/a/b/". The source comes first because the
// list starts with it, and CopyFolderFiles creates each target folder together with its parents.
bool CDiskObject::CopyFolderTree(const std::string& sourceFolder, const std::string& targetFolder)
{
    m_error.clear();
    const std::string source = qualified_folder(sourceFolder);
    const std::string target = qualified_folder(targetFolder);
    std::vector<std::string> folders{source};
    if (!ListFolderTree(source, folders))
        return false;
    for (const std::string& folder : folders)
        if (!CopyFolderFiles(folder, target + folder.substr(source.size())))
            return false;
    return true;
}

// The tree is listed once, up front; the first failing apply stops the walk, and the folders done
// before it stay done. Example: below "/r/a/", "/r/a/x/", "/r/b/" runs on "/r/b/", "/r/a/x/",
// "/r/a/", then "/r/".
bool CDiskObject::ApplyToTree(const std::string& folder, bool (CDiskObject::*apply)(const std::string&))
{
    if (!Begin(folder))
        return false;
    const std::string path = qualified_folder(folder);
    std::vector<std::string> below;
    if (!ListFolderTree(path, below))
        return false;
    // Every folder is listed before its subfolders: backwards is deepest first.
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        if (!(this->*apply)(*it))
            return false;
    return (this->*apply)(path);
}

bool CDiskObject::EmptyFolderTree(const std::string& folder) { return ApplyToTree(folder, &CDiskObject::EmptyFolder); }

bool CDiskObject::EraseFolderTree(const std::string& folder) { return ApplyToTree(folder, &CDiskObject::EraseFolder); }

bool CDiskObject::ListFilesMatching(const std::string& pattern, const std::string& folder,
                                    std::vector<std::string>& out, int mode)
{
    m_error.clear();
    return ListEntries(pattern, qualified_folder(folder), out, mode, Entries::Files);
}

bool CDiskObject::ListFiles(const std::string& folder, std::vector<std::string>& out, int mode)
{
    return ListFilesMatching(kAllFiles, folder, out, mode);
}

// Here links to folders count as subfolders, unlike in the tree walk.
bool CDiskObject::ListSubfolders(const std::string& folder, std::vector<std::string>& out)
{
    m_error.clear();
    return ListEntries(kAllFiles, qualified_folder(folder), out, kListBareNames, Entries::Folders);
}

bool CDiskObject::ListFolderTree(const std::string& folder, std::vector<std::string>& out)
{
    m_error.clear();
    return ListFoldersBelow(qualified_folder(folder), out);
}

// Depth first in pre-order: each folder is appended, then its own subtree, before its next
// sibling. The first unreadable folder stops the whole walk and leaves what was appended so far.
bool CDiskObject::ListFoldersBelow(const std::string& folder, std::vector<std::string>& out)
{
    std::vector<std::string> names;
    // A link to a folder is not entered: the walk stays inside the tree.
    if (!ListEntries(kAllFiles, folder, names, kListBareNames, Entries::RealFolders))
        return false;
    for (const std::string& name : names) {
        const std::string below = folder + name + "/";
        out.push_back(below);
        if (!ListFoldersBelow(below, out))
            return false;
    }
    return true;
}

// The list starts with the root itself because ListFoldersBelow appends only folders below it. The
// result of each folder's listing is ignored, so a folder with no match, or one that cannot be
// read, is skipped.
bool CDiskObject::ListTreeFilesMatching(const std::string& pattern, const std::string& folder,
                                        std::vector<std::string>& out)
{
    m_error.clear();
    const std::string path = qualified_folder(folder);
    std::vector<std::string> folders{path};
    const bool listed = ListFoldersBelow(path, folders);
    for (const std::string& each : folders)
        ListEntries(pattern, each, out, kListFullPaths, Entries::Files);
    return listed;
}

bool CDiskObject::ListTreeFiles(const std::string& folder, std::vector<std::string>& out)
{
    return ListTreeFilesMatching(kAllFiles, folder, out);
}
