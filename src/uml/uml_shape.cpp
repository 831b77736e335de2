/*
 * Common base of the UML shapes. It owns the property dialog, copies the title and stereotype, and
 * writes and reads the title section of a shape's line. GrowToMinimumSize enlarges the rectangle
 * to its minimum size and asks the page to adjust links, but only when the rectangle really
 * changed.
 */
#include "uml/uml_shape.h"

#include "foundation/field_splitter.h"
#include "page/uml_entity_container.h"
#include "plc/items/item_records.h"

CUMLShape::CUMLShape(const char* type, unsigned dialogTemplate)
{
    SetType(type);
    // The dialog gets the same type string as the shape.
    m_dialog.SetType(type);
    SetPropertyDialog(&m_dialog, dialogTemplate);
}

CUMLShape::~CUMLShape()
{
    // The dialog's window is destroyed only when one exists.
    if (m_dialog.HasWindow())
        m_dialog.DestroyWindow();
}

void CUMLShape::Copy(const CDiagramEntity* src)
{
    if (src == nullptr || src == this)
        return;
    CUMLEntity::Copy(src);
    // The title is read from the CDiagramEntity base but set through the virtual SetTitle, so a
    // derived shape's title handling applies to the copy.
    SetTitle(src->CDiagramEntity::GetTitle());
    if (const auto* shape = dynamic_cast<const CUMLEntity*>(src))
        SetStereotype(shape->GetStereotype());
}

std::string CUMLShape::LineWithTitle() const
{
    // The section holds a literal 0 field, then the escaped title and the escaped package, and
    // ends in ";".
    return CUMLEntity::GetString() + kShapeKey + "0," + qv::escaped_text(GetStoredTitle()) + "," +
           qv::escaped_text(GetPackage()) + ";";
}

bool CUMLShape::ReadLineWithTitle(const std::string& line)
{
    if (!CUMLEntity::FromString(line))
        return false;
    std::string value;
    // A line without the title section still reads successfully, and title and package are left
    // unchanged. Field 0 is skipped.
    if (qv::find_item_record(line, kShapeKey, value)) {
        const CFieldSplitter fields(value, ",");
        std::string title;
        std::string package;
        fields.GetField(1, title);
        fields.GetField(2, package);
        SetPackage(qv::unescaped_text(std::move(package)));
        SetTitle(qv::unescaped_text(std::move(title)));
    }
    return true;
}

void CUMLShape::GrowToMinimumSize()
{
    const qv::Size minimum = GetMinimumSize();
    const qv::Rect before = GetRect();
    double right = GetRight();
    double bottom = GetBottom();
    // Each dimension only grows, and only when its minimum is positive. A rectangle already at or
    // above its minimum is never shrunk.
    if (minimum.cx > 0 && before.Width() < minimum.cx)
        right = GetLeft() + minimum.cx;
    if (minimum.cy > 0 && before.Height() < minimum.cy)
        bottom = GetTop() + minimum.cy;
    if (right == GetRight() && bottom == GetBottom())
        return;
    SetRect(GetLeft(), GetTop(), right, bottom);
    // Links follow a change only: without one they would be put again where
    // they attach, which moves the elements at their other ends whenever two
    // links to the same elements disagree.
    if (GetRect() == before)
        return;
    if (CUMLEntityContainer* page = GetUMLContainer())
        page->AdjustLinks(this);
}
