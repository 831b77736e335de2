// The main() of a test program that holds the tests of several source files
// (qv_test_each in cmake/QvCommon.cmake). "--source=FILE" runs the tests that
// FILE defines and no other, so that ctest runs each file's tests in a
// process of their own, as when every file was a program of its own; without
// it, or with a --gtest_filter, the program runs its tests as a GoogleTest
// program does.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// Whether the test was defined in the source file, named by its path from
// the project's folder: the compiler names it by a path that ends so
// (absolute, or relative to the build folder).
bool defined_in(const char* file, const std::string& source)
{
    if (file == nullptr)
        return false;
    const std::string path = std::filesystem::path(file).lexically_normal().generic_string();
    return path == source
           || (path.size() > source.size() && path.compare(path.size() - source.size(), source.size(), source) == 0
               && path[path.size() - source.size() - 1] == '/');
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::string source;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, 9) != "--source=") {
            std::cerr << argv[0] << ": unknown argument " << arg << " (--source=FILE, or GoogleTest's)\n";
            return 2;
        }
        source = std::filesystem::path(arg.substr(9)).lexically_normal().generic_string();
    }
    // A filter of GoogleTest's own chooses among all the tests of the program:
    // a death test's child process gets its test so, with the arguments of
    // its parent.
    if (source.empty() || GTEST_FLAG_GET(filter) != "*")
        return RUN_ALL_TESTS();

    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    std::string filter;
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            if (defined_in(test.file(), source))
                filter += std::string(filter.empty() ? "" : ":") + suite.name() + "." + test.name();
        }
    }
    if (filter.empty()) {
        std::cerr << argv[0] << ": no test is defined in " << source << "\n";
        return 1;
    }
    GTEST_FLAG_SET(filter, filter);
    return RUN_ALL_TESTS();
}
