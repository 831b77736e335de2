// The two sample pages in the page canvas, every widget drawn as it will look:
// the sample page (every kind in a realistic state) and the edge-case page
// (long texts, tiny sizes, empty lists, missing pictures, turned scales).

#include "gallery.h"

#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "widgets/widget_factories.h"

#include <QApplication>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace {

class SamplePageCanvas : public QWidget {
public:
    SamplePageCanvas(const std::string& file, int width, int height)
    {
        register_widget_factories();
        setWindowTitle(QString::fromStdString(file));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_editor = new CUMLEditor(this);
        m_editor->Create(&m_page);
        m_page.Load(qv_screens::source_folder() + "/samples/pages/" + file);
        m_editor->ApplyBackground();
        layout->addWidget(m_editor);
        resize(width, height);
    }

    ~SamplePageCanvas() override { delete m_editor; }

private:
    CUMLEntityContainer m_page;
    CUMLEditor* m_editor = nullptr;
};

std::unique_ptr<QWidget> show_page(const std::string& file, int width, int height)
{
    auto canvas = std::make_unique<SamplePageCanvas>(file, width, height);
    canvas->show();
    QApplication::processEvents();
    return canvas;
}

} // namespace

QV_SCREEN(make_sample_page_widgets, "page-sample-widgets") { return show_page("sample.qvb", 740, 580); }
QV_SCREEN(make_edge_case_page, "page-edge-cases") { return show_page("edge_cases.qvb", 1040, 660); }
