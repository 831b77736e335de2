#pragma once
// Qt's file dialog in its widget form writes the sizes and dates of its
// listing in the system's conventions, whatever the program's language; here
// they are written in the program's default locale, which follows the
// interface language (the type names follow it already), a size in bytes
// with the unit in the form its count asks for (data_size_text), and the
// columns are as wide as their texts.

class QFileDialog;

// Puts a model over the dialog's listing that writes the size and date
// columns in the default locale. Call before the dialog selects a folder or
// a file; a native dialog keeps its own listing.
void list_in_default_locale(QFileDialog& dialog);
