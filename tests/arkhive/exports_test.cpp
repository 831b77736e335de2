// The library's dynamic symbol table holds exactly the exports kept in the
// repository's list: nothing of the standard library, the zip library or the
// foundation leaks out, and no export goes missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace {

std::set<std::string> listed_exports()
{
    std::set<std::string> names;
    std::ifstream in(ARKHIVE_EXPORTS_LIST);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#')
            names.insert(line);
    }
    return names;
}

// "nm -DC --defined-only" lines are "<address> <type> <name>"; constructors
// appear twice (complete and base object), under one name.
std::set<std::string> defined_symbols()
{
    std::set<std::string> names;
    std::FILE* pipe = ::popen("nm -DC --defined-only '" ARKHIVE_LIBRARY_FILE "'", "r");
    if (!pipe)
        return names;
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        const auto first = line.find(' ');
        const auto second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second != std::string::npos)
            names.insert(line.substr(second + 1));
    }
    ::pclose(pipe);
    return names;
}

} // namespace

TEST(ArkhiveExports, ExactlyTheListedFunctions)
{
    if (std::system("command -v nm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "nm is not installed";
    const auto listed = listed_exports();
    ASSERT_EQ(listed.size(), 34u) << "the library's boundary";
    const auto defined = defined_symbols();
    std::set<std::string> missing, extra;
    std::set_difference(listed.begin(), listed.end(), defined.begin(), defined.end(),
                        std::inserter(missing, missing.end()));
    std::set_difference(defined.begin(), defined.end(), listed.begin(), listed.end(),
                        std::inserter(extra, extra.end()));
    for (const auto& name : missing)
        ADD_FAILURE() << "not exported: " << name;
    for (const auto& name : extra)
        ADD_FAILURE() << "exported but not listed: " << name;
}
