#pragma once
// Sample pages of the project: a sample is what its builder writes, and it
// loads and saves back byte for byte.

#include "page/uml_entity_container.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/file_bytes.h"

namespace qv_test {

// The sample file holds what the page built by the test writes; with the
// environment variable QV_WRITE_SAMPLE_PAGE set, the page is written to it
// instead (after a format change) and the test skipped.
#define QV_EXPECT_SAMPLE_IS_CURRENT(page, path)                                                      \
    do {                                                                                             \
        std::string written_;                                                                        \
        (page).GetText(written_, (path));                                                            \
        if (std::getenv("QV_WRITE_SAMPLE_PAGE") != nullptr) {                                        \
            ASSERT_TRUE((page).Save(path));                                                          \
            GTEST_SKIP() << "sample page written to " << (path);                                     \
        }                                                                                            \
        EXPECT_EQ(qv_test::read_bytes(path), written_)                                               \
            << "the sample page is out of date: run this test with QV_WRITE_SAMPLE_PAGE=1";         \
    } while (false)

// Read from a copy in a temporary folder (with the page's "images" folder
// beside it, so picture paths stay relative to the page file), saved, and the
// copy read and saved again: both saves give the file's bytes.
inline void expect_saves_back_byte_for_byte(const std::string& path)
{
    SCOPED_TRACE(path);
    const std::string original = read_bytes(path);
    ASSERT_FALSE(original.empty()) << path;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder(dir.path().toStdString());
    const std::filesystem::path images = std::filesystem::path(path).parent_path() / "images";
    if (std::filesystem::is_directory(images))
        std::filesystem::copy(images, folder / "images", std::filesystem::copy_options::recursive);
    const std::string source = (folder / "source.qvb").string();
    std::filesystem::copy_file(path, source);
    const std::string copy = (folder / "copy.qvb").string();
    CUMLEntityContainer page;
    ASSERT_TRUE(page.Load(source));
    ASSERT_TRUE(page.Save(copy));
    EXPECT_EQ(read_bytes(copy), original);

    CUMLEntityContainer again;
    ASSERT_TRUE(again.Load(copy));
    ASSERT_TRUE(again.Save(copy));
    EXPECT_EQ(read_bytes(copy), original);
}

} // namespace qv_test
