#pragma once
// Qt's own file dialog in its widget form carries texts of its own; these
// come from the language bundle instead ("file dialog" section).

class QFileDialog;

// Look-in, file-name, file-type and cancel labels from the bundle; each
// label linked to its field as its buddy, so a screen reader names the field
// by it; the list of places and the listing named apart.
void set_file_dialog_texts(QFileDialog& dialog);
