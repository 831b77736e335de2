// The program installed with "cmake --install" into a prefix of the test's
// own: the program folder and the commands leading into it, the desktop
// entry, page file type and metadata, and the installed program started on a
// page the way a file manager starts it.

#include "installed_commands.h"

#include "support/file_bytes.h"
#include "support/shell_command.h"
#include "support/started_program.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/x_server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using install_test::kAppId;
using install_test::run_without_display;
using qv_test::run_shell;
using qv_test::environment_with;
using qv_test::shell_quoted;
using qv_test::StartedProgram;

const std::string kProgramFolder = QV_INSTALL_PROGRAM_DIR;
const std::string kPageType = QV_PAGE_MIME_TYPE;

// Files the build did not make, lying in its program folder while the suite
// installs: a stray file, a program the build no longer makes (a copy of one
// it makes) and strays in folders whose files ship. Named so that no test
// that reads the folder at the same time takes them up (a language bundle
// reads its *.txt files). Removed again at the end of the scope.
class StraysInTheProgramFolder {
public:
    static inline const std::string kStaleProgram = "quillvane-stale";
    static inline const std::vector<std::string> kNames = {"stray.txt", kStaleProgram, "Images/stray.png",
                                                           "icons/stray.svg", "QuillvaneresEN/stray.orig"};

    StraysInTheProgramFolder()
    {
        const std::string folder = QV_BINARY_DIR "/bin/";
        for (const std::string& name : kNames) {
            if (name == kStaleProgram)
                fs::copy_file(folder + "quillvane", folder + name, fs::copy_options::overwrite_existing);
            else
                qv_test::write_bytes(folder + name, "stray\n");
        }
    }
    ~StraysInTheProgramFolder()
    {
        for (const std::string& name : kNames) {
            std::error_code ec;
            fs::remove(QV_BINARY_DIR "/bin/" + name, ec);
        }
    }
    StraysInTheProgramFolder(const StraysInTheProgramFolder&) = delete;
    StraysInTheProgramFolder& operator=(const StraysInTheProgramFolder&) = delete;
};

// The prefix the whole suite installs into once, with strays in the build's
// program folder.
class InstalledProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_prefix = std::make_unique<qv_test::TempFolder>("qv-install");
        const StraysInTheProgramFolder strays;
        s_install = run_shell(shell_quoted(QV_CMAKE_COMMAND) + " --install " + shell_quoted(QV_BINARY_DIR)
                              + " --prefix " + shell_quoted(s_prefix->path()));
    }
    static void TearDownTestSuite() { s_prefix.reset(); }

    void SetUp() override { ASSERT_EQ(s_install.exit_code, 0) << s_install.output; }

    static std::string Prefix() { return s_prefix->path(); }
    static std::string Installed(const std::string& relative) { return *s_prefix / relative; }

private:
    static inline std::unique_ptr<qv_test::TempFolder> s_prefix;
    static inline qv_test::ShellResult s_install;
};

// The files below a folder, by their paths relative to it; links that name
// a file count as that file.
std::set<std::string> files_below(const fs::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), folder).string());
    }
    return files;
}

bool is_elf(const fs::path& file)
{
    return qv_test::read_bytes(file.string()).compare(0, 4, "\x7f" "ELF") == 0;
}

// What the program folder ships, each by its path in the folder: the
// programs, every library once by its real name, and the files named by the
// build. The language bundles and the icons are their source folders, whole.
std::set<std::string> shipped_files()
{
    std::set<std::string> files = {
        "quillvane", "bundlery", "libarkhive.so.1", "libbundlery_core.so", "libbundlery_ui.so", "libcanvas.so",
        "libcanvas_widgets.so", "libfoundation.so", "libfoundation_qt.so", "libfoundation_widgets.so", "libpage.so",
        "libpage_widgets.so", "libplc.so", "libplc_widgets.so", "libshell.so", "libuml.so", "libuml_qt.so",
        "libwebexport.so", "libwebexport_qt.so", "libwidgets.so", "libwidgets_qt.so",
        "commonsymb.sym", "cpp_function_template.txt", "cpp_template.txt", "h_template.txt", "h_template_template.txt",
        "help/index.html", "help/index-cz.html", "help/help.css", "viz.js", "viz.css", "null.gif", "Hobrel.jar", "Hobrel1.jar", "Hobrel2.jar", "Hobrel3.jar",
        "Images/tank_full.png", "Images/tank_low.png", "Images/valve_closed.png", "Images/valve_open.png",
    };
    for (const auto& [source, folder] : {std::pair<std::string, std::string>{"resources/lang/cz", "QuillvaneresCZ"},
                                         {"resources/lang/en", "QuillvaneresEN"},
                                         {"resources/icons", "icons"}}) {
        for (const std::string& file : files_below(QV_SOURCE_DIR "/" + source))
            files.insert(folder + "/" + file);
    }
    return files;
}

// The program folder holds exactly what ships, none of the strays that lay
// in the build's folder, the commands are relative links into it, and no
// program or library names a folder of the build.
TEST_F(InstalledProgram, TheProgramFolderHoldsWhatShipsAndTheCommandsLeadIntoIt)
{
    const fs::path folder = Installed(kProgramFolder);
    const std::set<std::string> installed = files_below(folder);
    const std::set<std::string> shipped = shipped_files();
    for (const std::string& file : shipped)
        EXPECT_EQ(installed.count(file), 1u) << "not installed: " << file;
    for (const std::string& file : installed)
        EXPECT_EQ(shipped.count(file), 1u) << "installed, but does not ship: " << file;
    for (const std::string& stray : StraysInTheProgramFolder::kNames)
        EXPECT_FALSE(fs::exists(folder / stray)) << stray;
    // The default picture folder holds the sample pages' pictures.
    EXPECT_EQ(qv_test::read_bytes(folder / "Images/valve_open.png"),
              qv_test::read_bytes(QV_SOURCE_DIR "/samples/pages/images/valve_open.png"));

    for (const std::string program : {"quillvane", "bundlery"}) {
        SCOPED_TRACE(program);
        const fs::path command = Installed("bin/" + program);
        ASSERT_TRUE(fs::is_symlink(command));
        EXPECT_TRUE(fs::read_symlink(command).is_relative()) << fs::read_symlink(command);
        EXPECT_EQ(fs::canonical(command), fs::canonical(folder / program));
    }

    int binaries = 0;
    for (const std::string& file : installed) {
        if (!is_elf(folder / file))
            continue;
        SCOPED_TRACE(file);
        ++binaries;
        const qv_test::ShellResult dynamic = run_shell("readelf -d " + shell_quoted((folder / file).string()));
        ASSERT_EQ(dynamic.exit_code, 0) << dynamic.output;
        EXPECT_NE(dynamic.output.find("(RUNPATH)            Library runpath: [$ORIGIN]\n"), std::string::npos)
            << dynamic.output;
        EXPECT_EQ(dynamic.output.find("(RPATH)"), std::string::npos) << dynamic.output;
    }
    EXPECT_GE(binaries, 3);
}

// --help and --version answer without a display, from the commands in bin/
// and from any current folder; an unknown option of the "--" form ends the
// start with exit code 2 instead of being taken as a file.
TEST_F(InstalledProgram, TheCommandsAnswerHelpAndVersionWithoutADisplay)
{
    const struct {
        const char* program;
        const char* args;
        int exit_code;
        const char* output; // a regular expression the whole output matches
    } cases[] = {
        {"quillvane", "--version", 0, "quillvane " QV_PACKAGE_VERSION "\n"},
        {"quillvane", "--help", 0, "Usage: quillvane \\[PAGE\\.qvb\\]\n[^\n]*PLC[\\s\\S]*--version[\\s\\S]*"},
        {"quillvane", "-platform offscreen --version", 0, "quillvane " QV_PACKAGE_VERSION "\n"},
        {"quillvane", "--bogus page.qvb", 2, "quillvane: unknown option '--bogus'\n[\\s\\S]*"},
        {"bundlery", "--version", 0, "bundlery [0-9.]+\n"},
        {"bundlery", "--help", 0, "Usage: bundlery \\[/dbg \\| /verif\\] \\[PATH\\]\n[\\s\\S]*/dbg [\\s\\S]*/verif [\\s\\S]*"},
        {"bundlery", "/dbg --bogus", 2, "bundlery: unknown option '--bogus'\n[\\s\\S]*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        const qv_test::ShellResult got = run_without_display(Prefix(), c.program, c.args);
        EXPECT_EQ(got.exit_code, c.exit_code) << got.output;
        EXPECT_TRUE(std::regex_match(got.output, std::regex(c.output))) << got.output;
    }
}

// The sample pages ship with their PLC project as the package's examples, kept
// together so that each page finds its project and pictures, and --help says
// where they are, from wherever the prefix lies.
TEST_F(InstalledProgram, TheSamplePagesShipWithTheirProjectAndTheHelpNamesThem)
{
    const fs::path examples = fs::canonical(Installed("share/doc/quillvane/examples"));
    for (const char* sample : {"pages/sample.qvb", "pages/classes.qvb", "pages/edge_cases.qvb", "pages/images/valve_open.png",
                               "plant/plant.prj", "plant/plant.xml", "plant/devices/pumps.dnl", "plant/symbols/pumps.sym"}) {
        SCOPED_TRACE(sample);
        EXPECT_EQ(qv_test::read_bytes(examples / sample), qv_test::read_bytes(QV_SOURCE_DIR "/samples/" + std::string(sample)));
    }
    // The sample page's project, by the relative path the page holds.
    const std::string page = qv_test::read_bytes(examples / "pages/sample.qvb");
    ASSERT_NE(page.find(",../plant/plant.prj,"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(examples / "pages/../plant/plant.prj"));

    const qv_test::ShellResult help = run_without_display(Prefix(), "quillvane", "--help");
    ASSERT_EQ(help.exit_code, 0) << help.output;
    EXPECT_NE(help.output.find("\n  " + examples.string() + "/pages/\n"), std::string::npos) << help.output;
}

// The words of a manual page's source (man(7) macros) as the reader sees
// them: the arguments of a font macro that alternates fonts (".BI -- NAME")
// run together ("--NAME"), those of ".B" or ".I" stand apart, the other
// macros show nothing, and minus signs, quotes and font changes are plain.
std::string manual_page_words(const std::string& source)
{
    std::string shown;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || (line[0] != '.' && line[0] != '\''))
            shown += line + "\n";
        if (line.size() < 2 || line[0] != '.' || line.compare(0, 3, ".\\\"") == 0)
            continue;
        // The macro's name, then its arguments: words, or text in double quotes ("" a quote in it).
        std::vector<std::string> arguments;
        for (std::size_t at = 1; at < line.size();) {
            if (line[at] == ' ' || line[at] == '\t') {
                ++at;
                continue;
            }
            std::string argument;
            if (line[at] == '"') {
                for (++at; at < line.size() && (line[at] != '"' || line.compare(at, 2, "\"\"") == 0); ++at) {
                    argument += line[at];
                    at += line[at] == '"' ? 1 : 0;
                }
                ++at;
            } else {
                const std::size_t end = line.find_first_of(" \t", at);
                argument = line.substr(at, end - at);
                at = end == std::string::npos ? line.size() : end;
            }
            arguments.push_back(argument);
        }
        const std::string macro = arguments.empty() ? std::string() : arguments.front();
        if (!arguments.empty())
            arguments.erase(arguments.begin());
        const bool alternating = macro.size() == 2 && std::string("BIR").find(macro[0]) != std::string::npos &&
                                 std::string("BIR").find(macro[1]) != std::string::npos && macro[0] != macro[1];
        if (!alternating && macro != "B" && macro != "I" && macro != "SH" && macro != "SS")
            continue;
        for (std::size_t i = 0; i < arguments.size(); ++i)
            shown += (i > 0 && !alternating ? " " : "") + arguments[i];
        shown += "\n";
    }
    for (const auto& [escape, plain] : std::vector<std::pair<std::string, std::string>>{
             {R"(\-)", "-"}, {R"(\(lq)", "\""}, {R"(\(rq)", "\""}, {R"(\&)", ""}, {R"(\fB)", ""}, {R"(\fI)", ""},
             {R"(\fR)", ""}, {R"(\fP)", ""}, {R"(\e)", "\\"}}) {
        for (std::size_t at = shown.find(escape); at != std::string::npos; at = shown.find(escape, at + plain.size()))
            shown.replace(at, escape.size(), plain);
    }
    return shown;
}

// Each command has a manual page, and it names every option that the
// command's --help lists, "--" among them, as a word of its own.
TEST_F(InstalledProgram, EachCommandHasAManualPageThatNamesTheOptionsOfItsHelp)
{
    // An option as --help writes it: after a blank, "[" or "|".
    const std::regex option(R"((?:^|[\s\[|])(--?[a-z][a-z-]*|--|/[a-z]+)(?=[\s,\]|=]|$))");
    for (const std::string program : {"quillvane", "bundlery"}) {
        SCOPED_TRACE(program);
        const qv_test::ShellResult page =
            run_shell("gzip -dc " + shell_quoted(Installed("share/man/man1/" + program + ".1.gz")));
        ASSERT_EQ(page.exit_code, 0) << page.output;
        const std::string text = manual_page_words(page.output);
        EXPECT_NE(text.find("\n" + program + " - "), std::string::npos) << text;

        const qv_test::ShellResult help = run_without_display(Prefix(), program, "--help");
        ASSERT_EQ(help.exit_code, 0) << help.output;
        std::set<std::string> options;
        for (std::sregex_iterator it(help.output.begin(), help.output.end(), option), end; it != end; ++it) {
            const std::string name = (*it)[1];
            options.insert(name);
            EXPECT_TRUE(std::regex_search(text, std::regex("(^|[^\\w-])" + name + "($|[^\\w-])"))) << name;
        }
        for (const char* listed : {"-h", "--help", "--version", "--"})
            EXPECT_TRUE(options.count(listed)) << listed << " not found in the help:\n" << help.output;
    }
}

// The desktop entry and the metadata pass their validators, and the entry,
// the file type, the metadata and the icons name one another.
TEST_F(InstalledProgram, TheDesktopEntryFileTypeAndMetadataValidateAndNameOneAnother)
{
    const std::string entry = Installed("share/applications/" + kAppId + ".desktop");
    const qv_test::ShellResult desktop = run_shell("desktop-file-validate " + shell_quoted(entry));
    EXPECT_EQ(desktop.exit_code, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    const std::string metainfo = Installed("share/metainfo/" + kAppId + ".metainfo.xml");
    const qv_test::ShellResult appstream = run_shell("appstreamcli validate --no-net " + shell_quoted(metainfo));
    EXPECT_EQ(appstream.exit_code, 0) << appstream.output;

    const std::string entry_text = qv_test::read_bytes(entry);
    const std::string mime_text = qv_test::read_bytes(Installed("share/mime/packages/" + kAppId + ".xml"));
    const std::string metainfo_text = qv_test::read_bytes(metainfo);
    const struct {
        const std::string& text;
        std::string line;
    } lines[] = {
        {entry_text, "Exec=quillvane %f"},
        {entry_text, "MimeType=" + kPageType + ";"},
        {entry_text, "Icon=" + kAppId},
        {entry_text, "Name[cs]=Quillvane"},
        {entry_text, "Comment[cs]="},
        {mime_text, "<mime-type type=\"" + kPageType + "\">"},
        {mime_text, "<glob pattern=\"*.qvb\"/>"},
        {mime_text, "<comment>"},
        {mime_text, "<comment xml:lang=\"cs\">"},
        {metainfo_text, "<id>" + kAppId + "</id>"},
        {metainfo_text, "<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"},
        {metainfo_text, "<mediatype>" + kPageType + "</mediatype>"},
    };
    for (const auto& l : lines)
        EXPECT_NE(l.text.find(l.line), std::string::npos) << l.line;
    EXPECT_TRUE(fs::is_regular_file(Installed("share/icons/hicolor/scalable/apps/" + kAppId + ".svg")));
    std::string page_icon = kPageType;
    page_icon[page_icon.find('/')] = '-';
    EXPECT_TRUE(fs::is_regular_file(Installed("share/icons/hicolor/scalable/mimetypes/" + page_icon + ".svg")));
}

// With the prefix's file types and desktop entries compiled, a page file is
// known by its name, and the desktop entry opens that type.
TEST_F(InstalledProgram, APageFileIsKnownAsThePageTypeThatTheEntryOpens)
{
    if (run_shell("command -v gio").exit_code != 0)
        GTEST_SKIP() << "gio is not installed (scripts/install-deps.sh installs libglib2.0-bin)";
    // A copy of the prefix's data folders, so the compiled caches stay out of the install.
    const qv_test::TempFolder data("qv-mime");
    for (const char* folder : {"share/mime", "share/applications"})
        fs::copy(Installed(folder), data.mkdir(folder), fs::copy_options::recursive);
    for (const char* compile : {"update-mime-database share/mime", "update-desktop-database share/applications"}) {
        const qv_test::ShellResult compiled = run_shell("cd " + shell_quoted(data.path()) + " && " + compile);
        ASSERT_EQ(compiled.exit_code, 0) << compile << "\n" << compiled.output;
    }
    const std::string page = data.write("Stránky č 1/čerpadlo 1.qvb", "paper$");

    // The entry counts once its command is found (TryExec): the prefix's bin/ is on the path.
    const std::string env = "env LC_ALL=C.UTF-8 XDG_DATA_HOME=" + shell_quoted(data / "home")
        + " XDG_DATA_DIRS=" + shell_quoted(data / "share") + " PATH=" + shell_quoted(Installed("bin")) + ":\"$PATH\" ";
    const qv_test::ShellResult type = run_shell(env + "gio info -a standard::content-type " + shell_quoted(page));
    EXPECT_EQ(type.exit_code, 0) << type.output;
    EXPECT_NE(type.output.find("standard::content-type: " + kPageType + "\n"), std::string::npos) << type.output;
    const qv_test::ShellResult handlers = run_shell(env + "gio mime " + kPageType);
    EXPECT_EQ(handlers.exit_code, 0) << handlers.output;
    EXPECT_NE(handlers.output.find("Registered applications:\n\t" + kAppId + ".desktop\n"), std::string::npos)
        << handlers.output;
}

// The text of a key of the Czech language bundle's sources.
std::string czech_text(const std::string& key)
{
    for (const auto& entry : fs::directory_iterator(QV_SOURCE_DIR "/resources/lang/cz")) {
        std::istringstream lines(qv_test::read_bytes(entry.path().string()));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(key + "\t", 0) == 0)
                return line.substr(key.size() + 1, line.find_last_not_of('\r') - key.size());
    }
    return {};
}

// The installed program started through bin/quillvane from the root folder
// on a page whose path has blanks and Czech letters, as a desktop entry's
// "%f" hands it over, on an X server of the test's own, under the Czech
// interface language. Seen from outside: the main window names the page,
// the open dialog's caption comes from the Czech language texts, the help
// command hands the installed Czech help page to the desktop, and the
// program ends with 0 when asked to quit, keeping the page in its recent file
// list.
TEST_F(InstalledProgram, TheInstalledProgramOpensAPageAFileManagerNamesAndFindsItsTextsAndHelp)
{
    const qv_test::XServer server;
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    const qv_test::TempFolder home("qv-installed-home");

    // The sample page with its PLC project beside it, as the page refers to it.
    fs::copy(QV_SOURCE_DIR "/samples/plant", home.mkdir("files/plant"), fs::copy_options::recursive);
    const std::string page = home.mkdir("files/Stránky č 1") + "/čerpadlo 1.qvb";
    fs::copy_file(QV_SOURCE_DIR "/samples/pages/sample.qvb", page);
    home.write("config/KORVESSA/Quillvane.conf", "[Quillvane]\nUILanguage=CZ\n");
    // The desktop's opener, which notes what it is asked to open.
    const std::string opened = home / "opened.txt";
    home.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " + shell_quoted(opened) + "\n");
    fs::permissions(home / "bin/xdg-open", fs::perms::owner_all);
    fs::permissions(home.mkdir("runtime"), fs::perms::owner_all);

    // Qt's xcb platform reads the keyboard map through libxkbcommon-x11, whose
    // counted strndup copies the sanitizers' strict string checks misread.
    const char* asan = std::getenv("ASAN_OPTIONS");
    StartedProgram program(
        Installed("bin/quillvane"), {page},
        environment_with({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_LIBRARY_PATH", "HOME", "XDG_CONFIG_HOME",
                          "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "PATH", "ASAN_OPTIONS"},
                         {"DISPLAY=" + server.Display(), "HOME=" + home.path(), "XDG_CONFIG_HOME=" + (home / "config"),
                          "XDG_RUNTIME_DIR=" + (home / "runtime"),
                          "PATH=" + (home / "bin") + ":/usr/bin:/bin",
                          std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":intercept_strndup=0"}),
        home / "program.log");
    ASSERT_TRUE(program.Started());
    const auto log = [&] { return qv_test::read_bytes(home / "program.log"); };

    // The shown top-level window of that exact title, as xdotool finds it.
    const std::string xdotool = "DISPLAY=" + server.Display() + " xdotool ";
    const auto window = [&](const std::string& title) {
        const qv_test::ShellResult found =
            run_shell(xdotool + "search --onlyvisible --name " + shell_quoted("^" + title + "$") + " 2>/dev/null");
        return found.exit_code == 0 ? found.output.substr(0, found.output.find('\n')) : std::string();
    };
    // Keys typed into the window, which gets the keyboard focus first.
    const auto type_into = [&](const std::string& id, const std::string& keys) {
        const qv_test::ShellResult typed = run_shell(xdotool + "windowfocus --sync " + id + " key " + keys);
        EXPECT_EQ(typed.exit_code, 0) << typed.output;
    };

    std::string main_window;
    ASSERT_TRUE(qv_test::wait_until([&] {
        main_window = window("KORVESSA Quillvane " QV_PACKAGE_VERSION " - čerpadlo 1.qvb");
        return !main_window.empty() || !program.Running();
    }));
    ASSERT_FALSE(main_window.empty()) << log();

    const std::string open_caption = czech_text("open_caption");
    ASSERT_FALSE(open_caption.empty());
    type_into(main_window, "ctrl+o");
    std::string dialog;
    ASSERT_TRUE(qv_test::wait_until([&] { return !(dialog = window(open_caption)).empty(); })) << log();
    type_into(dialog, "Escape");
    ASSERT_TRUE(qv_test::wait_until([&] { return window(open_caption).empty(); })) << log();

    type_into(main_window, "F1");
    ASSERT_TRUE(qv_test::wait_until([&] { return !qv_test::read_bytes(opened).empty(); })) << log();
    EXPECT_EQ(qv_test::read_bytes(opened), Installed(kProgramFolder + "/help/index-cz.html") + "\n");

    type_into(main_window, "ctrl+q");
    ASSERT_TRUE(qv_test::wait_until([&] { return !program.Running(); })) << log();
    EXPECT_EQ(program.ExitCode(), 0) << log();
    EXPECT_NE(qv_test::read_bytes(home / "config/KORVESSA/Quillvane.conf").find("=" + page + "\n"), std::string::npos)
        << qv_test::read_bytes(home / "config/KORVESSA/Quillvane.conf");
}

} // namespace
