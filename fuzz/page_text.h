#pragma once
// A page read from text and written again, as the page fuzz targets compare
// it: a page must settle, so that what it writes reads back to the same text.

#include "page/uml_entity_container.h"

#include <string>
#include <string_view>

// The page file's place: a folder that does not exist, so that no path the
// input names is found beside it.
inline const std::string kFuzzPagePath = "/nonexistent-qv-fuzz/pages/page.qvb";

inline std::string written_page(const CUMLEntityContainer& page)
{
    std::string text;
    page.GetText(text, kFuzzPagePath);
    return text;
}

inline std::string rewritten_page(std::string_view data)
{
    CUMLEntityContainer page;
    page.LoadFromData(data, kFuzzPagePath);
    return written_page(page);
}
