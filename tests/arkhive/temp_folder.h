#pragma once
// The archive tests' name for the shared temporary folder of the tests.

#include "support/temp_folder.h"

using temp_folder = qv_test::TempFolder;
