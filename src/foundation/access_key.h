#pragma once
// Access keys of captions: a menu item's or a button's caption marks its key
// with "&" before the character ("Save &as…" is chosen by A), and "&&"
// stands for a plain "&".

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The caption as it reads: the marks gone, each "&&" a plain "&".
std::string without_access_key(std::string_view caption);

// A text shown as a caption with no key of its own (a file name in a menu):
// each "&" doubled.
std::string escape_access_keys(std::string_view text);

// Every marked character of the caption, in order, each as its UTF-8 bytes;
// empty when the caption has no key. A mark at the very end marks nothing.
std::vector<std::string> access_keys(std::string_view caption);

} // namespace qv
