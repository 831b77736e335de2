/*
 * Checks that file_holder closes its FILE when the scope is left, whether normally or by an
 * exception, and that a move leaves exactly one owner. Whether a file is open is judged from its
 * descriptor.
 */
#include "foundation/file_holder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>

namespace {

bool fd_open(int fd)
{
    // fcntl with F_GETFD fails with EBADF only for a closed descriptor; any other failure still
    // counts as open.
    return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

TEST(FileHolder, ClosesOnEveryWayOutOfTheScope)
{
    { file_holder none(nullptr); } // destroying a null holder does nothing

    int fd = -1;
    {
        file_holder f(std::tmpfile());
        ASSERT_TRUE(f);
        fd = fileno(f.get());
        EXPECT_TRUE(fd_open(fd));
    }
    EXPECT_FALSE(fd_open(fd));

    try {
        file_holder f(std::tmpfile());
        fd = fileno(f.get());
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(fd_open(fd));
}

TEST(FileHolder, MoveKeepsOneOwner)
{
    file_holder a(std::tmpfile());
    std::FILE* f = a.get();
    file_holder b(std::move(a));
    EXPECT_EQ(a.get(), nullptr); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(b.get(), f);
    EXPECT_TRUE(b.close());
    // The second close returns false because the first one already released the file.
    EXPECT_FALSE(b.close()) << "nothing left to close";
}

} // namespace
