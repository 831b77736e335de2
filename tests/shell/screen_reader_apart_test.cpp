// The screen reader the desktop tests start (support/screen_reader.h), beside
// what else runs on the machine: another test run's Orca of the same user does
// not stop it (Orca refuses to start beside any process of its user named
// "orca"), and when Orca ends before it speaks, the error says how it ended and
// what it wrote, not that it said nothing.

#include "support/child_program.h"
#include "support/screen_reader.h"
#include "support/session_bus.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "support/x_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A process of the reader's user named "orca", as another test run's reader
// is: sleep started through a link of that name. Ended when the object goes.
class OtherReader {
public:
    explicit OtherReader(const qv_test::TempFolder& folder)
    {
        const std::string link = folder.mkdir("other") + "/orca";
        fs::create_symlink("/bin/sleep", link);
        qv_test::ChildStart start;
        start.args = {link, "600"};
        start.unprivileged = true;
        m_pid = qv_test::start_child(start, m_error);
    }
    ~OtherReader() { qv_test::end_child(m_pid, qv_test::kWaitDeadline); }
    OtherReader(const OtherReader&) = delete;
    OtherReader& operator=(const OtherReader&) = delete;

    const std::string& Error() const { return m_error; }

private:
    pid_t m_pid = -1;
    std::string m_error;
};

struct ReaderCase {
    const char* what;
    // Whether another run's reader runs meanwhile.
    bool otherReader;
    // The display the reader is given: the test's X server, or "" for one
    // where none listens.
    bool display;
    // "" when it greets the user, else words of its error, in this order.
    std::vector<std::string> error;
};

TEST(ScreenReaderStarts, BesideAnotherRunsReaderAndSaysWhyWhenItEnds)
{
    const std::vector<ReaderCase> cases = {
        {"alone", false, true, {}},
        {"beside another run's reader of its user", true, true, {}},
        {"without a desktop: it ends at once",
         false,
         false,
         {"Orca ended with exit status 1 before it spoke",
          "Cannot start the screen reader because it cannot connect to the Desktop."}},
    };
    const qv_test::XServer server;
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const qv_test::TempFolder home("qv-reader-apart");
        std::vector<std::string> desktop = {
            // A display number no server has.
            "DISPLAY=" + (c.display ? server.Display() : std::string(":65000")),
            "HOME=" + home.path(),
            "XDG_CONFIG_HOME=" + (home / "config"),
            "XDG_DATA_HOME=" + (home / "data"),
            "XDG_STATE_HOME=" + (home / "state"),
            "XDG_CACHE_HOME=" + (home / "cache"),
            "XDG_RUNTIME_DIR=" + home.mkdir("runtime"),
            "LANG=C.UTF-8",
            "LANGUAGE=",
            "LC_ALL=",
        };
        fs::permissions(home / "runtime", fs::perms::owner_all);
        qv_test::give_to_unprivileged(home.path());
        const qv_test::SessionBus bus(home / "runtime", desktop, true);
        ASSERT_EQ(bus.Error(), "");
        desktop.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus.Address());
        std::unique_ptr<OtherReader> other;
        if (c.otherReader) {
            other = std::make_unique<OtherReader>(home);
            ASSERT_EQ(other->Error(), "");
        }
        const qv_test::ScreenReader reader(home.mkdir("reader"), desktop);
        if (c.error.empty()) {
            EXPECT_EQ(reader.Error(), "");
            continue;
        }
        std::size_t at = 0;
        for (const std::string& words : c.error) {
            at = reader.Error().find(words, at);
            EXPECT_NE(at, std::string::npos) << "expected \"" << words << "\" in:\n" << reader.Error();
            if (at == std::string::npos)
                break;
        }
    }
}

} // namespace
