// Failed assertions and trace messages: written to stderr unless the writing
// is turned off (as fuzzing does), counted and kept for tests either way.

#include "foundation/debug_assert.h"

#include "support/scoped_value.h"

#include <gtest/gtest.h>

#include <string>

TEST(DebugAssert, CountsAndKeepsTheTraceWhetherOrNotWritten)
{
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written" : "not written");
        const qv_test::ScopedSetting writing(qv::diagnostics_written, qv::set_diagnostics_written, written);
        qv::reset_debug_assert_count();
        testing::internal::CaptureStderr();
        const bool holds = false;
        EXPECT_FALSE(QV_ASSERT(holds));
        qv::trace_message("a developer's line");
        const std::string output = testing::internal::GetCapturedStderr();

        EXPECT_EQ(qv::debug_assert_count(), 1);
        EXPECT_STREQ(qv::last_trace_message(), "a developer's line");
        EXPECT_EQ(output.find("a developer's line") != std::string::npos, written) << output;
        EXPECT_EQ(output.find("holds") != std::string::npos, written) << output;
        qv::reset_debug_assert_count();
    }
}
