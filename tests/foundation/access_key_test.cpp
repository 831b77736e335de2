#include "foundation/access_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AccessKey, CaptionsReadWithoutTheirMarksAndNameTheirKeys)
{
    const struct {
        std::string caption;
        std::string text;
        std::vector<std::string> keys;
    } cases[] = {
        {"Save &as…", "Save as…", {"a"}},
        {"&Open…", "Open…", {"O"}},
        {"Zoom 100 %", "Zoom 100 %", {}},
        {"R&&D", "R&D", {}},                      // a plain "&"
        {"&&&R&&D", "&R&D", {"R"}},               // a plain "&", then the key
        {"&\xC4\x8C\xC3\xADseln\xC3\xADk", "\xC4\x8C\xC3\xADseln\xC3\xADk", {"\xC4\x8C"}}, // a key of two bytes
        {"Ex&it&", "Exit", {"i"}},                // a mark at the end marks nothing
        {"&Cut &Copy", "Cut Copy", {"C", "C"}},   // two marks: both are reported
        {"", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::without_access_key(c.caption), c.text) << c.caption;
        EXPECT_EQ(qv::access_keys(c.caption), c.keys) << c.caption;
    }
}

TEST(AccessKey, AnEscapedTextHasNoKeyAndReadsAsItWas)
{
    for (const std::string text : {"R&D pages.qvb", "&&", "plain", "&", ""}) {
        const std::string caption = qv::escape_access_keys(text);
        EXPECT_TRUE(qv::access_keys(caption).empty()) << caption;
        EXPECT_EQ(qv::without_access_key(caption), text);
    }
}

} // namespace
