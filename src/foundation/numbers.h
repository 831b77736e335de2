#pragma once
// Number parsing and formatting: digit values and bounded parsers, the
// general number reader and the fixed-width formatters.

#include "foundation/general_number.h"
#include "foundation/numbers_format.h"
#include "foundation/numbers_parse.h"
