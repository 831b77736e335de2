#pragma once
// The page file is saved through the program's one safe writer.
#include "foundation/safe_file_save.h"
