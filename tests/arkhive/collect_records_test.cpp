// The comparator of the directory maps and the library's locale.
#include "arkhive/collect_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unistd.h>
#include <vector>

TEST(CharIcaseLess, CharactersCompareByTheirUpperCase)
{
    const _char_icase_less less;
    struct Case {
        char a, b;
        bool result;
    };
    const Case cases[] = {
        {'a', 'B', true}, {'B', 'a', false}, {'a', 'A', false}, {'A', 'a', false},
        {'z', '_', true}, // 'Z' (0x5A) comes before '_' (0x5F), though 'z' (0x7A) does not
        {'\x80', 'A', true}, {'A', '\x80', false}, // signed: bytes from 0x80 up come first
    };
    for (const Case& c : cases)
        EXPECT_EQ(less(c.a, c.b), c.result) << c.a << " " << c.b;
    EXPECT_TRUE(less(L'a', L'B'));
    EXPECT_FALSE(less(L'b', L'A'));
    EXPECT_TRUE(less(L'Z', L'\x17D')) << "wide characters compare as unsigned values";
    EXPECT_TRUE(less(L'\xFFFF', L'\x10000')) << "beyond 16 bits nothing is cut off";
}

TEST(CharIcaseLess, TextsOrderWithoutRegardToCaseButNeverMerge)
{
    const _char_icase_less less;
    struct Case {
        const char* a;
        const char* b;
        bool result;
    };
    const Case cases[] = {
        {"abc", "ABD", true}, {"ABD", "abc", false}, {"ab", "ABC", true}, {"ABC", "ab", false},
        {"", "a", true},      {"a", "", false},      {"same", "same", false},
        // Texts that differ only in letter case are distinct keys, next to each other.
        {"Images", "images", true}, {"images", "Images", false}, {"images", "IMAGESa", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(less(std::string(c.a), std::string(c.b)), c.result) << c.a << " < " << c.b;
        const std::string a = c.a, b = c.b;
        EXPECT_EQ(less(std::wstring(a.begin(), a.end()), std::wstring(b.begin(), b.end())), c.result) << c.a;
    }

    std::vector<std::string> keys = {"images", "b", "Images", "A", "IMAGES", "a", "img"};
    std::sort(keys.begin(), keys.end(), less);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "a", "b", "IMAGES", "Images", "images", "img"}));
}

// The library builds its locale from the environment when it is loaded; a
// locale name that is not installed must not stop it from loading.
TEST(CharIcaseLess, UnknownLocaleNameFallsBackToTheClassicLocale)
{
    if (std::getenv("ARKHIVE_CHILD"))
        GTEST_SKIP() << "already the child";
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string command = std::string("ARKHIVE_CHILD=1 LC_ALL=xx_XX.no-such-locale LANG=xx_XX '") + self +
                                "' --gtest_filter='CharIcaseLess.Texts*' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}
