#pragma once
// Keys in Qt's file dialog in its widget form as in every other dialog of the
// programs: Enter on a focused button presses it, elsewhere the dialog's
// accepting button (enter_as_ok.h), and Tab goes in the order the layouts
// show the controls (tab_chain.h).

class QFileDialog;

namespace qv {

// Once the dialog's controls are all made; again after it makes more.
void take_file_dialog_keys(QFileDialog& dialog);

} // namespace qv
