/*
 * Builds a gallery window around a page canvas: registers widget factories and diagram kinds,
 * loads a sample page from the source tree, lets an optional callback add content, then creates
 * the editor on that page and sizes the frame.
 */
#include "page_canvas_frame.h"

#include "gallery.h"

#include "uml/class_diagram_setup.h"
#include "widgets/widget_factories.h"

#include <QVBoxLayout>

PageCanvasFrame::PageCanvasFrame(const std::string& sample, const char* title, QSize size,
                                 const std::function<void(CUMLEntityContainer&)>& prepare)
{
    register_widget_factories();
    register_class_diagrams();
    setWindowTitle(QString::fromUtf8(title));
    m_page.Load(qv_screens::source_folder() + "/samples/pages/" + sample);
    // Runs before the editor is created, so any content it adds is already on the page when the
    // canvas first shows it.
    if (prepare)
        prepare(m_page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_editor = new CUMLEditor(this);
    m_editor->Create(&m_page);
    m_editor->ApplyBackground();
    layout->addWidget(m_editor);
    resize(size);
}

// The canvas goes before the page it shows.
PageCanvasFrame::~PageCanvasFrame()
{
    // Members are destroyed before the QWidget base deletes its children, so leaving the editor to
    // Qt would let it outlive m_page.
    delete m_editor;
}
