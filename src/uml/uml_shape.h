#pragma once
// The common part of the class-diagram shapes (class, class template,
// interface, package): page elements without bindings or an element kind,
// whose title is their UML name. The base keeps what every shape shares:
// - the property dialog slot: the class-diagram dialogs are installed per
//   page-file type with qv::set_widget_dialog_maker (the program's start-up
//   does it, install_uml_dialogs); a type without one opens nothing;
// - copying: the title and the stereotype travel with a copy (clone, paste,
//   undo snapshots), which the widget base leaves to each element;
// - the shape section "SHAPE#0,<title>,<package>;" that the interface and
//   package lines end with (the widget base's line holds neither): readers
//   that do not know it pass it by like any unknown section.

#include "page/uml_entity.h"
#include "widgets/widget_dialog.h"

#include <memory>
#include <string>

class CUMLShape : public CUMLEntity {
public:
    // The tag of the shape section.
    static constexpr const char* kShapeKey = "SHAPE#";

    // type: the shape's page-file type (also the key of its dialog maker);
    // dialogTemplate: the dialog's template id.
    CUMLShape(const char* type, unsigned dialogTemplate);
    ~CUMLShape() override;

    // The widget base's copy, then the source shape's title (through
    // SetTitle) and stereotype.
    void Copy(const CDiagramEntity* src) override;

    // A clean record: the shapes are no web elements and have nothing to
    // check (the element list keeps them, the applet section passes them by).
    CExportData GetExportData() override { return CExportData{}; }

    // The title as stored, without the display format's prefix and suffix.
    std::string GetStoredTitle() const { return CDiagramEntity::GetTitle(); }

protected:
    // The line of the widget base followed by the shape section.
    std::string LineWithTitle() const;
    // Reads the widget base's line and then the shape section when the line
    // has one (a line without it keeps the title and package the shape has).
    bool ReadLineWithTitle(const std::string& line);
    // Grows the rectangle to the minimum size, moving only the right side
    // where it is too narrow and the bottom where it is too low; then the
    // links at the shape follow, when the rectangle changed. So a page read
    // again finds the shape as large as it can be and moves nothing, also at
    // the edge of the canvas, where a shape cannot grow at all.
    void GrowToMinimumSize();

private:
    qv::WidgetDialogSlot m_dialog;
};

// A new shape of that class holding a copy of the source (Clone).
template <class Shape>
std::unique_ptr<CDiagramEntity> clone_shape(const Shape& source)
{
    auto clone = std::make_unique<Shape>();
    clone->Copy(&source);
    return clone;
}

// A new shape of that class that read the line, or null (CreateFromString).
template <class Shape>
std::unique_ptr<Shape> shape_from_line(const std::string& line)
{
    auto shape = std::make_unique<Shape>();
    if (!shape->FromString(line))
        return nullptr;
    return shape;
}
