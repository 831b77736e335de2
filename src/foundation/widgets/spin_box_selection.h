#pragma once
// A spin box's text is typed into the text field inside it, which Qt keeps
// from a screen reader (the spin box is read in its stead), yet Qt tells the
// selection as the inner field's (the cursor's moves it tells as the spin
// box's): the reader, which never met that field, says nothing when
// Shift+arrows, Shift+Home or Shift+End select in a spin box. Here the
// selection is told as the spin box's, as a text field's is told as its own.

class QAbstractSpinBox;

namespace qv {

// The spin box's inner field tells its selection as the spin box's from now
// on; again for the same field does nothing.
void tell_spin_box_selection(QAbstractSpinBox& box);

} // namespace qv
