#pragma once
// String-list files (.efl): an ordered list of texts in a small scrambled
// binary image guarded by a CRC-16 and padded to whole KiB.
//
// Narrow strings are UTF-8, whatever the process locale; wide strings are
// converted to and from UTF-8. One implementation serves the archive library
// (which exports these functions) and the main program (which links the
// static arkhive_strings library).

#include "arkhive/arkhive_api.h"
#include "foundation/dynamic_buffer.h"

#include <list>
#include <string>

namespace expstrings {

// Builds the image of the list in out (previous content freed). Each string
// is taken up to its first zero byte, the end of a string in the image.
ARKHIVE_API void ToOutBuf(dynamic_buffer<unsigned char>& out, const std::list<std::string>& strings);
ARKHIVE_API void ToOutBuf(dynamic_buffer<unsigned char>& out, const std::list<std::wstring>& strings);

// Writes the image to path through a temporary file in the same folder that
// replaces the target only when it was written and synced whole; a failure
// leaves an existing file untouched. True on success.
ARKHIVE_API bool ToFile(const char* path, const std::list<std::string>& strings);
ARKHIVE_API bool ToFile(const wchar_t* path, const std::list<std::string>& strings);

// Checks and decodes the image of len bytes held in buf, which is unscrambled
// in place (whatever the checks decide, once len > 20). On success the strings
// are appended to out; on any failure out is left as it was.
ARKHIVE_API bool FromInBuf(std::list<std::string>& out, unsigned char* buf, unsigned len);
ARKHIVE_API bool FromInBuf(std::list<std::wstring>& out, unsigned char* buf, unsigned len);

// Reads the whole file and decodes it with FromInBuf.
ARKHIVE_API bool FromFile(std::list<std::string>& out, const char* path);
ARKHIVE_API bool FromFile(std::list<std::string>& out, const wchar_t* path);

} // namespace expstrings
