/*
 * Checks that html_link_error_message builds its text from a fixed "Unable to open hyperlink:"
 * heading, a newline, and a reason picked by numeric code. Each parameterised case pairs a code
 * with its expected reason. Codes with no reason of their own, here 4 and -1, fall back to an
 * "Unknown Error (n) occurred." line that repeats the number.
 */
#include "foundation/html_link_errors.h"

#include <gtest/gtest.h>

namespace {

struct ErrorCase {
    int code;
    const char* reason;
};

class HtmlLinkErrorMessage : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(HtmlLinkErrorMessage, NamesTheReasonOnTheSecondLine)
{
    // The heading and newline are the same for every code, so each case lists only the reason
    // text, including any line breaks inside it.
    EXPECT_EQ(html_link_error_message(GetParam().code), std::string("Unable to open hyperlink:\n") + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Codes, HtmlLinkErrorMessage, ::testing::Values(
    ErrorCase{0, "The operating system is out\nof memory or resources."},
    ErrorCase{2, "The specified file was not found."},
    ErrorCase{3, "The specified path was not found."},
    ErrorCase{5, "The operating system denied\naccess to the specified file."},
    ErrorCase{8, "There was not enough memory to complete the operation."},
    ErrorCase{11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    ErrorCase{26, "A sharing violation occurred. "},
    ErrorCase{27, "The filename association is\nincomplete or invalid."},
    ErrorCase{28, "The DDE transaction could not\nbe completed because the request timed out."},
    ErrorCase{29, "The DDE transaction failed."},
    ErrorCase{30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
    ErrorCase{31, "There is no application associated\nwith the given filename extension."},
    ErrorCase{32, "The specified dynamic-link library was not found."},
    ErrorCase{4, "Unknown Error (4) occurred."},
    ErrorCase{-1, "Unknown Error (-1) occurred."}));

} // namespace
