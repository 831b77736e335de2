#pragma once
// Path and date functions. Paths are Linux paths written with "/"; paths read
// from stored files may use "\" and are understood the same way (every "\" is
// taken as a separator). Every path these functions give back uses "/".

#include <string>
#include <string_view>

namespace qv {

// The path with every "\" turned into "/".
std::string to_stored_path(std::string_view path);

// The path made lexical: "\" taken as "/", "." elements and repeated
// separators dropped, ".." taken back against the element before it (at the
// root it stays at the root), no trailing "/" except for the root itself.
std::string lexically_normal_path(std::string_view path);

// True for a path that starts with "/" (or "\").
bool is_absolute_path(std::string_view path);

// A file (not a folder) is at the path, "\" separators accepted; false for
// an empty path.
bool is_existing_file(std::string_view path);

} // namespace qv

// Part selectors of GetPathPart.
enum : int {
    path_part_parent = 1,    // "/a/b.tar.gz" -> "/a"
    path_part_stem = 2,      //                -> "b.tar"
    path_part_extension = 4, //                -> ".gz"
    path_part_filename = 5,  //                -> "b.tar.gz"
};

// One part of a path; another selector raises a debug assertion and gives "".
void GetPathPart(std::string_view path, std::string& out, int part);
std::string GetPathPart(std::string_view path, int part);

// The folder of the running program, without a trailing "/"; false when it cannot be found.
bool GetModuleFolder(std::string& out);

// The path of target relative to base, both taken as folders ("." for the same
// folder, "./img" below it, "../img" outside it). True when the target lies in
// or below the base; out keeps the relative path either way, and is empty
// (false) when the two have no common root (one relative, one absolute).
bool MakeRelativePath(std::string_view base, std::string_view target, std::string& out);

// True when both paths, made absolute against the working folder and
// lexically normalised, are equal (case-sensitive).
bool IsSamePath(std::string_view a, std::string_view b);

// "Jan  5 2021" (the compiler's build date) -> "05. 01. 2021"; any text that
// does not read that way is returned unchanged.
std::string FormatBuildDate(std::string_view date);

// True when the path holds no "\", no "*" and no two "/" in a row.
bool IsCleanPath(std::string_view path);

// True when name is a plain file name (no "/", "\", ":" or "..") containing ".htm".
bool IsHtmFileName(std::string_view name);

// An empty or absolute folder stays as it is: the result then says whether it
// names an existing folder. A relative folder is joined to the base file's
// folder: true when that could be done (the folder need not exist).
bool MakeFolderAbsolute(std::string_view base_file, std::string& folder);

// An absolute folder becomes relative to the base file's folder (any number of
// levels up); true when the folder is relative afterwards, false (unchanged)
// when no relative path could be formed.
bool MakeFolderRelative(std::string_view base_file, std::string& folder);

// A relative file path is joined to the base file's folder ("." and ".."
// resolved, repeated separators kept); an absolute one is taken as it is.
// Returns IsCleanPath of the result, so a doubled separator is refused; false
// with out unchanged when the base has no folder.
bool MakeFileAbsolute(std::string& out, std::string_view base_file, std::string_view file);

// An absolute file path becomes relative to the base file's folder when the
// file lies in that folder, below it, or below its parent (one "../" step);
// otherwise, and for a relative path, it stays as it is.
void MakeFileRelative(std::string_view base_file, std::string& file);
