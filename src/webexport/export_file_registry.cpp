/*
 * Keeps the export's file list and copies it. AddFile and AddProgramFile register each source path
 * once, with a target folder. GetTargetPath derives each file's path inside the export from that
 * folder and the source's file name. CopyFiles and WriteFileList later walk the list by index, in
 * registration order. All of this lives in one function-local static registry, together with the
 * element counter and an optional chosen program folder, so ClearFiles must run before a new
 * export registers files. CopyFiles first refuses any two distinct sources that would land on one
 * target, then copies each file; WriteFileList appends every target path to the caller's list and
 * writes it.
 */
#include "webexport/export_file_registry.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/paths.h"
#include "foundation/safe_file_save.h"
#include "foundation/user_messages.h"
#include "webexport/webexport_texts.h"

#include "arkhive/expstrings.h"

#include <boost/filesystem.hpp>

#include <utility>
#include <vector>

#include <unistd.h>

namespace fs = boost::filesystem;

namespace {

// "The export files could not be copied."
constexpr int kCopyFailedText = 22073;
// "The export list cannot be written"
constexpr int kListFailedText = 22074;

// One registered file: the path it is copied from, and the folder, relative to the export folder,
// that receives it.
struct PathItem {
    std::string sourcePath;
    std::string targetFolder;
};

// files keeps registration order, so the index AddFile returns stays valid until ClearFiles; an
// empty programFolder means no folder was chosen.
struct Registry {
    std::vector<PathItem> files;
    int elementCounter = 0;
    std::string programFolder;
};

Registry& registry()
{
    // Made on first use and shared by every CJAVAgenerator call.
    static Registry instance;
    return instance;
}

// Adds "/" only when the folder is not empty and does not already end in a separator: ("img",
// "a.png") and ("img/", "a.png") both give "img/a.png", and ("", "a.png") gives "a.png".
std::string join_path(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/' || folder.back() == '\\')
        return folder + name;
    return folder + "/" + name;
}

bool exists(const std::string& path)
{
    boost::system::error_code error;
    // The error code keeps fs::exists from throwing; an empty path or any error counts as missing.
    return !path.empty() && fs::exists(fs::path(qv::to_stored_path(path)), error);
}

// Whether both paths name the same file on disk (false when either is missing).
bool same_file(const std::string& a, const std::string& b)
{
    boost::system::error_code error;
    const bool same = fs::equivalent(fs::path(qv::to_stored_path(a)), fs::path(qv::to_stored_path(b)), error);
    // fs::equivalent reports a missing file through error, so the error check is what turns that
    // case into false.
    return !error && same;
}

// Gives a read-only file its owner's write permission back.
void clear_read_only(const std::string& path)
{
    boost::system::error_code error;
    // Uses the non-throwing status; a missing path or a folder is left alone.
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status))
        return;
    if (qv::is_read_only_mode(static_cast<unsigned>(status.permissions())))
        fs::permissions(path, fs::perms::owner_write | fs::perms::add_perms, error);
}

// Two different files that would land on the same target: the first such pair.
bool find_target_clash(const std::string& folder, std::string& first, std::string& second)
{
    const std::vector<PathItem>& files = registry().files;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Targets are normalised so that "a/./b.png" and "a/b.png" compare equal; the comparison
        // itself is plain string equality.
        const std::string a = qv::lexically_normal_path(join_path(folder, CJAVAgenerator::GetTargetPath(static_cast<int>(i))));
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            const std::string b =
                qv::lexically_normal_path(join_path(folder, CJAVAgenerator::GetTargetPath(static_cast<int>(j))));
            // Equal targets are only a clash when the sources are different files on disk; two
            // paths to one file give the same content and may share a target.
            if (a != b || same_file(files[i].sourcePath, files[j].sourcePath))
                continue;
            first = files[i].sourcePath;
            second = files[j].sourcePath;
            return true;
        }
    }
    return false;
}

} // namespace

void CJAVAgenerator::ClearFiles()
{
    // Also resets the element counter, keeping it tied to one export; the chosen program folder is
    // kept.
    registry().files.clear();
    registry().elementCounter = 0;
}

int CJAVAgenerator::AddFile(const std::string& path, const std::string& targetFolder)
{
    // A missing or empty path is not registered, and the caller gets -1.
    if (!exists(path))
        return -1;
    std::vector<PathItem>& files = registry().files;
    // A path already registered returns its old index and keeps its first target folder; the
    // targetFolder passed now is ignored.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (IsSamePath(files[i].sourcePath, path))
            return static_cast<int>(i);
    }
    files.push_back({path, targetFolder});
    return static_cast<int>(files.size()) - 1;
}

int CJAVAgenerator::AddProgramFile(const std::string& name, const std::string& targetFolder)
{
    // The name is resolved against ProgramFolder: the chosen folder if one is set, else the
    // module's folder.
    return AddFile(join_path(ProgramFolder(), name), targetFolder);
}

std::string CJAVAgenerator::GetTargetPath(int index)
{
    const std::vector<PathItem>& files = registry().files;
    // An index out of range asserts and gives an empty path; GetSourcePath returns empty without
    // asserting.
    if (!QV_ASSERT(index >= 0 && static_cast<std::size_t>(index) < files.size()))
        return {};
    const PathItem& item = files[static_cast<std::size_t>(index)];
    // For example, target folder "images" and source "/home/p/bg.png" give "images/bg.png".
    return join_path(item.targetFolder, GetPathPart(item.sourcePath, path_part_filename));
}

int CJAVAgenerator::GetFileCount()
{
    return static_cast<int>(registry().files.size());
}

std::string CJAVAgenerator::GetSourcePath(int index)
{
    const std::vector<PathItem>& files = registry().files;
    if (index < 0 || static_cast<std::size_t>(index) >= files.size())
        return {};
    return files[static_cast<std::size_t>(index)].sourcePath;
}

bool CJAVAgenerator::CopyFiles(const std::string& folder)
{
    std::string first;
    std::string second;
    // This runs before anything is copied, so a clash leaves the export folder untouched.
    if (find_target_clash(folder, first, second)) {
        qv::message_box(format_text(qv::webexport_text("same_target"), {first, second}), qv::MessageButtons::Ok,
                        qv::MessageIcon::Error);
        return false;
    }
    // After a failure the copying stops, but the folders of the rest are made.
    std::string failure;
    const int count = GetFileCount();
    for (int i = 0; i < count; ++i) {
        const std::string target = join_path(folder, GetTargetPath(i));
        const std::string source = GetSourcePath(i);
        create_file_folder(target);
        // A target that is the source file itself needs no copy.
        if (!failure.empty() || same_file(source, target))
            continue;
        if (exists(target))
            clear_read_only(target);
        const std::string from = qv::to_stored_path(source);
        std::string error;
        if (!qv::copy_file_safely(from, target, error)) {
            // The file the system refused, and its reason: the source when it
            // cannot be read, else the target.
            const std::string refused = ::access(from.c_str(), R_OK) != 0 ? source : target;
            // Only the first failure is kept; no later file is attempted.
            failure = lang_text(kCopyFailedText) + "\n\n" + refused + "\n" + error;
        }
    }
    if (!failure.empty())
        qv::message_box(failure, qv::MessageButtons::Ok, qv::MessageIcon::Error);
    return failure.empty();
}

std::string CJAVAgenerator::FileListPath(const std::string& exportFolder, const std::string& startPage)
{
    // The list file takes the start page's file name without its last extension. For example,
    // start page "pages/main.htm" in export "/out" gives "/out/main.efl", and "a.b.htm" gives
    // "a.b.efl".
    std::string name = GetPathPart(startPage, path_part_filename);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return join_path(exportFolder, name + ".efl");
}

bool CJAVAgenerator::WriteFileList(const std::string& exportFolder, std::list<std::string>& list)
{
    // The caller's list must already hold the start page as its first entry, because that entry
    // names the file; an empty list is refused with an error message.
    if (list.empty()) {
        qv::message_box("Application bug: 54615461", qv::MessageButtons::Ok, qv::MessageIcon::Error);
        return false;
    }
    const int count = GetFileCount();
    // Target paths are appended after the caller's entries, in registry order, so the caller's
    // list has grown even if writing fails.
    for (int i = 0; i < count; ++i)
        list.push_back(GetTargetPath(i));
    const std::string path = FileListPath(exportFolder, list.front());
    create_file_folder(path);
    if (expstrings::ToFile(path.c_str(), list))
        return true;
    qv::message_box(lang_text(kListFailedText) + ": " + path, qv::MessageButtons::Ok, qv::MessageIcon::Error);
    return false;
}

int& CJAVAgenerator::ElementCounter()
{
    // Returned by reference so callers can number elements by incrementing it in place; ClearFiles
    // sets it back to 0.
    return registry().elementCounter;
}

std::string CJAVAgenerator::ProgramFolder()
{
    // A chosen folder wins; otherwise the module's folder is looked up on every call, not cached.
    if (!registry().programFolder.empty())
        return registry().programFolder;
    std::string folder;
    GetModuleFolder(folder);
    return folder;
}

void CJAVAgenerator::SetProgramFolder(const std::string& folder)
{
    registry().programFolder = folder;
}

std::string CJAVAgenerator::ChosenProgramFolder()
{
    // Unlike ProgramFolder, this is empty when no folder was chosen.
    return registry().programFolder;
}

bool create_file_folder(const std::string& filePath)
{
    const std::string path = qv::to_stored_path(filePath);
    const std::size_t slash = path.rfind('/');
    // A path with no slash, or with only a leading one ("/a.txt"), has no folder to make and
    // counts as success.
    if (slash == std::string::npos || slash == 0)
        return true;
    boost::system::error_code error;
    const fs::path folder(path.substr(0, slash));
    fs::create_directories(folder, error);
    // Success means the folder exists afterwards, so a folder that was already there counts, and a
    // create error is not reported on its own.
    return fs::is_directory(folder, error);
}
