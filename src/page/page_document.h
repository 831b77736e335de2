#pragma once
// What a page needs of the document that owns it: the path of its page file.
// The program's page document implements it; the page never owns it.

#include <string>

namespace qv {

class PageDocument {
public:
    virtual ~PageDocument() = default;
    // The full path of the document's page file; empty for a page not saved yet.
    virtual std::string GetPathName() const = 0;
};

} // namespace qv
