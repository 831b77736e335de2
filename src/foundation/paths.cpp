/*
 * Path handling on "/"-separated text, plus a few helpers for file names and the build date. Every
 * public path function first turns "\" into "/" with to_stored_path. The folder and file
 * conversions split paths into elements with split_elements and normal_elements, then compare or
 * join them through the shared steps folder_of and relative_path. append_resolving_dots keeps
 * empty elements, so that IsCleanPath can still refuse doubled separators afterwards. Only
 * is_existing_file, GetModuleFolder, IsSamePath and MakeFolderAbsolute consult the file system.
 */
#include "foundation/paths.h"

#include "foundation/debug_assert.h"

#include <boost/filesystem.hpp>

#include <charconv>
#include <cstdio>
#include <vector>

namespace fs = boost::filesystem;

namespace {

// Empty elements are skipped, so leading, trailing and doubled "/" vanish: "/a//b/" gives "a" and
// "b".
std::vector<std::string_view> split_elements(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string_view::npos)
            j = path.size();
        if (j > i)
            parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

// Elements of a lexically normal path (see qv::lexically_normal_path).
std::vector<std::string> normal_elements(std::string_view stored, bool absolute)
{
    std::vector<std::string> out;
    for (std::string_view e : split_elements(stored)) {
        if (e == ".")
            continue;
        // ".." cancels the element before it unless that one is itself "..". With nothing to
        // cancel, a relative path keeps it and an absolute one drops it: "a/../../b" gives "..",
        // "b", while "/../b" gives "b".
        if (e == "..") {
            if (!out.empty() && out.back() != "..")
                out.pop_back();
            else if (!absolute)
                out.emplace_back(e);
            continue; // ".." at the root stays at the root
        }
        out.emplace_back(e);
    }
    return out;
}

std::string join_elements(const std::vector<std::string>& parts, std::size_t from, bool absolute)
{
    std::string out;
    if (absolute)
        out.push_back('/');
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (i > from)
            out += '/';
        out += parts[i];
    }
    // An empty relative result becomes "."; an absolute one already holds "/".
    if (out.empty())
        out.push_back('.');
    return out;
}

// The folder of a file path: the path without its last element; empty when
// there is none (a bare name, or the root alone).
std::string folder_of(std::string_view file)
{
    // "/a/b.htm" gives "/a", "/b.htm" gives "/", "b.htm" gives "", and "../f" gives "..".
    const std::string stored = qv::to_stored_path(file);
    const bool absolute = qv::is_absolute_path(stored);
    std::vector<std::string> parts = normal_elements(stored, absolute);
    // A path that normalises to nothing, or that ends in "..", has no file element to remove.
    if (parts.empty() || parts.back() == "..")
        return {};
    parts.pop_back();
    if (parts.empty() && !absolute)
        return {};
    return join_elements(parts, 0, absolute);
}

// Relative path from folder base to target: "." for the same folder, "./x"
// below it, "../x" outside it. False when none can be formed (one path
// relative and the other absolute, or a base climbing above a relative start).
bool relative_path(std::string_view base, std::string_view target, std::string& out)
{
    const std::string b = qv::to_stored_path(base);
    const std::string t = qv::to_stored_path(target);
    const bool absolute = qv::is_absolute_path(b);
    if (absolute != qv::is_absolute_path(t))
        return false;
    const std::vector<std::string> be = normal_elements(b, absolute);
    const std::vector<std::string> te = normal_elements(t, absolute);
    // With base "/a/b" and target "/a/c/d", common is 1, "b" becomes "..", and "/c/d" is appended
    // to give "../c/d"; target "/a/b/x" gives "./x".
    std::size_t common = 0;
    while (common < be.size() && common < te.size() && be[common] == te[common])
        ++common;
    std::string rel;
    for (std::size_t i = common; i < be.size(); ++i) {
        if (be[i] == "..")
            return false; // the name of the folder climbed out of is unknown
        rel += rel.empty() ? ".." : "/..";
    }
    if (rel.empty())
        rel.push_back('.');
    for (std::size_t i = common; i < te.size(); ++i)
        rel += "/" + te[i];
    out = std::move(rel);
    return true;
}

// folder + "/" + relative with "." and ".." elements resolved, as appending
// to a path does; repeated separators are kept, so that the result can still
// be judged by IsCleanPath. ".." at the root stays at the root.
std::string append_resolving_dots(const std::string& folder, std::string_view relative)
{
    // take splits on every "/" and keeps empty pieces, including the one after a final "/", which
    // is how doubled and trailing separators reach the result.
    std::vector<std::string_view> parts;
    auto take = [&](std::string_view text) {
        if (text.empty())
            return;
        std::size_t i = 0;
        while (i <= text.size()) {
            std::size_t j = text.find('/', i);
            if (j == std::string_view::npos)
                j = text.size();
            const std::string_view e = text.substr(i, j - i);
            // A ".." with nothing before it is dropped, in a relative folder as well as an
            // absolute one; parts never holds "..", since it is never pushed.
            if (e == "..") {
                if (!parts.empty() && parts.back() != "..")
                    parts.pop_back();
            } else if (e != ".") {
                parts.push_back(e);
            }
            i = j + 1;
        }
    };
    const bool absolute = qv::is_absolute_path(folder);
    // The leading "/" is stripped before splitting so that it does not yield an empty first
    // element; it is put back when out starts.
    take(std::string_view(folder).substr(absolute ? 1 : 0));
    take(relative);
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '/';
        out += parts[i];
    }
    return out;
}

bool starts_with_parent(std::string_view rel)
{
    // Only ".." alone or a path starting with "../" counts; "..x" does not.
    return rel == ".." || rel.substr(0, 3) == "../";
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim_blanks(std::string_view s)
{
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// from_chars stops at the first non-digit and leaves value at 0 when s starts with none, so "5,"
// gives 5 and "x" gives 0.
int leading_number(std::string_view s)
{
    int value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

} // namespace

namespace qv {

std::string to_stored_path(std::string_view path)
{
    std::string out(path);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string lexically_normal_path(std::string_view path)
{
    const std::string stored = to_stored_path(path);
    const bool absolute = is_absolute_path(stored);
    return join_elements(normal_elements(stored, absolute), 0, absolute);
}

bool is_absolute_path(std::string_view path)
{
    // Only the first character decides, so a path led by "\" counts without being converted.
    return !path.empty() && (path.front() == '/' || path.front() == '\\');
}

bool is_existing_file(std::string_view path)
{
    // The error_code overload reports failure in error instead of throwing, so a missing or
    // unreadable path gives false.
    boost::system::error_code error;
    return !path.empty() && boost::filesystem::is_regular_file(boost::filesystem::path(to_stored_path(path)), error);
}

} // namespace qv

void GetPathPart(std::string_view path, std::string& out, int part)
{
    out.clear();
    // The parts come from boost::filesystem's lexical split of the converted path; nothing is
    // looked up on disk.
    const fs::path p(qv::to_stored_path(path));
    switch (part) {
    case path_part_parent:
        out = p.parent_path().string();
        break;
    case path_part_stem:
        out = p.stem().string();
        break;
    case path_part_extension:
        out = p.extension().string();
        break;
    case path_part_filename:
        out = p.filename().string();
        break;
    default:
        QV_ASSERT(!"GetPathPart: unknown part selector");
        break;
    }
}

std::string GetPathPart(std::string_view path, int part)
{
    std::string out;
    GetPathPart(path, out, part);
    return out;
}

bool GetModuleFolder(std::string& out)
{
    boost::system::error_code ec;
    // /proc/self/exe is Linux's link to the running executable; the folder is the parent of its
    // target.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return false;
    out = exe.parent_path().string();
    return true;
}

bool MakeRelativePath(std::string_view base, std::string_view target, std::string& out)
{
    out.clear();
    if (!relative_path(base, target, out))
        return false;
    // When relative_path fails, out stays empty because it was cleared; for a "../" result, out
    // keeps the path while false is returned.
    return !starts_with_parent(out);
}

bool IsSamePath(std::string_view a, std::string_view b)
{
    boost::system::error_code ec;
    // Paths are compared as text after being resolved against the working folder; symbolic links
    // are not followed, so two names of one file can compare unequal.
    const std::string cwd = fs::current_path(ec).string();
    auto absolute = [&](std::string_view p) {
        std::string s = qv::to_stored_path(p);
        if (!qv::is_absolute_path(s))
            s = cwd + "/" + s;
        return qv::lexically_normal_path(s);
    };
    return absolute(a) == absolute(b);
}

std::string FormatBuildDate(std::string_view date)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // For "Jan  5 2021" the trimmed text has its first blank at 3, giving month "Jan" = 1; the
    // rest, "5 2021", splits into day 5 and year 2021, printed as "05. 01. 2021". Every refusal
    // returns the untrimmed input.
    const std::string_view text = trim_blanks(date);
    std::size_t blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos)
        return std::string(date);
    const std::string_view month = text.substr(0, blank);
    int month_no = 0;
    for (int i = 0; i < 12; ++i)
        if (month == months[i])
            month_no = i + 1;
    std::string_view rest = trim_blanks(text.substr(blank));
    blank = rest.find_first_of(" \t");
    if (month_no == 0 || blank == std::string_view::npos)
        return std::string(date);
    const int day = leading_number(rest.substr(0, blank));
    const int year = leading_number(trim_blanks(rest.substr(blank)));
    // A day or year with no leading digits reads as 0 and is refused.
    if (day == 0 || year == 0)
        return std::string(date);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d. %02d. %d", day, month_no, year);
    return buf;
}

bool IsCleanPath(std::string_view path)
{
    return path.find_first_of("\\*") == std::string_view::npos
        && path.find("//") == std::string_view::npos;
}

// The four-character view includes the NUL, so a name with an embedded NUL is refused too.
bool IsHtmFileName(std::string_view name)
{
    // The start page name comes from page files: anything that could name
    // another folder (a separator, a drive, "..") is refused.
    if (name.empty() || name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos
        || name.find("..") != std::string_view::npos)
        return false;
    // ".htm" may stand anywhere in the name, so "x.html" and "a.htm.bak" both pass.
    return name.find(".htm") != std::string_view::npos;
}

bool MakeFolderAbsolute(std::string_view base_file, std::string& folder)
{
    // An empty folder gives false and is left as it is.
    if (folder.empty())
        return false;
    const std::string stored = qv::to_stored_path(folder);
    if (qv::is_absolute_path(stored)) {
        folder = stored;
        boost::system::error_code ec;
        // folder is rewritten in "/" form even when false is returned for a path that is no
        // existing folder.
        return fs::is_directory(stored, ec);
    }
    const std::string base_folder = folder_of(base_file);
    if (base_folder.empty())
        return false;
    // No existence check here: with base "/a/b/p.htm", folder "../img" becomes "/a/img".
    folder = qv::lexically_normal_path(base_folder + "/" + stored);
    return true;
}

bool MakeFolderRelative(std::string_view base_file, std::string& folder)
{
    const std::string stored = qv::to_stored_path(folder);
    if (!qv::is_absolute_path(stored)) {
        folder = stored;
        return true;
    }
    const std::string base_folder = folder_of(base_file);
    std::string rel;
    // Both failure cases return before folder is touched. relative_path may climb any number of
    // "../" steps here.
    if (base_folder.empty() || !relative_path(base_folder, stored, rel))
        return false;
    folder = std::move(rel);
    return true;
}

bool MakeFileAbsolute(std::string& out, std::string_view base_file, std::string_view file)
{
    const std::string stored = qv::to_stored_path(file);
    if (qv::is_absolute_path(stored)) {
        // out is set before the check, so it holds the path even when false is returned.
        out = stored;
        return IsCleanPath(out);
    }
    const std::string base_folder = folder_of(base_file);
    // A base without a folder returns false before out is written.
    if (base_folder.empty())
        return false;
    // With base "/a/b/p.htm" and file "../c//x.png", out becomes "/a/c//x.png", and IsCleanPath
    // refuses it for the doubled "/".
    out = append_resolving_dots(base_folder, stored);
    return IsCleanPath(out);
}

void MakeFileRelative(std::string_view base_file, std::string& file)
{
    const std::string stored = qv::to_stored_path(file);
    if (!qv::is_absolute_path(stored)) {
        file = stored;
        return;
    }
    const std::string base_folder = folder_of(base_file);
    std::string rel;
    if (base_folder.empty() || !relative_path(base_folder, stored, rel))
        return;
    // Inside the folder, or one level up and down again from there.
    const bool one_up = rel.substr(0, 3) == "../" && rel.size() > 3 && rel.substr(3, 3) != "../"
        && rel.substr(3) != "..";
    // With base "/a/b/p.htm", "/a/b/img/x.png" becomes "./img/x.png" and "/a/c/x.png" becomes
    // "../c/x.png", but "/x.png" gives "../../x.png" and stays absolute.
    if (!starts_with_parent(rel) || one_up)
        file = std::move(rel);
}
