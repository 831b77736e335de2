#pragma once
// Everything libarkhive.so.1 offers.

#include "arkhive/collect_paths.h"
#include "arkhive/collect_records.h"
#include "arkhive/expstrings.h"
#include "arkhive/zip_archive.h"
#include "arkhive/zip_records.h"
