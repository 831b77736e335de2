/*
 * Edits a widget's first range (MINMAX 0) as two number fields. Load and SetItem copy a range into
 * m_edited and the fields. Validate reads both numbers and refuses a minimum not below the
 * maximum; only then does it update m_edited. Store writes m_edited back, so unvalidated text
 * never reaches the widget.
 */
#include "widgets/qt/value_range_page.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "page/uml_entity.h"
#include "widgets/qt/page_texts.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

enum : int { IdMinimum = 19018, IdMaximum = 19019 };

constexpr int kTextMinimumNotBelowMaximum = 22004;

} // namespace

idlgCMinmax::idlgCMinmax(QWidget* parent)
    : CItemPage(kPageKey, parent), m_minimum(new QLineEdit(this)), m_maximum(new QLineEdit(this))
{
    auto* form = new QFormLayout(this);
    form->addRow(qv::page_text(kTemplateId, IdMinimum), m_minimum.Edit());
    form->addRow(qv::page_text(kTemplateId, IdMaximum), m_maximum.Edit());
    // A default-constructed range fills the fields and m_edited before any Load.
    SetItem(MINMAX());
}

void idlgCMinmax::Load(const CUMLEntity& widget)
{
    SetItem(*widget.GetMinMax0());
}

void idlgCMinmax::SetItem(const MINMAX& item)
{
    m_edited = item;
    m_minimum.Fill(item.minimum);
    m_maximum.Fill(item.maximum);
}

bool idlgCMinmax::Validate()
{
    qv::CDataExchange dx(true);
    double minimum = 0.0;
    double maximum = 0.0;
    if (!m_minimum.Read(dx, minimum) || !m_maximum.Read(dx, maximum))
        return false;
    // The negated test refuses equal values as well as reversed ones: a minimum of 5 with a
    // maximum of 5 fails, and so does 7 with 3.
    if (!(minimum < maximum)) {
        qv::message_box(lang_text(kTextMinimumNotBelowMaximum), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        dx.Fail(m_maximum.Edit());
        return false;
    }
    m_edited.minimum = minimum;
    m_edited.maximum = maximum;
    return true;
}

void idlgCMinmax::Store(CUMLEntity& widget)
{
    widget.SetMinMax0(m_edited);
}
