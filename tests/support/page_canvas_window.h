#pragma once
// A page canvas over its own page, shown on the offscreen platform with the
// English language texts, and helpers that put plain elements, link segments
// and whole links on the page, for the page editor's window tests.

#include "support/english_texts.h"
#include "support/widget_application.h"

#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "page/widgets/uml_editor.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

namespace qv_test {

// One segment of a link: from (x1, y1) to (x2, y2).
struct Leg {
    int x1, y1, x2, y2;
};

template <class Editor = CUMLEditor>
struct BasicPageCanvasWindow : WidgetApplication {
    CUMLEntityContainer page;
    Editor editor; // declared after the page: it goes first

    explicit BasicPageCanvasWindow(int width = 900, int height = 700)
    {
        ensure_english_texts();
        page.SetSnapToGrid(false);
        page.SetGridVisible(false);
        editor.Create(&page);
        editor.resize(width, height);
        editor.show();
        editor.SetupScrollbars();
    }

    QWidget* view() { return editor.viewport(); }

    // A plain element of any size (the widget base draws nothing of itself).
    CUMLEntity* element(double left, double top, double right, double bottom, const std::string& package = "")
    {
        auto obj = std::make_unique<CUMLEntity>();
        obj->SetConstraints({1, 1}, {-1, -1});
        obj->SetRect(left, top, right, bottom);
        obj->SetPackage(package);
        CUMLEntity* raw = obj.get();
        page.Add(std::move(obj));
        return raw;
    }

    // A package shape: an element of type "uml_package" with a title.
    CUMLEntity* package_shape(const std::string& name, const std::string& title, const std::string& inside,
                              double left = 300, double top = 300)
    {
        CUMLEntity* obj = element(left, top, left + 100, top + 60, inside);
        obj->SetType("uml_package");
        page.RenameEntity(*obj, name);
        obj->SetTitle(title);
        return obj;
    }

    CUMLLineSegment* segment(const Leg& leg)
    {
        auto obj = std::make_unique<CUMLLineSegment>();
        obj->SetRect(leg.x1, leg.y1, leg.x2, leg.y2);
        CUMLLineSegment* raw = obj.get();
        page.Add(std::move(obj));
        return raw;
    }

    // A link from a side of one element to a side of another as a chain of
    // segments joined end to start.
    std::vector<CUMLLineSegment*> link(const std::vector<Leg>& legs, CUMLEntity* from, int fromSide, int fromOffset,
                                       CUMLEntity* to, int toSide, int toOffset)
    {
        std::vector<CUMLLineSegment*> chain;
        for (const Leg& leg : legs)
            chain.push_back(segment(leg));
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (i == 0) {
                chain[i]->SetLink(LinkStart, from->GetName());
                chain[i]->SetLinkType(LinkStart, fromSide);
                chain[i]->SetLinkOffset(LinkStart, fromOffset);
            } else {
                chain[i]->SetLink(LinkStart, chain[i - 1]->GetName());
                chain[i]->SetLinkType(LinkStart, LinkEnd);
            }
            if (i + 1 == chain.size()) {
                chain[i]->SetLink(LinkEnd, to->GetName());
                chain[i]->SetLinkType(LinkEnd, toSide);
                chain[i]->SetLinkOffset(LinkEnd, toOffset);
            } else {
                chain[i]->SetLink(LinkEnd, chain[i + 1]->GetName());
                chain[i]->SetLinkType(LinkEnd, LinkStart);
            }
        }
        return chain;
    }

    // What a repaint of the viewport shows.
    QImage paint()
    {
        QImage image(editor.viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        editor.PaintViewport(painter);
        painter.end();
        return image;
    }

    // The link segments on the page in index order.
    std::vector<CUMLLineSegment*> segments()
    {
        std::vector<CUMLLineSegment*> found;
        for (int i = 0; i < page.GetSize(); ++i) {
            if (auto* s = dynamic_cast<CUMLLineSegment*>(page.GetAt(i)))
                found.push_back(s);
        }
        return found;
    }
};

using PageCanvasWindow = BasicPageCanvasWindow<>;

} // namespace qv_test
