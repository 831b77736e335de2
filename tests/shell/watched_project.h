#pragma once
// The PLC project of a page's copy changing on disk, and the ticks of the
// main window's file watch (timer 9) on a clock of the test's own: the watch
// reports a change, and the reload question comes, when the test ticks it,
// not when the program's own timer does (its ticks see no time pass).

#include "shell_fixture.h"

#include "plc/dir_watches.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <cstdint>
#include <filesystem>
#include <ctime>
#include <functional>
#include <string>

namespace shell_test {

// The clock the pages' file watches read once a case hands them watch_clock.
inline std::uint32_t g_watchNow = 1000;
inline std::uint32_t watch_clock()
{
    return g_watchNow;
}

// A copy of the page file whose PLC project is a copy of the plant's
// (plant2, beside it), written as pages/second.qvb; its path, "" (a failure
// of the case) when the page names no project of the plant.
inline std::string page_of_a_project_copy(const ShellProgram& program, const std::string& page)
{
    std::string bytes = qv_test::read_bytes(page);
    const std::size_t at = bytes.find("../plant/plant.prj");
    if (at == std::string::npos) {
        ADD_FAILURE() << page << " names no project of the plant";
        return {};
    }
    std::filesystem::copy(program.Files() / "plant", program.Files() / "plant2",
                          std::filesystem::copy_options::recursive);
    bytes.replace(at, std::string("../plant/").size(), "../plant2/");
    return program.Files().write("pages/second.qvb", bytes);
}

class WatchedProject {
public:
    explicit WatchedProject(ShellProgram& program) : m_program(program) {}

    // A device file of the project gets a new modification time.
    void TouchDeviceFile()
    {
        m_stamp += 100;
        const struct timeval times[2] = {{m_stamp, 0}, {m_stamp, 0}};
        const std::string path = m_program.Files() / "plant/devices/pumps.dnl";
        ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
    }
    // One tick, the watch's quiet time passed since the last.
    void Tick()
    {
        g_watchNow += CDirChangeWatchesVar::quiet_ms + 50;
        m_program.Frame().FileWatchTimerProc();
    }
    // Ticks enough for a change to be reported and asked about.
    void TickSeveralTimes()
    {
        for (int i = 0; i < 8; ++i)
            Tick();
    }
    // Ticks until done holds (the question has come), as many as TickSeveralTimes at most.
    void TickUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 8 && !done(); ++i)
            Tick();
    }

private:
    ShellProgram& m_program;
    time_t m_stamp = 1700000000;
};

} // namespace shell_test
