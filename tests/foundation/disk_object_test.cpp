// The disk object on a small temporary tree: qualifying paths, copying,
// emptying and removing, listing one level and recursively, and the error texts.
#include "foundation/disk_object.h"

#include "arkhive/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The system's message for an errno value. CDiskObject's error texts begin with it, so the
// expectations below match whatever wording the platform uses.
std::string text_of(int code) { return std::system_category().message(code); }

// Prints a mode in octal, so a failed comparison shows 750 rather than its decimal value.
std::string octal(mode_t mode)
{
    std::ostringstream text;
    text << std::oct << mode;
    return text.str();
}

// The cases show that backslashes become slashes and that leading ".." steps climb the current
// folder but never above "/". "." and inner ".." are kept as written. An empty path gives the
// current folder itself. The folder form always ends in exactly one slash.
TEST(QualifyPath, FilesAgainstTheCurrentFolder)
{
    struct Case {
        const char* current;
        const char* path;
        const char* file;
        const char* folder;
    };
    const Case cases[] = {
        {"/work/app", "../data/a.txt", "/work/data/a.txt", "/work/data/a.txt/"},
        {"/work/app", "\\x\\b.txt", "/x/b.txt", "/x/b.txt/"},
        {"/work/app", "c.txt", "/work/app/c.txt", "/work/app/c.txt/"},
        {"/work/app/", "sub\\d.txt", "/work/app/sub/d.txt", "/work/app/sub/d.txt/"},
        {"/work/app", "../../../../z", "/z", "/z/"},
        {"/work/app", "./e", "/work/app/./e", "/work/app/./e/"},
        {"/work/app", "a/../b", "/work/app/a/../b", "/work/app/a/../b/"},
        {"/work/app", "", "/work/app/", "/work/app/"},
        {"/work/app", "/a/b/", "/a/b/", "/a/b/"},
        {"/work/app", "\\\\server\\share", "//server/share", "//server/share/"},
        {"/", "x", "/x", "/x/"},
        {"/", "../x", "/x", "/x/"},
    };
    // Each path is qualified both as a file and as a folder. The two differ only in the trailing
    // slash.
    for (const Case& c : cases) {
        EXPECT_EQ(qualify_file_path(c.path, c.current), c.file) << c.current << " + " << c.path;
        EXPECT_EQ(qualify_folder_path(c.path, c.current), c.folder) << c.current << " + " << c.path;
    }
}

// root/  a.txt  b.dat  .hidden  A/(a1.txt  A1/(deep.txt))  B/(b1.txt)
class DiskObject : public ::testing::Test {
protected:
    // m_root ends in "/", so m_root + "A" names the subfolder A.
    void SetUp() override
    {
        m_root = m_dir.mkdir("root") + "/";
        m_dir.write("root/a.txt", "alpha");
        m_dir.write("root/b.dat", "beta");
        m_dir.write("root/.hidden", "h");
        m_dir.write("root/A/a1.txt", "a1");
        m_dir.write("root/A/A1/deep.txt", "deep");
        m_dir.write("root/B/b1.txt", "b1");
    }
    // Every path below the folder, sorted, "/" after folders.
    std::vector<std::string> tree(const std::string& relative)
    {
        std::vector<std::string> out;
        // m_dir / relative yields a string, so base.size() below gives the length of the prefix to
        // cut.
        const std::string base = m_dir / relative;
        std::function<void(const std::string&)> walk = [&](const std::string& folder) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const std::string p = entry.path().string();
                // symlink_status does not follow links, so a link to a folder counts as a plain
                // entry here and is never walked.
                const bool sub = std::filesystem::is_directory(std::filesystem::symlink_status(p));
                // Drops the base and its separating slash, leaving a path relative to the folder
                // asked for.
                out.push_back(p.substr(base.size() + 1) + (sub ? "/" : ""));
                if (sub)
                    walk(p);
            }
        };
        // A missing folder lists as empty, so tests can show that a folder was erased or never
        // made.
        if (std::filesystem::exists(base))
            walk(base);
        // Sorted because directory_iterator gives entries in no set order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // A disk object whose shown texts are kept in m_shown. The tests show error texts, made
    // folders and erased folders reaching it.
    CDiskObject recording() { return CDiskObject([this](const std::string& t) { m_shown.push_back(t); }); }

    temp_folder m_dir;
    std::string m_root;
    std::vector<std::string> m_shown;
};

TEST_F(DiskObject, AnEmptyNameIsAnInternalErrorAndChangesNothing)
{
    CDiskObject disk = recording();
    const std::vector<std::string> before = tree("root");
    // One call for each operation that takes a name, each given an empty one. An empty list of
    // files for CopyListedFiles counts too.
    const std::vector<std::function<bool()>> calls = {
        [&] { return disk.IsFilePresent(""); },
        [&] { return disk.CreateEmptyFile(""); },
        [&] { return disk.CopyFileToFolder("", m_root + "B"); },
        [&] { return disk.EraseFile(""); },
        [&] { return disk.CopyListedFiles({}, m_root + "B"); },
        [&] { return disk.MakeFolderTree(""); },
        [&] { return disk.EmptyFolder(""); },
        [&] { return disk.EraseFolder(""); },
        [&] { return disk.EmptyFolderTree(""); },
        [&] { return disk.EraseFolderTree(""); },
    };
    // Each call must fail, leave the internal error as its text and pass that text to the callback
    // exactly once.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        m_shown.clear();
        EXPECT_FALSE(calls[i]()) << "call " << i;
        EXPECT_EQ(disk.GetLastErrorText(), "CDiskObject internal error") << "call " << i;
        EXPECT_EQ(m_shown, std::vector<std::string>{"CDiskObject internal error"}) << "call " << i;
    }
    // Nothing was created or removed by any of the failed calls.
    EXPECT_EQ(tree("root"), before);
}

TEST_F(DiskObject, ListsOneLevel)
{
    CDiskObject disk;
    // The vector starts non-empty to show that listing appends rather than replaces.
    std::vector<std::string> out{"kept"};
    // ListFiles lists files only, not subfolders, sorted, with names starting with "." included.
    // kListFullPaths below prefixes the folder path instead.
    ASSERT_TRUE(disk.ListFiles(m_root, out, kListBareNames));
    EXPECT_EQ(out, (std::vector<std::string>{"kept", ".hidden", "a.txt", "b.dat"})) << "appended, sorted, hidden too";

    out.clear();
    ASSERT_TRUE(disk.ListFiles(m_root + "A", out, kListFullPaths));
    EXPECT_EQ(out, std::vector<std::string>{m_root + "A/a1.txt"});

    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // Matching ignores case, "?" stands for exactly one character and "*" also takes hidden names.
    const Case cases[] = {
        {"*.txt", {"a.txt"}},
        {"*.TXT", {"a.txt"}},
        {"?.*", {"a.txt", "b.dat"}},
        {"*", {".hidden", "a.txt", "b.dat"}},
        {"b*.*", {"b.dat"}},
    };
    for (const Case& c : cases) {
        out.clear();
        EXPECT_TRUE(disk.ListFilesMatching(c.pattern, m_root, out, kListBareNames)) << c.pattern;
        EXPECT_EQ(out, c.names) << c.pattern;
    }

    out.clear();
    // A pattern matching nothing is a failure with ENOENT and the folder joined to the pattern,
    // and the list stays empty.
    EXPECT_FALSE(disk.ListFilesMatching("*.xyz", m_root, out, kListBareNames));
    EXPECT_EQ(disk.GetLastErrorText(), text_of(ENOENT) + " " + m_root + "*.xyz");
    EXPECT_TRUE(out.empty());
    // An empty folder is not a failure for ListFiles, unlike a pattern without a match.
    EXPECT_TRUE(disk.ListFiles(m_dir.mkdir("empty"), out, kListBareNames)) << "an empty folder lists nothing, but succeeds";
    EXPECT_FALSE(disk.ListFiles(m_root + "missing", out, kListBareNames));
    EXPECT_EQ(disk.GetLastErrorText(), text_of(ENOENT) + " " + m_root + "missing/*.*");

    out.clear();
    // Subfolders come back as bare, sorted names.
    ASSERT_TRUE(disk.ListSubfolders(m_root, out));
    EXPECT_EQ(out, (std::vector<std::string>{"A", "B"}));
}

TEST_F(DiskObject, ListsTheTreeFolderBeforeItsSubfolders)
{
    CDiskObject disk;
    std::vector<std::string> out;
    // Full paths with a trailing slash, each folder before its subfolders. The root folder itself
    // is not listed.
    ASSERT_TRUE(disk.ListFolderTree(m_root, out));
    EXPECT_EQ(out, (std::vector<std::string>{m_root + "A/", m_root + "A/A1/", m_root + "B/"}));

    out.clear();
    // A folder's own files come before those of its subfolders, which follow in the folder tree's
    // order.
    ASSERT_TRUE(disk.ListTreeFiles(m_root, out));
    EXPECT_EQ(out, (std::vector<std::string>{m_root + ".hidden", m_root + "a.txt", m_root + "b.dat",
                                             m_root + "A/a1.txt", m_root + "A/A1/deep.txt", m_root + "B/b1.txt"}))
        << "the folder's own files first";

    out.clear();
    // The call succeeds once any folder matches. The folders without a match still set the error
    // text, and the last of them, B, is the one left.
    EXPECT_TRUE(disk.ListTreeFilesMatching("deep*", m_root, out));
    EXPECT_EQ(out, std::vector<std::string>{m_root + "A/A1/deep.txt"});
    EXPECT_EQ(disk.GetLastErrorText(), text_of(ENOENT) + " " + m_root + "B/deep*")
        << "the last folder without a match leaves its error";
}

TEST_F(DiskObject, CopiesFilesFoldersAndTrees)
{
    CDiskObject disk;
    // Missing target folders are made, and the target may be given with or without its trailing
    // slash.
    ASSERT_TRUE(disk.CopyFileToFolder(m_root + "a.txt", m_dir / "out/x/y")) << disk.GetLastErrorText();
    EXPECT_EQ(temp_folder::read(m_dir / "out/x/y/a.txt"), "alpha");
    m_dir.write("root/a.txt", "changed");
    // Copying again over an existing copy replaces its content.
    ASSERT_TRUE(disk.CopyFileToFolder(m_root + "a.txt", m_dir / "out/x/y/"));
    EXPECT_EQ(temp_folder::read(m_dir / "out/x/y/a.txt"), "changed") << "overwritten";

    // Only the files directly in the source are copied; subfolders are not. An empty source still
    // makes the whole target chain.
    ASSERT_TRUE(disk.CopyFolderFiles(m_root, m_dir / "flat"));
    EXPECT_EQ(tree("flat"), (std::vector<std::string>{".hidden", "a.txt", "b.dat"}));
    ASSERT_TRUE(disk.CopyFolderFiles(m_dir.mkdir("nothing"), m_dir / "made/for/nothing"));
    EXPECT_EQ(tree("made"), (std::vector<std::string>{"for/", "for/nothing/"}));

    // CopyFolder also copies a single level: A1 and its file are left out.
    ASSERT_TRUE(disk.CopyFolder(m_root + "A", m_dir / "one"));
    EXPECT_EQ(tree("one"), std::vector<std::string>{"a1.txt"});

    // The tree copy matches the source entry for entry, hidden file included.
    ASSERT_TRUE(disk.CopyFolderTree(m_root, m_dir / "copy"));
    EXPECT_EQ(tree("copy"), tree("root"));
    EXPECT_EQ(temp_folder::read(m_dir / "copy/A/A1/deep.txt"), "deep");

    // Listed files land flat in the target under their own names. The empty entry is passed over
    // without failing the call.
    ASSERT_TRUE(disk.CopyListedFiles({m_root + "b.dat", "", m_root + "A/a1.txt"}, m_dir / "listed"));
    EXPECT_EQ(tree("listed"), (std::vector<std::string>{"a1.txt", "b.dat"}));
}

// Every copy keeps each file's permissions: an executable stays executable,
// a read-only file read-only (less the umask, as for any new file).
TEST_F(DiskObject, EveryCopyKeepsTheFilesPermissions)
{
    // Modes that differ from a new file's (0666 less the umask) under any umask.
    const std::pair<const char*, mode_t> modes[] = {{"a.txt", 0750}, {"b.dat", 0440}, {"A/a1.txt", 0540}};
    // Modes chosen so that each differs from a new file's default under any umask.
    for (const auto& [name, mode] : modes)
        ASSERT_EQ(::chmod((m_root + name).c_str(), mode), 0) << name;
    // The umask can only be read by setting it, so it is set to 0 and at once put back.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    CDiskObject disk;
    const struct {
        const char* call;
        std::function<bool()> copy;
        std::vector<std::pair<std::string, std::string>> copies; // source below root, copy below the test folder
    } cases[] = {
        {"CopyFileToFolder", [&] { return disk.CopyFileToFolder(m_root + "a.txt", m_dir / "file"); },
         {{"a.txt", "file/a.txt"}}},
        {"CopyFolderFiles", [&] { return disk.CopyFolderFiles(m_root, m_dir / "flat"); },
         {{"a.txt", "flat/a.txt"}, {"b.dat", "flat/b.dat"}}},
        {"CopyFolder", [&] { return disk.CopyFolder(m_root + "A", m_dir / "one"); }, {{"A/a1.txt", "one/a1.txt"}}},
        {"CopyFolderTree", [&] { return disk.CopyFolderTree(m_root, m_dir / "copy"); },
         {{"a.txt", "copy/a.txt"}, {"b.dat", "copy/b.dat"}, {"A/a1.txt", "copy/A/a1.txt"}}},
        {"CopyListedFiles", [&] { return disk.CopyListedFiles({m_root + "b.dat", m_root + "A/a1.txt"}, m_dir / "listed"); },
         {{"b.dat", "listed/b.dat"}, {"A/a1.txt", "listed/a1.txt"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(c.copy()) << disk.GetLastErrorText();
        for (const auto& [source, copy] : c.copies) {
            struct stat from {};
            struct stat to {};
            ASSERT_EQ(::stat((m_root + source).c_str(), &from), 0) << source;
            ASSERT_EQ(::stat((m_dir / copy).c_str(), &to), 0) << copy;
            // 07777 keeps the permission and special bits and drops the file-type bits. The copy
            // is expected to have the source's mode less the umask, e.g. 0750 under umask 022
            // stays 0750.
            EXPECT_EQ(octal(to.st_mode & 07777), octal(from.st_mode & 07777 & ~mask)) << copy;
        }
    }
}

TEST_F(DiskObject, ACopyStopsAtTheFirstFailureWithBothPaths)
{
    CDiskObject disk;
    const std::string missing = m_root + "missing.txt";
    const std::string target = m_dir / "listed/";
    // The second file is missing, so the copy stops there. The first file stays copied and the
    // third is never tried.
    EXPECT_FALSE(disk.CopyListedFiles({m_root + "a.txt", missing, m_root + "b.dat"}, target));
    // A copy error reads message, source path, " -> " and the target path. The target already ends
    // in "/", so the name is joined directly.
    EXPECT_EQ(disk.GetLastErrorText(), text_of(ENOENT) + " " + missing + " -> " + target + "missing.txt");
    EXPECT_EQ(tree("listed"), std::vector<std::string>{"a.txt"}) << "what was done stays, nothing after";

    EXPECT_FALSE(disk.CopyFileToFolder(missing, target));
    // When the source is missing, the error names only the source path.
    EXPECT_EQ(disk.GetLastErrorText(), text_of(ENOENT) + " " + missing);

    const std::string locked = m_dir.write("locked/a.txt", "keep");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    // Files are copied in sorted order, so .hidden succeeds before a.txt meets the read-only copy
    // and fails with EACCES. b.dat is never reached.
    EXPECT_FALSE(disk.CopyFolderFiles(m_root, m_dir / "locked"));
    EXPECT_EQ(disk.GetLastErrorText(),
              text_of(EACCES) + " " + m_root + "a.txt -> " + m_dir / "locked/a.txt");
    EXPECT_EQ(temp_folder::read(locked), "keep") << "a read-only file is not overwritten";
    EXPECT_EQ(tree("locked"), (std::vector<std::string>{".hidden", "a.txt"})) << "stopped after the first failure";
}

TEST_F(DiskObject, EmptiesAndErasesFoldersDeepestFirst)
{
    CDiskObject disk = recording();
    // EmptyFolder removes files only, so A1 and everything below it stay.
    ASSERT_TRUE(disk.EmptyFolder(m_root + "A"));
    EXPECT_EQ(tree("root/A"), (std::vector<std::string>{"A1/", "A1/deep.txt"})) << "subfolders stay";

    EXPECT_FALSE(disk.EraseFolder(m_root + "A"));
    // A folder with content is not erased; the error is ENOTEMPTY with the folder's path and
    // trailing slash.
    EXPECT_EQ(disk.GetLastErrorText(), text_of(ENOTEMPTY) + " " + m_root + "A/");

    // EmptyFolderTree removes every file at every depth but keeps all folders.
    ASSERT_TRUE(disk.EmptyFolderTree(m_root));
    EXPECT_EQ(tree("root"), (std::vector<std::string>{"A/", "A/A1/", "B/"}));

    m_shown.clear();
    ASSERT_TRUE(disk.EraseFolderTree(m_root));
    EXPECT_FALSE(m_dir.exists("root"));
    std::vector<std::string> removed;
    // Only shown texts ending in "/" are folder removals; any other shown text is passed over.
    for (const std::string& shown : m_shown)
        if (shown.back() == '/')
            removed.push_back(shown);
    // Folders go deepest first, in the reverse of ListFolderTree's order, and the root goes last.
    EXPECT_EQ(removed, (std::vector<std::string>{m_root + "B/", m_root + "A/A1/", m_root + "A/", m_root}));
}

// A link to a folder outside the tree (root/B/link): listed as a folder, so
// file listings and copies skip it, and never entered, so nothing outside the
// tree is listed, copied or erased.
TEST_F(DiskObject, ALinkToAFolderIsAFolderThatIsNeverEntered)
{
    m_dir.write("outside/precious.txt", "keep");
    // A link inside the tree pointing at a folder outside it.
    ASSERT_EQ(::symlink((m_dir / "outside").c_str(), (m_root + "B/link").c_str()), 0);
    CDiskObject disk;
    struct Case {
        const char* what;
        std::function<bool(std::vector<std::string>&)> call;
        std::vector<std::string> listed;
    };
    // The link appears as a subfolder of B, is absent from file listings and from the folder tree,
    // and its target's files are never matched.
    const Case cases[] = {
        {"subfolders", [&](auto& out) { return disk.ListSubfolders(m_root + "B", out); }, {"link"}},
        {"files", [&](auto& out) { return disk.ListFiles(m_root + "B", out, kListBareNames); }, {"b1.txt"}},
        {"folder tree", [&](auto& out) { return disk.ListFolderTree(m_root, out); },
         {m_root + "A/", m_root + "A/A1/", m_root + "B/"}},
        {"tree files", [&](auto& out) { return disk.ListTreeFilesMatching("*.txt", m_root + "B", out); },
         {m_root + "B/b1.txt"}},
        {"folder copy", [&](auto&) { return disk.CopyFolderFiles(m_root + "B", m_dir / "flat"); }, {}},
        {"tree copy", [&](auto&) { return disk.CopyFolderTree(m_root, m_dir / "copy"); }, {}},
        {"tree erase", [&](auto&) { return disk.EraseFolderTree(m_root); }, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        EXPECT_TRUE(c.call(out)) << c.what << ": " << disk.GetLastErrorText();
        EXPECT_EQ(out, c.listed) << c.what;
    }
    // Only B's real file was copied flat; the link was not copied as a file.
    EXPECT_EQ(tree("flat"), std::vector<std::string>{"b1.txt"});
    EXPECT_FALSE(m_dir.exists("copy/B/link/precious.txt"));
    // Erasing the tree removes the link itself along with root, while the folder it points to
    // keeps its file.
    EXPECT_FALSE(m_dir.exists("root"));
    EXPECT_EQ(temp_folder::read(m_dir / "outside/precious.txt"), "keep");
}

TEST_F(DiskObject, ErasingAFile)
{
    CDiskObject disk;
    const std::string missing = m_root + "missing.txt";
    // Erasing a missing file fails with ENOENT and the path.
    EXPECT_FALSE(disk.EraseFile(missing));
    EXPECT_EQ(disk.GetLastErrorText(), text_of(ENOENT) + " " + missing);

    ASSERT_EQ(::chmod((m_root + "b.dat").c_str(), 0444), 0);
    // A read-only file is refused with EACCES, and the test expects this even when run as root.
    EXPECT_FALSE(disk.EraseFile(m_root + "b.dat")) << "a read-only file stays, also for root";
    EXPECT_EQ(disk.GetLastErrorText(), text_of(EACCES) + " " + m_root + "b.dat");
    EXPECT_TRUE(m_dir.exists("root/b.dat"));

    EXPECT_TRUE(disk.EraseFile(m_root + "a.txt"));
    // A successful call leaves the error text empty.
    EXPECT_EQ(disk.GetLastErrorText(), "");
    EXPECT_FALSE(m_dir.exists("root/a.txt"));

    // EmptyFolder fails because of the read-only file but still removes the other files of root.
    EXPECT_FALSE(disk.EmptyFolder(m_root));
    EXPECT_EQ(tree("root"), (std::vector<std::string>{"A/", "A/A1/", "A/A1/deep.txt", "A/a1.txt", "B/",
                                                      "B/b1.txt", "b.dat"}))
        << "the other files went, the read-only one stays";
}

TEST_F(DiskObject, MakesFolderTreesAndEmptyFiles)
{
    CDiskObject disk = recording();
    const std::string base = m_dir.path();
    // Recorded so the check below can show the current folder is left as it was.
    const std::string before = std::filesystem::current_path().string();
    ASSERT_TRUE(disk.MakeFolderTree(base + "/new/deeper/deepest"));
    EXPECT_EQ(tree("new"), (std::vector<std::string>{"deeper/", "deeper/deepest/"}));
    // The last three shown texts are the folders made, shallowest first.
    const std::vector<std::string> tail(m_shown.end() - 3, m_shown.end());
    EXPECT_EQ(tail, (std::vector<std::string>{base + "/new", base + "/new/deeper", base + "/new/deeper/deepest"}));
    EXPECT_EQ(std::filesystem::current_path().string(), before) << "the current folder is never changed";

    // A file in the way of the path makes the call fail with EEXIST, naming that file.
    EXPECT_FALSE(disk.MakeFolderTree(m_root + "a.txt/below"));
    EXPECT_EQ(disk.GetLastErrorText(), text_of(EEXIST) + " " + m_root + "a.txt");

    // Missing folders on the way to the file are made first.
    ASSERT_TRUE(disk.CreateEmptyFile(base + "/made/here/empty.txt"));
    EXPECT_EQ(temp_folder::read(base + "/made/here/empty.txt"), "");
    ASSERT_TRUE(disk.CreateEmptyFile(m_root + "a.txt"));
    EXPECT_EQ(temp_folder::read(m_root + "a.txt"), "") << "an existing file is cut to nothing";

    EXPECT_TRUE(disk.IsFilePresent(m_root + "b.dat"));
    // A relative path is resolved against the current folder.
    const std::string relative = std::filesystem::relative(m_root + "b.dat").string();
    EXPECT_TRUE(disk.IsFilePresent(relative)) << relative << " from the current folder";
    EXPECT_FALSE(disk.IsFilePresent(m_root + "none.dat"));
    // IsFilePresent is false for a folder.
    EXPECT_FALSE(disk.IsFilePresent(m_root + "A")) << "a folder is no file";
    // A false answer from IsFilePresent sets no error text.
    EXPECT_EQ(disk.GetLastErrorText(), "");
}

} // namespace
