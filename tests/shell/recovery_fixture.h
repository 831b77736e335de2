#pragma once
// The program as main() starts it with a copy of the sample page, for the
// tests of the recovery copies: the page changed by the keys as the user
// changes it, the recovery's timer run on a test clock, and a run that dies
// keeping its copies.

#include "shell_fixture.h"

#include "shell/recovery.h"
#include "shell/recovery_store.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace shell_test {

// The recovery's clock, moved on by the test; the recovery's own again when it goes.
class RecoveryTestClock {
public:
    explicit RecoveryTestClock(CRecovery& recovery) : m_recovery(recovery)
    {
        m_recovery.SetClock([this] { return m_now; });
    }
    ~RecoveryTestClock() { m_recovery.SetClock(nullptr); }
    RecoveryTestClock(const RecoveryTestClock&) = delete;
    RecoveryTestClock& operator=(const RecoveryTestClock&) = delete;

    CRecovery::Clock::time_point Now() const { return m_now; }
    // Moves the clock on by span; the recovery's timer runs at each time it
    // falls due on the way.
    void Advance(std::chrono::milliseconds span)
    {
        const CRecovery::Clock::time_point end = m_now + span;
        for (std::optional<CRecovery::Clock::time_point> due = m_recovery.WriteDueAt(); due && *due <= end;
             due = m_recovery.WriteDueAt()) {
            m_now = std::max(m_now, *due);
            m_recovery.Tick();
        }
        m_now = end;
    }

private:
    CRecovery& m_recovery;
    CRecovery::Clock::time_point m_now{std::chrono::hours(1)};
};

class RecoveryProgram : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        m_page = CopyOfSample();
        m_before = qv_test::TempFolder::read(m_page);
        ASSERT_TRUE(Start({QString::fromStdString(m_page)}));
        ASSERT_NE(Frame().GetActiveDocument(), nullptr);
    }
    void TearDown() override { m_clock.reset(); }

    CRecovery& Recovery() { return App().GetRecovery(); }
    CQuillvaneDoc& Doc() { return *Frame().GetActiveDocument(); }
    void UseTestClock() { m_clock.emplace(Recovery()); }

    // The active page's first label (or element of the type); null when it has none.
    CUMLEntity* FirstLabel(const std::string& type = "uml_label")
    {
        for (int i = 0; i < Page()->GetSize(); ++i)
            if (auto* element = Page()->GetUMLEntity(i); element != nullptr && element->GetType() == type)
                return element;
        return nullptr;
    }

    // The page's first label moved one step right by the arrow key, as the
    // user moves it.
    void MoveFirstLabel()
    {
        CUMLEntity* label = FirstLabel();
        ASSERT_NE(label, nullptr);
        Page()->SelectEntity(label);
        const std::uint64_t before = Page()->GetChangeCount();
        QTest::keyClick(Editor(), Qt::Key_Right);
        ASSERT_GT(Page()->GetChangeCount(), before);
    }

    // The active page's copy written now; its path.
    std::string WriteCopy()
    {
        EXPECT_TRUE(Recovery().WriteAllNow());
        const std::string copy = Recovery().CopyOf(Doc());
        EXPECT_FALSE(copy.empty());
        return copy;
    }

    // Ends this run keeping its copies, as a kill leaves them, and starts the
    // program again (with the arguments).
    void DieKeepingCopiesAndStartAgain(const QStringList& arguments = {})
    {
        m_clock.reset();
        Recovery().KeepCopiesAtEnd();
        Stop();
        ASSERT_TRUE(Start(arguments));
    }

    std::string m_page;
    std::string m_before;
    std::optional<RecoveryTestClock> m_clock;
};

} // namespace shell_test
