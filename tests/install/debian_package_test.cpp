// The Debian package of this build, made with cpack as for shipping (only
// compressed at xz's fastest level, cmake/QvDebNoScripts.cmake): its name
// and fields, the dependencies dpkg-shlibdeps computed beside the ones the
// program needs without linking them, its files under /usr, its programs run
// from the unpacked tree, and Debian's package checker on it.

#include "installed_commands.h"

#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using install_test::kAppId;
using install_test::run_without_display;
using qv_test::lines_of;
using qv_test::run_shell;
using qv_test::shell_quoted;


// The value of a field of the package's control file.
std::string field(const std::string& deb, const std::string& name)
{
    const qv_test::ShellResult got = run_shell("dpkg-deb -f " + shell_quoted(deb) + " " + name);
    return got.exit_code == 0 ? got.output.substr(0, got.output.find_last_not_of('\n') + 1) : std::string();
}

TEST(DebianPackage, HoldsTheProgramUnderUsrAndNamesWhatItNeeds)
{
    const qv_test::TempFolder work("qv-package");
    const qv_test::ShellResult packed =
        run_shell("cd " + shell_quoted(work.path()) + " && " + shell_quoted(QV_CPACK_COMMAND) + " -G DEB -D QV_DEB_XZ_LEVEL=0 --config "
                  + shell_quoted(QV_BINARY_DIR "/CPackConfig.cmake") + " -B " + shell_quoted(work / "out"));
    ASSERT_EQ(packed.exit_code, 0) << packed.output;
    const qv_test::ShellResult arch = run_shell("dpkg --print-architecture");
    ASSERT_EQ(arch.exit_code, 0) << arch.output;
    const std::string deb =
        work / ("out/quillvane_" QV_PACKAGE_VERSION "_" + arch.output.substr(0, arch.output.find('\n')) + ".deb");
    ASSERT_TRUE(fs::is_regular_file(deb)) << packed.output;

    EXPECT_EQ(field(deb, "Package"), "quillvane");
    EXPECT_EQ(field(deb, "Version"), QV_PACKAGE_VERSION);
    EXPECT_TRUE(std::regex_match(field(deb, "Maintainer"), std::regex("KORVESSA <[^@<> ]+@[^@<> ]+\\.[a-z]+>")))
        << field(deb, "Maintainer");
    for (const std::string& line : lines_of(field(deb, "Description")))
        EXPECT_LE(line.size(), 80u) << line;
    // Named by us: the page texts' font faces and Qt's own texts in the
    // interface language; computed from the programs and libraries: Qt
    // Widgets and the C library.
    const std::string depends = ", " + field(deb, "Depends") + ",";
    for (const char* needed : {"fonts-liberation2", "qt6-translations-l10n", "libqt6widgets6", "libc6"}) {
        EXPECT_TRUE(std::regex_search(depends, std::regex(std::string(", ") + needed + "( \\([^)]*\\))?,")))
            << needed << " in " << depends;
    }

    const qv_test::ShellResult contents = run_shell("dpkg-deb -c " + shell_quoted(deb));
    ASSERT_EQ(contents.exit_code, 0) << contents.output;
    for (const std::string& entry :
         {std::string(" ./usr/bin/quillvane -> ../lib/quillvane/quillvane\n"),
          std::string(" ./usr/bin/bundlery -> ../lib/quillvane/bundlery\n"),
          std::string(" ./usr/lib/quillvane/libarkhive.so.1\n"), std::string(" ./usr/lib/quillvane/help/index.html\n"),
          " ./usr/share/applications/" + kAppId + ".desktop\n", " ./usr/share/mime/packages/" + kAppId + ".xml\n",
          " ./usr/share/metainfo/" + kAppId + ".metainfo.xml\n",
          " ./usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg\n",
          std::string(" ./usr/lib/quillvane/Images/tank_full.png\n"),
          std::string(" ./usr/share/man/man1/quillvane.1.gz\n"), std::string(" ./usr/share/man/man1/bundlery.1.gz\n"),
          std::string(" ./usr/share/doc/quillvane/copyright\n"),
          std::string(" ./usr/share/doc/quillvane/changelog.gz\n"),
          std::string(" ./usr/share/doc/quillvane/examples/pages/sample.qvb\n"),
          std::string(" ./usr/share/doc/quillvane/examples/pages/images/valve_open.png\n"),
          std::string(" ./usr/share/doc/quillvane/examples/plant/plant.prj\n")})
        EXPECT_NE(contents.output.find(entry), std::string::npos) << entry;
    EXPECT_EQ(contents.output.find(" ./usr/local/"), std::string::npos);

    const qv_test::ShellResult unpacked =
        run_shell("dpkg-deb -x " + shell_quoted(deb) + " " + shell_quoted(work / "root"));
    ASSERT_EQ(unpacked.exit_code, 0) << unpacked.output;
    for (const std::string program : {"quillvane", "bundlery"}) {
        SCOPED_TRACE(program);
        const qv_test::ShellResult version = run_without_display(work / "root/usr", program, "--version");
        EXPECT_EQ(version.exit_code, 0) << version.output;
        EXPECT_TRUE(std::regex_match(version.output, std::regex(program + " [0-9.]+\n"))) << version.output;
    }
    // The help names the sample pages where the package put them.
    const qv_test::ShellResult help = run_without_display(work / "root/usr", "quillvane", "--help");
    const std::string examples = fs::canonical(work / "root/usr").string() + "/share/doc/quillvane/examples/pages/\n";
    EXPECT_NE(help.output.find(examples), std::string::npos) << help.output;

    // Debian's package checker finds no error and no warning but those about
    // the applet export's placeholder jars, whose place and content are given.
    ASSERT_EQ(run_shell("command -v lintian").exit_code, 0)
        << "lintian is not installed (scripts/install-deps.sh installs it)";
    const qv_test::ShellResult checked = run_shell("lintian " + shell_quoted(deb));
    EXPECT_EQ(checked.exit_code, 0) << checked.output;
    const std::regex finding("[EW]: quillvane: .*");
    const std::regex placeholder_jar(
        "W: quillvane: (codeless-jar|jar-not-in-usr-share) \\[usr/lib/quillvane/Hobrel[0-9]*\\.jar\\]");
    int jar_findings = 0;
    for (const std::string& line : lines_of(checked.output)) {
        if (std::regex_match(line, placeholder_jar))
            ++jar_findings;
        else
            EXPECT_FALSE(std::regex_match(line, finding)) << line;
    }
    // The checker looked into the package.
    EXPECT_GT(jar_findings, 0) << checked.output;
}

} // namespace
