/*
 * Adapts the font dialog base to a widget's font item, with the widget's title as the sample text.
 * Validate reads the controls once before Store reads them again.
 */
#include "widgets/qt/font_page.h"

#include "page/uml_entity.h"

idlgCFont::idlgCFont(QWidget* parent) : CJavaFontDlg(kPageKey, parent)
{
}

void idlgCFont::Load(const CUMLEntity& widget)
{
    SetItem(*widget.GetFontItem(), QString::fromStdString(widget.GetTitle()));
}

void idlgCFont::SetItem(const FONTITEM& item, const QString& sampleText)
{
    SetSampleText(sampleText);
    SetFont(item);
}

bool idlgCFont::Validate()
{
    GetFont();
    return true;
}

void idlgCFont::Store(CUMLEntity& widget)
{
    widget.SetFontItem(GetFont());
}
