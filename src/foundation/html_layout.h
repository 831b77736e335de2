#pragma once
// Layout of parsed runs into a rectangle: runs are cut into fragments that fit
// the width, placed line by line with a common baseline per line, then each
// line is shifted for its alignment and the whole block centred vertically.

#include "foundation/html_atom.h"
#include "foundation/html_device.h"

#include <cstdint>
#include <vector>

struct HtmlLayoutResult {
    std::vector<CHTMLAtom> atoms; // placed fragments in drawing order
    std::int64_t bottom = 0;      // bottom of the laid-out block
};

// Lays the runs of html_parse out into rect, measuring with measurer.
//
// Wrapping: a run is placed whole when it ends left of the right edge;
// otherwise its last word (a run of letters of any script, word_letters.h,
// or any one other character) is cut off until it does, and the line is
// closed after the fragment. A line that holds nothing yet takes the run
// character by character instead, as long as it ends at or left of the right
// edge, and at least one character. A new line never starts with blanks;
// "\r\n" in a run closes the line.
// Baseline: a line's depth becomes a fragment's height whenever the fragment's
// ascent exceeds it, and every fragment of the line moves down by the depth
// less its ascent. The depth starts again at 0 after "\r\n" only.
// Empty lines get a one-space filler (line kHtmlNoLine, from x = 0) that keeps
// their height; lines are 1 pixel apart.
HtmlLayoutResult html_layout(HtmlMeasurer& measurer, const std::vector<CHTMLAtom>& runs, const HtmlRect& rect);
