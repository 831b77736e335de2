#pragma once
// A page file that loads and saves back byte for byte: read, saved into a
// temporary folder, and the copy read and saved again; both saves must give
// the file's bytes.

#include "page/uml_entity_container.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "support/file_bytes.h"

namespace qv_test {

inline void expect_saves_back_byte_for_byte(const std::string& path)
{
    const std::string original = read_bytes(path);
    ASSERT_FALSE(original.empty()) << path;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string copy = dir.path().toStdString() + "/copy.qvb";
    CUMLEntityContainer page;
    ASSERT_TRUE(page.Load(path));
    ASSERT_TRUE(page.Save(copy));
    EXPECT_EQ(read_bytes(copy), original);

    CUMLEntityContainer again;
    ASSERT_TRUE(again.Load(copy));
    ASSERT_TRUE(again.Save(copy));
    EXPECT_EQ(read_bytes(copy), original);
}

} // namespace qv_test
