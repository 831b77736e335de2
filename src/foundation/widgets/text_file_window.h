#pragma once
// The text-file class with the transfers between a file and a window: a
// window's text (the content of an edit field, the caption of a label or
// button, otherwise the window title) or the items of a list widget.
// A missing window fails with "Bad Window handle as parameter" (and a debug
// assertion) before the file is touched; a caller that may outlive its window
// passes it from a QPointer, which is null once the window is gone.

#include "foundation/text_file.h"

class QListWidget;
class QWidget;

class CWindowTextFile : public CTextFile {
public:
    using CTextFile::CTextFile;

    // Reads the whole text and makes it the window's text.
    bool LoadWindowText(std::string& name, QWidget* window);
    // Appends every non-empty line of the file to the list (which is not emptied first).
    bool LoadListBox(std::string& name, QListWidget* list);
    // Writes the window's text as WriteText does.
    bool SaveWindowText(std::string& name, QWidget* window);
    // Writes the list's items, in order, as WriteLines does.
    bool SaveListBox(std::string& name, QListWidget* list);

private:
    bool CheckWindow(const QWidget* window);
};
