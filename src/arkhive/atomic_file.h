#pragma once
// Files the archive library writes go through the program's one safe writer.
#include "foundation/safe_file_save.h"

namespace arkhive {

using atomic_file_writer = qv::safe_file_writer;

} // namespace arkhive
