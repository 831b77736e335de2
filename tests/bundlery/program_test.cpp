// The built program, started from a folder that holds it with the program
// folder's libraries beside it: "bundlery /verif archive.zip".

#include <string>

#include <gtest/gtest.h>

#include "arkhive/zip_archive.h"
#include "export_fixture.h"
#include "support/shell_command.h"

namespace {

using qv_test::run_shell;
using qv_test::shell_quoted;

} // namespace

TEST(BundleryProgram, VerifiesAGivenArchiveFromItsProgramFolder)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir / "export");
    std::list<_file_to_archive> items;
    for (const char* name : {"index.efl", "index.html", "viz.js", "pic.png"})
        items.emplace_back(false, (dir / "export/" + name).c_str(), name);
    ASSERT_EQ(zip_create((dir / "archive.zip").c_str(), items, 0), 0);
    // Not a ZIP but named .zip, so it must pass the name check and fail when opened (-1).
    fixture::write_text(dir / "other.zip", "no archive");
    // The expected size is the list file plus 150 bytes for the other three exported files.
    const std::uint64_t total = fixture::size_of(dir / "export/index.efl") + 150;

    // A program folder of its own: the program and the libraries of the program
    // folder, found beside it and not where the build put them.
    const std::string bin = dir / "bin";
    boost::filesystem::create_directories(bin);
    boost::filesystem::copy_file(BUNDLERY_PROGRAM, bin + "/bundlery");
    // canonical resolves any symbolic link, so the real library file is copied under the versioned
    // name the program loads.
    boost::filesystem::copy_file(boost::filesystem::canonical(ARKHIVE_LIBRARY), bin + "/libarkhive.so.1");
    const boost::filesystem::path program_folder = boost::filesystem::path(BUNDLERY_PROGRAM).parent_path();
    for (const auto& entry : boost::filesystem::directory_iterator(program_folder)) {
        const std::string name = entry.path().filename().string();
        // Copies every other lib*.so* from the build's program folder, skipping the arkhive ones
        // already placed.
        if (name.rfind("lib", 0) == 0 && name.find(".so") != std::string::npos && name.find("arkhive") == std::string::npos)
            boost::filesystem::copy_file(entry.path(), bin + "/" + name);
    }
    // copy_file need not keep the execute bit, so the owner is given every permission to run the
    // copy.
    boost::filesystem::permissions(bin + "/bundlery", boost::filesystem::owner_all);

    // LD_LIBRARY_PATH is removed so the copy must find its libraries beside itself, Qt runs
    // without a display, and leak reports are off so they cannot change the exit code.
    const std::string env = "cd " + shell_quoted(dir.path())
        + " && env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ";
    // Both the relocated copy and the program where the build left it must give the same results.
    for (const std::string& program : {bin + "/bundlery", std::string(BUNDLERY_PROGRAM)}) {
        SCOPED_TRACE(program);
        const qv_test::ShellResult ok = run_shell(env + shell_quoted(program) + " /verif archive.zip");
        EXPECT_EQ(ok.exit_code, 0) << ok.output;
        EXPECT_NE(ok.output.find("Verify: OK (size " + std::to_string(total) + ")."), std::string::npos)
            << ok.output;

        const qv_test::ShellResult bad = run_shell(env + shell_quoted(program) + " /verif other.zip");
        EXPECT_EQ(bad.exit_code, 1) << bad.output;
        EXPECT_NE(bad.output.find("Verify: Error -1."), std::string::npos) << bad.output;

        // A name not ending in .zip is refused with -99 before any file is opened; the quotes show
        // that quoting reaches the program intact.
        const qv_test::ShellResult not_zip = run_shell(env + shell_quoted(program) + " /verif \"archive.zi\"");
        EXPECT_EQ(not_zip.exit_code, 1) << not_zip.output;
        EXPECT_NE(not_zip.output.find("Verify: Error -99."), std::string::npos) << not_zip.output;
    }
}
