#include "widgets/value_list_widget.h"

namespace qv {

namespace {

WidgetTraits value_list_traits()
{
    WidgetTraits traits;
    traits.fontRule = FontSizeRule{8, 2, 1, 4, 1, 1};
    traits.titleFromPropertyString = true;
    traits.linkable = false;
    return traits;
}

} // namespace

ValueListWidget::ValueListWidget()
    : WidgetBase(value_list_traits())
{
}

std::string ValueListWidget::GetValueItem(int i) const
{
    return GetStringValueArray0()->GetText(i);
}

int ValueListWidget::GetValueItemCount() const
{
    return GetStringValueArray0()->GetSize();
}

void ValueListWidget::SetValueItem(int i, const std::string& text, float value)
{
    GetStringValueArray0()->SetAt(i, text, value);
}

} // namespace qv
