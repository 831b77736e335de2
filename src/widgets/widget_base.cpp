/*
 * Implements the shared widget base. ApplyDefaults pushes a kind's fixed settings in one order,
 * and the SetRect and SetTitle overrides rerun the kind's font-based minimum-size rule. The traits
 * choose where the title comes from and whether links attach. The m_copying flag keeps the
 * rectangle set during Copy from running that rule with the new object's own defaults before the
 * copied settings arrive.
 */
#include "widgets/widget_base.h"

#include "foundation/lang_strings.h"
#include "widgets/binding_texts.h"
#include "widgets/widget_property_strings.h"

namespace qv {

std::string WidgetText::Resolve() const
{
    // A literal wins over the language id; with neither, the text is empty.
    if (literal != nullptr)
        return literal;
    return langId != 0 ? lang_text(langId) : std::string();
}

// Every widget's property dialog has the same frame.
constexpr unsigned kPropertyDialogTemplate = 245;

bool line_has_type(const std::string& line, const char* type)
{
    const auto dollar = line.find('$');
    if (dollar == std::string::npos)
        return false;
    constexpr const char* blanks = " \t\r\n\v\f";
    // Only the text before the first "$" is compared. For "  uml_spin $..." the trimmed head
    // "uml_spin" matches, while a blank head or a missing "$" never does.
    const std::string_view head(line.data(), dollar);
    const auto first = head.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return false;
    const auto last = head.find_last_not_of(blanks);
    return head.substr(first, last - first + 1) == type;
}

WidgetBase::WidgetBase(const WidgetTraits& traits)
    : m_traits(traits)
{
}

void WidgetBase::ApplyDefaults(const WidgetDefaults& defaults)
{
    SetDefaultSize(defaults.defaultSize);
    SetConstraints(defaults.minimumSize, {-1, -1});
    SetFillColor(defaults.fillColor);
    SetType(defaults.type);
    SetTypeCaption(defaults.typeCaption.Resolve());
    SetTitle(defaults.title.Resolve());
    SetElementKind(defaults.elementKind);
    m_dialog.SetType(defaults.type);
    SetPropertyDialog(&m_dialog, kPropertyDialogTemplate);
}

void WidgetBase::Copy(const CDiagramEntity* src)
{
    // Set around the base Copy so the SetRect calls it makes skip UpdateMinimumSize.
    m_copying = true;
    CUMLEntity::Copy(src);
    m_copying = false;
}

void WidgetBase::SetRect(double left, double top, double right, double bottom)
{
    CDiagramEntity::SetRect(left, top, right, bottom);
    if (!m_copying)
        UpdateMinimumSize();
}

void WidgetBase::SetRect(const Rect& rect)
{
    // Through the canvas object's four-sides form directly, so the rule runs once.
    const Rect r = rect.Normalized();
    CDiagramEntity::SetRect(r.left, r.top, r.right, r.bottom);
    if (!m_copying)
        UpdateMinimumSize();
}

void WidgetBase::SetTitle(const std::string& title)
{
    CDiagramEntity::SetTitle(title);
    if (m_traits.titleUpdatesMinimum)
        UpdateMinimumSize();
}

std::string WidgetBase::GetTitle() const
{
    return m_traits.titleFromPropertyString ? PropertyTextOrTitle() : CUMLEntity::GetTitle();
}

std::string WidgetBase::GetShownVariable() const
{
    const MEMITEM& binding = *GetMemItem0();
    return binding.IsPlcVariable() ? variable_text(binding) : std::string();
}

int WidgetBase::GetLinkCode(Point point) const
{
    return m_traits.linkable ? CUMLEntity::GetLinkCode(point) : LinkNone;
}

void WidgetBase::UpdateMinimumSize()
{
    if (const auto& rule = m_traits.fontRule)
        SetMinimumSizeByFont(rule->x, rule->xNum, rule->xDen, rule->y, rule->yNum, rule->yDen);
}

void WidgetBase::Draw(QPainter* dc, const Rect& rect)
{
    DrawBackground(dc, rect);
    DrawTitleText(dc, rect, std::nullopt, false, false);
    CUMLEntity::Draw(dc, rect);
}

Rect WidgetBase::GetInsetRect() const
{
    // Example: a marker width of 6 at zoom 1.5 rounds to 9 and halves to 4, so the sides move in
    // by 4 and the top by 5.
    const int half = to_int_rounded(GetMarkerSize().cx * GetZoom()) / 2;
    const Rect r = GetRect();
    return {r.left + half, r.top + half + 1, r.right - half, r.bottom - half};
}

std::string WidgetBase::PropertyTextOrTitle() const
{
    if (WidgetPropertyStrings::GetCount(*this) > 0)
        return WidgetPropertyStrings::GetText(*this, 0);
    return CUMLEntity::GetTitle();
}

void WidgetBase::SetPropertyText(const std::string& text)
{
    WidgetPropertyStrings::SetText(*this, 0, text);
}

} // namespace qv
