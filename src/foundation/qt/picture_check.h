#pragma once
// A picture chosen for a page is read before it is taken: one that cannot be
// loaded is named to the user with the reason (too large, or no readable
// picture), so that the page does not take a picture it cannot show or export.

#include <string>
#include <vector>

// True when every file loads as a picture; else the user is told which files
// do not and why, and the answer is false.
bool pictures_load_or_tell(const std::vector<std::string>& paths);
