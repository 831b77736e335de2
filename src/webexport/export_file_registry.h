#pragma once
// The export file registry: one program-wide, ordered list of the files an
// export copies besides the page itself (the web runtime files, the page's
// background picture, the pictures of picture lists, the applet's files),
// each with the folder inside the export that receives it. The export empties
// it at its start, the page check and the export register files, and the
// export's last steps copy them all and write the export list (.efl) beside
// the page: the page's own name first, then each file's path inside the
// export.
//
// The element counter numbers the applet elements of one export; it lives
// and is reset with the registry. User-interface thread only.

#include <list>
#include <string>

class CJAVAgenerator {
public:
    // Empties the registry and sets the element counter to 0.
    static void ClearFiles();
    // Registers the file for the target folder (relative to the export
    // folder; empty for the export folder itself). Its index; the index of
    // the entry that already has the same file (the same path after both are
    // made absolute and normalised; its target folder stays); -1 when no file
    // or folder exists at the path.
    static int AddFile(const std::string& path, const std::string& targetFolder);
    // AddFile of the named file of the program folder (ProgramFolder()).
    static int AddProgramFile(const std::string& name, const std::string& targetFolder);
    // The entry's target folder joined with the file name of its path. An
    // index no registration gave is a programming error: a debug assertion
    // and an empty text.
    static std::string GetTargetPath(int index);
    // Number of registered files.
    static int GetFileCount();
    // The registered path of the entry (empty for an index outside the list).
    static std::string GetSourcePath(int index);

    // Copies every registered file to the folder joined with its target path,
    // creating the folders on the way. Checks every entry before copying
    // anything: two different files with the same target stop the copy with
    // a message naming both, and nothing is copied. A file that already is its
    // own target (the same file on disk) is not copied; a read-only target
    // loses its read-only bit and is overwritten. The first failed copy stops
    // all further copying (their folders are still created) and shows
    // language text 22073. True when every file is in place.
    static bool CopyFiles(const std::string& folder);
    // Appends every entry's target path to the list (which must hold the
    // page's file name first) and writes the list as the export list into the
    // export folder: the first entry's file name cut before its last "." (a
    // name without "." taken whole) with ".efl". An empty list is a
    // programming error ("Application bug: 54615461", false, nothing
    // written); a failed write shows language text 22074, ": " and the path
    // and gives false.
    static bool WriteFileList(const std::string& exportFolder, std::list<std::string>& list);
    // The export list's path for that export folder and start page name.
    static std::string FileListPath(const std::string& exportFolder, const std::string& startPage);

    // The element counter of the applet export.
    static int& ElementCounter();

    // The folder AddProgramFile looks in: the program's own folder unless one
    // was set (an empty text goes back to the program's folder).
    static std::string ProgramFolder();
    static void SetProgramFolder(const std::string& folder);
};

// Creates every missing folder of the folder part of a file path ("/" or "\"
// separated). True when the folder exists afterwards (a path without a folder
// part counts as done).
bool create_file_folder(const std::string& filePath);
