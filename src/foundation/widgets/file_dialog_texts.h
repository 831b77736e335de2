#pragma once
// Qt's own file dialog in its widget form carries texts of its own; a program
// gives it its words instead: the main program from its language bundle
// ("file dialog" section), the packer from its own texts.

#include <QString>

class QFileDialog;

// The labels and the names a file dialog shows or is read by.
struct FileDialogTexts {
    QString look_in;
    QString file_name;
    QString file_type;
    QString cancel;
    QString places;  // the list of places, which shows no label
    QString listing; // the folder's listing, which shows none either
};

// The main program's words, from the language bundle.
FileDialogTexts bundle_file_dialog_texts();

// Look-in, file-name, file-type and cancel labels from the texts; each label
// linked to its field as its buddy, so a screen reader names the field by it;
// the list of places and the listing named apart.
void set_file_dialog_texts(QFileDialog& dialog, const FileDialogTexts& texts);
// The same with the bundle's words.
void set_file_dialog_texts(QFileDialog& dialog);
