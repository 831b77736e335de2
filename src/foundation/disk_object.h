#pragma once
// Files and folders as one tool: test, create, copy and delete files, create
// folder trees, empty and remove folders, copy folder trees, and list files
// and subfolders one level or the whole tree.
//
// Every operation returns success or failure and keeps an error text: the
// system's message, a blank and the path(s) concerned, or
// "CDiskObject internal error" for an empty name where one is needed. An
// optional feedback function receives the file or folder being worked on and
// every error text, so that a dialog can show progress.
//
// Paths may use "\" or "/"; relative paths are made absolute against the
// current folder by text alone (the process's current folder is never
// changed, so other threads are not disturbed). A qualified folder path ends
// in "/". Listings are sorted by name; file patterns use "*" and "?" and match
// letters in either case, and a pattern ending in ".*" also matches names
// without an extension ("*.*" matches every name). A symbolic link is listed
// and deleted as a file, never entered as a folder, so a tree walk stays inside
// its tree. Files without any write permission bit count as read-only: they
// are neither deleted nor overwritten. Copies go through the safe writer.
// Operations over several files stop at the first failure and keep what was done.

#include <functional>
#include <string>
#include <vector>

// What ListFilesMatching and ListFiles append.
enum : int {
    kListBareNames = 0,
    kListFullPaths = 1,
};

class CDiskObject {
public:
    using Feedback = std::function<void(const std::string&)>;

    CDiskObject() = default;
    explicit CDiskObject(Feedback feedback) : m_feedback(std::move(feedback)) {}

    // True when the file can be opened for reading; sets no error text when it cannot.
    bool IsFilePresent(const std::string& file);
    // Creates the file's folder tree, then the file, empty (an existing file is
    // cut to nothing). A failure of the creation itself leaves no error text.
    bool CreateEmptyFile(const std::string& file);
    // Copies the file into the folder (created first) under its own name, overwriting.
    bool CopyFileToFolder(const std::string& file, const std::string& folder);
    bool EraseFile(const std::string& file);
    // Copies the source folder's files (not its subfolders) into the target
    // folder, which is created first; overwrites.
    bool CopyFolderFiles(const std::string& sourceFolder, const std::string& targetFolder);
    // Copies each non-empty listed file into the target folder under its own name.
    bool CopyListedFiles(const std::vector<std::string>& files, const std::string& targetFolder);
    // Creates the folder and every missing folder above it.
    bool MakeFolderTree(const std::string& folder);
    // Creates the target folder (one level) and copies the source folder's files into it.
    bool CopyFolder(const std::string& sourceFolder, const std::string& targetFolder);
    // Deletes the folder's files (not its subfolders).
    bool EmptyFolder(const std::string& folder);
    // Empties the folder and removes it (fails while it has subfolders).
    bool EraseFolder(const std::string& folder);
    // Copies the files of the source folder and of every folder below it to
    // the same relative places under the target folder.
    bool CopyFolderTree(const std::string& sourceFolder, const std::string& targetFolder);
    // Empties every folder below the folder, deepest first, then the folder; folders stay.
    bool EmptyFolderTree(const std::string& folder);
    // Empties and removes every folder below the folder, deepest first, then the folder.
    bool EraseFolderTree(const std::string& folder);

    // Appends the folder's files matching the pattern, as bare names or full
    // paths (mode). False with a system error when the folder cannot be read or
    // nothing in it matches.
    bool ListFilesMatching(const std::string& pattern, const std::string& folder, std::vector<std::string>& out,
                           int mode);
    bool ListFiles(const std::string& folder, std::vector<std::string>& out, int mode);
    // Appends the bare names of the folder's subfolders (one level).
    bool ListSubfolders(const std::string& folder, std::vector<std::string>& out);
    // Appends every folder below the folder as a qualified folder path, each
    // before its own subfolders.
    bool ListFolderTree(const std::string& folder, std::vector<std::string>& out);
    // Appends, as full paths, the files matching the pattern in the folder and
    // in every folder below it. The result is that of listing the folders; a
    // folder where nothing matches adds nothing but leaves its error text.
    bool ListTreeFilesMatching(const std::string& pattern, const std::string& folder,
                               std::vector<std::string>& out);
    bool ListTreeFiles(const std::string& folder, std::vector<std::string>& out);

    std::string GetLastErrorText() const { return m_error; }

private:
    // Empties the error text; an empty name is the internal error.
    bool Begin(const std::string& name);
    bool InternalError();
    bool SystemError(int code, const std::string& path);
    bool SystemError(const std::string& message, const std::string& path);
    void Show(const std::string& text) const;
    bool CopyOneFile(const std::string& source, const std::string& target, const std::string& errorPath);
    bool DeleteOneFile(const std::string& path);
    // Which entries a listing takes. A link to a folder counts as a folder,
    // but a tree walk never enters it.
    enum class Entries {
        Files,       // everything that is no folder or link to one
        Folders,     // folders and links to folders
        RealFolders, // folders, without links (what a tree walk enters)
        FolderLinks, // links to folders only
    };
    // The entries of a qualified folder matching the pattern (folders by bare name).
    bool ListEntries(const std::string& pattern, const std::string& folder, std::vector<std::string>& out,
                     int mode, Entries kind);
    bool ListFoldersBelow(const std::string& folder, std::vector<std::string>& out);
    // Applies the operation to every folder below the folder, deepest first, then to the folder.
    bool ApplyToTree(const std::string& folder, bool (CDiskObject::*apply)(const std::string&));

    std::string m_error;
    Feedback m_feedback;
};

// The path made absolute against current (a folder, with or without a final
// "/"): "\" becomes "/"; an absolute path stays; leading "../" steps climb
// from current; any other relative path is put after current.
std::string qualify_file_path(std::string path, const std::string& current);
// The same for a folder, which also gets a final "/" (a path beginning with
// two separators only gets that).
std::string qualify_folder_path(std::string path, const std::string& current);
