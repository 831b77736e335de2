// The class box: name compartment, attribute and operation compartments.

#include "uml/uml_entity_class.h"

#include "canvas/legacy_painter.h"
#include "uml/member_access.h"
#include "uml/shape_text.h"

#include <QPainter>

namespace {

// Both heights are at zoom 1. Draw multiplies each by the zoom and rounds it, so at zoom 1.5 a
// member row is 21 pixels high and the font 18.
constexpr double kFontHeight = 12.0;
constexpr double kRowHeight = 14.0;

// The fonts of the box, all of one face and height.
struct ClassFonts {
    QFont normal;
    QFont italic;
    QFont underline;
    QFont italicUnderline;
    QFont bold;
    QFont boldItalic;

    // The font of a member by its static (1) and abstract (2) flags.
    const QFont& Member(int flags) const
    {
        // The two flags combine rather than exclude each other. A member that is both static and
        // abstract gets italic underline, one that is only static gets underline, and one that is
        // only abstract gets italic.
        const bool isStatic = (flags & MemberStatic) != 0;
        const bool isAbstract = (flags & MemberAbstract) != 0;
        if (isStatic && isAbstract)
            return italicUnderline;
        if (isStatic)
            return underline;
        if (isAbstract)
            return italic;
        return normal;
    }
};

ClassFonts make_fonts(const std::string& face, int height, const QPainter* dc)
{
    using qv::shape_font;
    return {shape_font(face, height, {}, dc),
            shape_font(face, height, {.italic = true}, dc),
            shape_font(face, height, {.underline = true}, dc),
            shape_font(face, height, {.italic = true, .underline = true}, dc),
            shape_font(face, height, {.bold = true}, dc),
            shape_font(face, height, {.bold = true, .italic = true}, dc)};
}

// ", " becomes a line break.
std::string properties_as_lines(std::string text)
{
    // The search resumes one past the inserted newline, so the text is scanned once. For example,
    // "a, b, c" becomes "a\nb\nc".
    std::string::size_type at = 0;
    while ((at = text.find(", ", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        ++at;
    }
    return text;
}

} // namespace

// Layout runs top to bottom: the name compartment, a separator, the attribute rows, a separator,
// then the operation rows. The y value advances by one zoomed row for each drawn line.
void CUMLEntityClass::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    const double zoom = GetZoom();
    const int c = qv::to_int_rounded(GetMarkerSize().cx * zoom);
    const int row = qv::to_int_rounded(kRowHeight * zoom);
    // The inner rectangle is inset by a zoomed marker width at the sides and by half of one at the
    // top and bottom. With c = 8 it is 8 pixels in from each side and 4 from the top.
    qv::Rect inner{rect.left + c, rect.top + c / 2, rect.right - c, rect.bottom - c / 2};
    const ClassFonts fonts = make_fonts(GetFontName(), qv::to_int_rounded(kFontHeight * zoom), dc);

    qv::select_black_pen(*dc);
    qv::select_solid_brush(*dc, GetFillColor());
    qv::draw_rectangle(*dc, rect);

    // The headerRows value counts the rows above the first separator: 1 for the title, 1 more for
    // a stereotype, and then one per property.
    int headerRows = 1;
    if (!GetStereotype().empty()) {
        qv::draw_shape_text(dc, inner, "« " + GetStereotype() + " »", fonts.normal, qv::ShapeTextAlign::Centre);
        headerRows = 2;
        inner.top += row;
    }
    qv::draw_shape_text(dc, {inner.left, inner.top, inner.right, inner.top + row}, GetTitle(),
                        IsAbstract() ? fonts.boldItalic : fonts.bold, qv::ShapeTextAlign::Centre);
    const std::string properties = properties_as_lines(GetProperties()->GetString(2));
    if (!properties.empty()) {
        // The wrapped properties get one row per entry of the property container. This is measured
        // by GetSize, not by the number of lines in the text.
        const int count = GetProperties()->GetSize();
        inner.top += row;
        qv::draw_shape_text(dc, {inner.left, inner.top, inner.right, inner.top + count * row}, properties,
                            fonts.normal, qv::ShapeTextAlign::CentreWrapped);
        headerRows += count;
        inner.top += count * row;
    }

    // The separator position is taken from rect.top, not from inner.top. With c = 8, row = 14 and
    // only a title, it lies at rect.top + 22.
    int y = rect.top + c + headerRows * row;
    qv::select_black_pen(*dc);
    qv::draw_line(*dc, {rect.left, y}, {rect.right, y});

    const int options = GetDisplayOptions();
    const bool hideAccess = (options & HideAccessSigns) != 0;
    // Each member row is inset by half a marker width on both sides and takes one row. After
    // drawing, y moves down to the next row.
    const auto memberRow = [&](const std::string& text, const QFont& font) {
        qv::draw_shape_text(dc, {rect.left + c / 2, y, rect.right - c / 2, y + row}, text, font,
                            qv::ShapeTextAlign::Left);
        y += row;
    };

    int shown = 0;
    if ((options & HideAttributes) == 0) {
        for (const auto& attribute : *GetAttributeContainer()) {
            if ((options & ShowPublicOnly) != 0 && attribute->access != AccessPublic)
                continue;
            memberRow(attribute->GetDisplayString(hideAccess), fonts.Member(attribute->flags));
            ++shown;
        }
    }
    // When fewer attributes were drawn than GetAttributeCount reports, one "..." row stands for
    // the rest. This happens after HideAttributes or ShowPublicOnly filtering.
    if (shown < GetAttributeCount())
        memberRow("...", fonts.normal);
    // A class without attributes still gets one empty row, so the attribute compartment never
    // collapses to zero height.
    if (GetAttributeCount() == 0)
        y += row;

    // Half a zoomed marker width of space lies above the second separator and half below it.
    y += c / 2;
    qv::select_black_pen(*dc);
    qv::draw_line(*dc, {rect.left, y}, {rect.right, y});
    y += c / 2;

    shown = 0;
    if ((options & HideOperations) == 0) {
        for (const auto& operation : *GetOperationContainer()) {
            if ((options & ShowPublicOnly) != 0 && operation->access != AccessPublic)
                continue;
            memberRow(operation->GetDisplayString(hideAccess, (options & ParameterTypesOnly) != 0),
                      fonts.Member(operation->flags));
            ++shown;
        }
    }
    if (shown < GetOperationCount())
        memberRow("...", fonts.normal);

    // Draw ends by selecting a black pen and a white brush.
    qv::select_black_pen(*dc);
    qv::select_white_brush(*dc);
}
