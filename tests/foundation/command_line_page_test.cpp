// The page that the main program's command line names, and the words it
// leaves unopened.

#include "foundation/command_line_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(CommandLinePage, OnePageIsOpenedAndTheOtherWordsAreNamed)
{
    const struct {
        std::vector<std::string> words;
        std::optional<std::string> page;
        std::vector<std::string> not_opened;
    } cases[] = {
        {{}, std::nullopt, {}},
        {{"a.qvb"}, "a.qvb", {}},
        {{"a.qvb", "b.qvb"}, "a.qvb", {"b.qvb"}},
        {{"--", "a.qvb", "b.qvb", "c d.qvb"}, "a.qvb", {"b.qvb", "c d.qvb"}},
        // An option that Qt left is known to no one; after "--" it is a page.
        {{"-plan.qvb"}, std::nullopt, {"-plan.qvb"}},
        {{"-x", "a.qvb", "-y"}, "a.qvb", {"-x", "-y"}},
        {{"-x", "--", "-plan.qvb", "my page.qvb"}, "-plan.qvb", {"-x", "my page.qvb"}},
        {{"--", "--", "--"}, "--", {"--"}},
        {{"a.qvb", "--", "b.qvb"}, "a.qvb", {"b.qvb"}},
        {{"--"}, std::nullopt, {}},
        // Qt's options that another window system would have taken, with their values.
        {{"-display", ":5", "-nograb", "-style=fusion", "a.qvb"}, "a.qvb", {}},
        {{"-name", "--", "-title"}, "-title", {}},
        {{"a.qvb", "-geometry", "10x10", "-sync"}, "a.qvb", {"-sync"}},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const std::string& word : c.words)
            trace += " [" + word + "]";
        SCOPED_TRACE(trace);
        EXPECT_EQ(qv::command_line_page(c.words), (qv::CommandLinePage{c.page, c.not_opened}));
    }
}

TEST(CommandLinePage, QuotedWords)
{
    EXPECT_EQ(qv::quoted_words({}), "");
    EXPECT_EQ(qv::quoted_words({"b.qvb"}), "'b.qvb'");
    EXPECT_EQ(qv::quoted_words({"-x", "my page.qvb"}), "'-x', 'my page.qvb'");
}

} // namespace
