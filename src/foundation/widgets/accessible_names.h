#pragma once
// Names for a screen reader, one rule for every window of the program: each
// control (a button, a text field, a drop-down list, a spin box, a slider, a
// list or a table) that its code gave no accessible name gets the one a
// sighted user reads beside it, in the interface's language:
//   1. the text of the label whose buddy it is, wherever the label lies in
//      the window (Qt looks only among the control's siblings, and never for
//      lists and tables);
//   2. for the text field of a drop-down list or a spin box, and for the list
//      a drop-down list opens, the name of that control;
//   3. a button with a caption keeps the name Qt gives it, its caption;
//   4. its tool tip (an icon button's only words);
//   5. the title of the group box it lies in (a list in a group box).
// Access-key marks and a closing colon, full stop or ellipsis are left out. The name
// is given when the window is polished and taken again whenever the control
// is shown, its tip changes or the language changes, so a name that the rule
// gave follows its source. A name the control's own code set is never
// touched (a colour button names itself, see colour_box.h).

#include <QString>

class QWidget;

namespace qv {

// Installs the rule on the application object; once is enough, again does
// nothing. Goes with the application object.
void name_controls_for_screen_readers();
// Whether the rule is installed on the application object.
bool names_controls_for_screen_readers();

// What the window calls the control, as the rule finds it (1, 2, 4 and 5
// above, without the caption of a button); empty when nothing does.
QString control_caption(const QWidget& control);

// A caption as a name: without access-key marks, blanks at the ends, or a
// closing colon, full stop or ellipsis.
QString caption_as_name(QString caption);

} // namespace qv
