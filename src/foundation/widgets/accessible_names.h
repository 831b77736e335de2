#pragma once
// Names for a screen reader, one rule for every window of the program: each
// control (a button, a text field, a drop-down list, a spin box, a slider, a
// list or a table) that its code gave no accessible name gets the one a
// sighted user reads beside it, in the interface's language:
//   1. a button with a caption keeps the name Qt gives it, its caption;
//   2. the text of the label whose buddy it is, wherever the label lies in
//      the window (Qt looks only among the control's siblings, and never for
//      lists and tables);
//   3. for the list a drop-down list opens, the name of that list;
//   4. for an icon button, its tool tip (its only words);
//   5. the label of its form row (a field with a button beside it);
//   6. for a part of a control made of parts (the text field of a drop-down
//      list or of a spin box, a field beside a check box in one widget), the
//      name or the label of the whole;
//   7. its tool tip;
//   8. the title of the group box it lies in (a list in a group box);
//   9. for a list or a table, the caption of its tab page, else the title of
//      its window: it is their content.
// Qt's own parts without words are named too (a tool bar's button of the
// tools it has no room for), and so are the fields of Qt's own dialogs that
// show none or share one (qt_dialog_names.h), as such a dialog is polished.
// A tab bar the eye does not see is left out of what a screen reader finds
// (hidden_tab_bars.h), a pane that only lays out pages or page windows is
// passed in silence on the way to their controls (panes_as_layout.h), a tab
// page is said by its tab's caption (tab_page_names.h), a
// drop-down list is read with its value
// (combo_box_value.h), and a text field answers a screen reader's every
// query of its text (text_field_accessible.h). Access-key marks and a
// closing colon, full stop or ellipsis are left out. The name is given when the window is polished
// and taken again whenever the control is shown, its tip changes or the
// language changes, so a name that the rule gave follows its source. A name
// the control's own code set is never touched (a colour button names itself,
// see colour_box.h).
//
// A tip that says no more than the name (an icon button named by its tip, a
// button whose tip repeats its caption) is not read as the control's
// description: Qt reads the tip as the description of a control that has
// none, and a screen reader would say the words twice. A description the
// control's code set stays.
//
// A drop-down list is the exception Qt makes on Linux: the accessibility bus
// reads its value as its name and its label through the label's link, so
// its label must be its buddy (and its sibling).

#include <QString>

class QWidget;

namespace qv {

// Installs the rule on the application object; once is enough, again does
// nothing. Goes with the application object (the tab bars' and the panes'
// rules and the fields' text stay with the program).
void name_controls_for_screen_readers();
// Whether the rule is installed on the application object.
bool names_controls_for_screen_readers();

// Whether a screen reader announces the widget as a control of its own, one
// that the rule names: a button, a text field, a drop-down list, a spin box,
// a slider, a list or a table. A scroll bar belongs to the view it scrolls,
// a header to its table (Qt shows its cells as the table's).
bool is_announced_control(const QWidget& w);

// What the window calls the control, as the rule finds it (2 to 9 above, and
// Qt's parts); empty when nothing does.
QString control_caption(const QWidget& control);

// Whether the control's own code set its name (not the rule).
bool named_by_its_code(const QWidget& control);

// A caption as a name: without access-key marks, blanks at the ends, or a
// closing colon, full stop or ellipsis.
QString caption_as_name(QString caption);

} // namespace qv
