#pragma once
// The three files of a recovery copy, named for the tests that stop a
// copy's write at one of them.

#include "shell/recovery_store.h"

#include <string>

namespace shell_test {

// In the order a write after a failed one reaches them.
enum class CopyFile { base, record, copy };

inline std::string copy_file_path(CopyFile file, const std::string& copy)
{
    switch (file) {
    case CopyFile::base:
        return qv::recovery_base_path(copy);
    case CopyFile::record:
        return qv::recovery_record_path(copy);
    case CopyFile::copy:
        break;
    }
    return copy;
}

} // namespace shell_test
