// The export file registry: registering (the same file through two
// spellings, a missing file), copying (the file that is its own target, a
// read-only target, two files for one target, a failed copy) and the export
// list's name, place and order.

#include "export_fixture.h"

#include "arkhive/expstrings.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using webexport_test::ExportFixture;

class Registry : public ExportFixture, public ::testing::Test {};

TEST_F(Registry, TheSameFileRegistersOnce)
{
    const std::string picture = folder.write("pics/a.png", "A");
    const int first = CJAVAgenerator::AddFile(picture, "");
    EXPECT_EQ(first, 0);
    struct Case {
        std::string spelling;
    };
    const Case spellings[] = {
        {picture},
        {folder / "pics/../pics/a.png"},
        {folder / "pics//./a.png"},
        {folder.path() + "\\pics\\a.png"},
    };
    for (const Case& c : spellings) {
        SCOPED_TRACE(c.spelling);
        EXPECT_EQ(CJAVAgenerator::AddFile(c.spelling, "other"), first);
    }
    EXPECT_EQ(CJAVAgenerator::GetFileCount(), 1);
    EXPECT_EQ(CJAVAgenerator::GetTargetPath(first), "a.png"); // the first target folder stays

    // A missing file registers nothing.
    EXPECT_EQ(CJAVAgenerator::AddFile(folder / "pics/missing.png", ""), -1);
    EXPECT_EQ(CJAVAgenerator::AddFile("", ""), -1);
    EXPECT_EQ(CJAVAgenerator::GetFileCount(), 1);

    // Program files come from the program folder; a target folder is joined.
    EXPECT_EQ(CJAVAgenerator::AddProgramFile("viz.js", "runtime"), 1);
    EXPECT_EQ(CJAVAgenerator::GetTargetPath(1), "runtime/viz.js");
    EXPECT_EQ(CJAVAgenerator::AddProgramFile("missing.js", ""), -1);

    // Files on Linux differ by case.
    folder.write("pics/A.png", "other");
    EXPECT_EQ(CJAVAgenerator::AddFile(folder / "pics/A.png", ""), 2);

    CJAVAgenerator::ClearFiles();
    EXPECT_EQ(CJAVAgenerator::GetFileCount(), 0);
    EXPECT_EQ(CJAVAgenerator::ElementCounter(), 0);
}

TEST_F(Registry, CopiesBesideThePage)
{
    CJAVAgenerator::AddFile(folder.write("pics/a.png", "A"), "");
    CJAVAgenerator::AddFile(folder.write("pics/b.png", "B"), "sub");
    ASSERT_TRUE(CJAVAgenerator::CopyFiles(exportFolder));
    EXPECT_EQ(qv_test::read_bytes(exportFolder + "/a.png"), "A");
    EXPECT_EQ(qv_test::read_bytes(exportFolder + "/sub/b.png"), "B");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Registry, AFileThatIsItsOwnTargetStaysAsItIs)
{
    // Exporting into the folder that holds the picture, named two ways.
    const std::string picture = folder.write("export/a.png", "A");
    CJAVAgenerator::AddFile(picture, "");
    ASSERT_TRUE(CJAVAgenerator::CopyFiles(folder / "export/../export"));
    EXPECT_EQ(qv_test::read_bytes(picture), "A");
    // A link to the target counts as the same file.
    CJAVAgenerator::ClearFiles();
    fs::create_directories(folder / "linked");
    fs::create_symlink(picture, folder / "linked/a.png");
    CJAVAgenerator::AddFile(folder / "linked/a.png", "");
    ASSERT_TRUE(CJAVAgenerator::CopyFiles(exportFolder));
    EXPECT_EQ(qv_test::read_bytes(picture), "A");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Registry, AReadOnlyTargetIsOverwritten)
{
    const std::string target = folder.write("export/a.png", "old");
    ::chmod(target.c_str(), 0444);
    CJAVAgenerator::AddFile(folder.write("pics/a.png", "new"), "");
    ASSERT_TRUE(CJAVAgenerator::CopyFiles(exportFolder));
    EXPECT_EQ(qv_test::read_bytes(target), "new");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IWUSR, 0u);
}

TEST_F(Registry, TwoFilesForOneTargetStopTheCopyNamingBoth)
{
    const std::string a = folder.write("one/a.png", "1");
    const std::string b = folder.write("two/a.png", "2");
    CJAVAgenerator::AddFile(a, "");
    CJAVAgenerator::AddFile(b, "");
    EXPECT_FALSE(CJAVAgenerator::CopyFiles(exportFolder));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(a), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find(b), std::string::npos);
    EXPECT_FALSE(fs::exists(exportFolder + "/a.png"));
}

// A copy the system refuses stops the rest (their folders are made) and is
// told with the file it refused and the system's reason: the target that
// cannot be written, or the source that is gone since it was registered.
TEST_F(Registry, AFailedCopyIsToldWithItsFileAndReasonAndStopsTheRestButTheirFoldersAreMade)
{
    struct Case {
        const char* name;
        bool sourceGone; // else the second file's target is a folder
        const char* reason;
    };
    for (const Case& c : {Case{"target_is_a_folder", false, "Is a directory"},
                          Case{"source_gone", true, "No such file or directory"}}) {
        SCOPED_TRACE(c.name);
        CJAVAgenerator::ClearFiles();
        fs::remove_all(exportFolder);
        messages.shown.clear();
        CJAVAgenerator::AddFile(folder.write("pics/1.png", "1"), "");
        const std::string second = folder.write("pics/2.png", "2");
        CJAVAgenerator::AddFile(second, "two");
        CJAVAgenerator::AddFile(folder.write("pics/3.png", "3"), "three");
        CJAVAgenerator::AddFile(folder.write("pics/4.png", "4"), "four");
        const std::string secondTarget = exportFolder + "/two/2.png";
        if (c.sourceGone)
            fs::remove(second);
        else
            fs::create_directories(secondTarget);
        EXPECT_FALSE(CJAVAgenerator::CopyFiles(exportFolder));
        EXPECT_TRUE(fs::exists(exportFolder + "/1.png"));
        EXPECT_EQ(fs::exists(secondTarget), !c.sourceGone);
        EXPECT_FALSE(fs::exists(exportFolder + "/three/3.png"));
        EXPECT_FALSE(fs::exists(exportFolder + "/four/4.png"));
        EXPECT_TRUE(fs::is_directory(exportFolder + "/three"));
        EXPECT_TRUE(fs::is_directory(exportFolder + "/four"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  lang_text(22073) + "\n\n" + (c.sourceGone ? second : secondTarget) + "\n" + c.reason);
    }
}

std::list<std::string> read_list(const std::string& path)
{
    std::list<std::string> list;
    EXPECT_TRUE(expstrings::FromFile(list, path.c_str())) << path;
    return list;
}

TEST_F(Registry, ExportListNamesAndOrder)
{
    struct Case {
        const char* startPage;
        const char* listName;
    };
    const Case cases[] = {
        {"index.html", "index.efl"},
        {"my.page.v2.htm", "my.page.v2.efl"},
        {"start", "start.efl"},
        {"sub/page.html", "page.efl"}, // always in the export folder itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startPage);
        CJAVAgenerator::ClearFiles();
        std::list<std::string> names{c.startPage};
        ASSERT_TRUE(CJAVAgenerator::WriteFileList(exportFolder, names));
        EXPECT_EQ(read_list(exportFolder + "/" + c.listName), std::list<std::string>{c.startPage});
    }

    // The page first, then the registered files in registration order.
    CJAVAgenerator::ClearFiles();
    CJAVAgenerator::AddProgramFile("viz.js", "");
    CJAVAgenerator::AddFile(folder.write("pics/back.png", "B"), "");
    CJAVAgenerator::AddProgramFile("viz.css", "");
    std::list<std::string> names{"index.html"};
    ASSERT_TRUE(CJAVAgenerator::WriteFileList(exportFolder, names));
    const std::list<std::string> expected{"index.html", "viz.js", "back.png", "viz.css"};
    EXPECT_EQ(read_list(exportFolder + "/index.efl"), expected);
    EXPECT_EQ(names, expected);
}

TEST_F(Registry, ExportListFailures)
{
    std::list<std::string> empty;
    EXPECT_FALSE(CJAVAgenerator::WriteFileList(exportFolder, empty));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Application bug: 54615461");
    EXPECT_FALSE(fs::exists(exportFolder + "/index.efl"));

    // The list's place is taken by a folder.
    fs::create_directories(exportFolder + "/index.efl");
    std::list<std::string> names{"index.html"};
    EXPECT_FALSE(CJAVAgenerator::WriteFileList(exportFolder, names));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, lang_text(22074) + ": " + exportFolder + "/index.efl");
}

} // namespace
