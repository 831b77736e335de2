#pragma once
// Finding the active document or view of the main window. The main window is
// a QMainWindow: with a QMdiArea as its central widget each child window holds
// one view; otherwise the central widget is its one view. A view is a widget
// that also derives from CView and so names the document it shows.

#include <QWidget>

#include <type_traits>
#include <vector>

namespace qv {

// Base of the program's documents (a page document, for instance).
class CDocument {
public:
    virtual ~CDocument() = default;
};

// Mixed into a view widget: the document the view shows.
class CView {
public:
    virtual ~CView() = default;
    virtual CDocument* GetDocument() const = 0;
};

// The active view's widget: the current child window's widget, or the plain
// main window's central widget; null when there is none, for no main window,
// and (with a debug assertion) for a main window that is no QMainWindow.
QWidget* GetMainActiveView(QWidget* mainWindow);

// The document of the active view; null when there is no active view or it is no CView.
CDocument* GetMainActiveDocument(QWidget* mainWindow);

// The active view or document only when it is of class T (or derived from it).
template <class T>
T* GetActiveViewOf(QWidget* mainWindow)
{
    static_assert(std::is_base_of_v<CView, T> && std::is_base_of_v<QWidget, T>, "a view class");
    return dynamic_cast<T*>(GetMainActiveView(mainWindow));
}
template <class T>
T* GetActiveDocumentOf(QWidget* mainWindow)
{
    static_assert(std::is_base_of_v<CDocument, T>, "a document class");
    return dynamic_cast<T*>(GetMainActiveDocument(mainWindow));
}

// Every open document, once each, in the order their first views were opened
// (documents is emptied first). No main window: a debug assertion, nothing listed.
void GetAllDocuments(QWidget* mainWindow, std::vector<CDocument*>& documents);

} // namespace qv
