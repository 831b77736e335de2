#pragma once
// A page canvas on a sample page for the gallery, owning the page: the page is
// loaded (every element kind of the program known), prepared (extra content
// for the picture) and then shown.

#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"

#include <QWidget>

#include <functional>
#include <string>

class PageCanvasFrame : public QWidget {
public:
    // sample: a file of samples/pages/.
    PageCanvasFrame(const std::string& sample, const char* title, QSize size,
                    const std::function<void(CUMLEntityContainer&)>& prepare = {});
    ~PageCanvasFrame() override;

    CUMLEditor* editor() const { return m_editor; }
    CUMLEntityContainer& page() { return m_page; }

private:
    CUMLEntityContainer m_page;
    CUMLEditor* m_editor = nullptr;
};
