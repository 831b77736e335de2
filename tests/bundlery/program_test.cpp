// The built program, started from a folder that holds it with
// libarkhive.so.1 beside it: "bundlery /verif archive.zip".

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "arkhive/zip_archive.h"
#include "export_fixture.h"

namespace {

struct run_result {
    int exit_code = -1;
    std::string output;
};

// Runs the command line (test-made, no outside input) and collects its output.
run_result run(const std::string& command)
{
    run_result r;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        r.output.append(buf, n);
    const int status = ::pclose(pipe);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

} // namespace

TEST(BundleryProgram, VerifiesAGivenArchiveFromItsProgramFolder)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir / "export");
    std::list<_file_to_archive> items;
    for (const char* name : {"index.efl", "index.html", "viz.js", "pic.png"})
        items.emplace_back(false, (dir / "export/" + name).c_str(), name);
    ASSERT_EQ(zip_create((dir / "archive.zip").c_str(), items, 0), 0);
    fixture::write_text(dir / "other.zip", "no archive");
    const std::uint64_t total = fixture::size_of(dir / "export/index.efl") + 150;

    // A program folder of its own: the program and the library, nothing else.
    const std::string bin = dir / "bin";
    boost::filesystem::create_directories(bin);
    boost::filesystem::copy_file(BUNDLERY_PROGRAM, bin + "/bundlery");
    boost::filesystem::copy_file(boost::filesystem::canonical(ARKHIVE_LIBRARY), bin + "/libarkhive.so.1");
    boost::filesystem::permissions(bin + "/bundlery", boost::filesystem::owner_all);

    const std::string env = "cd " + quoted(dir.path())
        + " && env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ";
    for (const std::string& program : {bin + "/bundlery", std::string(BUNDLERY_PROGRAM)}) {
        SCOPED_TRACE(program);
        const run_result ok = run(env + quoted(program) + " /verif archive.zip");
        EXPECT_EQ(ok.exit_code, 0) << ok.output;
        EXPECT_NE(ok.output.find("Verify: OK (size " + std::to_string(total) + ")."), std::string::npos)
            << ok.output;

        const run_result bad = run(env + quoted(program) + " /verif other.zip");
        EXPECT_EQ(bad.exit_code, 1) << bad.output;
        EXPECT_NE(bad.output.find("Verify: Error -1."), std::string::npos) << bad.output;

        const run_result not_zip = run(env + quoted(program) + " /verif \"archive.zi\"");
        EXPECT_EQ(not_zip.exit_code, 1) << not_zip.output;
        EXPECT_NE(not_zip.output.find("Verify: Error -99."), std::string::npos) << not_zip.output;
    }
}
