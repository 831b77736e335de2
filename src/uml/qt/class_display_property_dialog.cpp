/*
 * Shows five checks, one per display option bit of a class box. Each check's caption key and bit
 * come from the kDisplayChecks table, and the table's order is the index of m_checks. SetOptions
 * and GetOptions convert between an option mask and the checks in both directions. The OK and
 * Cancel buttons take their captions from keys "1" and "2" of the same section.
 */
#include "uml/qt/class_display_property_dialog.h"

#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"
#include "uml/uml_entity_class.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kSection = "dialog 119";

struct DisplayCheck {
    const char* control;
    int bit;
};

// Row i names the caption key and the bit of check i. Its size is kCheckCount, so adding a check
// means adding a row here.
constexpr std::array<DisplayCheck, CClassDisplayPropertyDialog::kCheckCount> kDisplayChecks{{
    {"177", CUMLEntityClass::ShowPublicOnly},
    {"178", CUMLEntityClass::HideAccessSigns},
    {"184", CUMLEntityClass::HideAttributes},
    {"185", CUMLEntityClass::HideOperations},
    {"186", CUMLEntityClass::ParameterTypesOnly},
}};

} // namespace

CClassDisplayPropertyDialog::CClassDisplayPropertyDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(dialog_text(kSection, "caption"));
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < kDisplayChecks.size(); ++i) {
        m_checks[i] = new QCheckBox(dialog_text(kSection, kDisplayChecks[i].control), this);
        layout->addWidget(m_checks[i]);
    }
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(dialog_text(kSection, "1"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(dialog_text(kSection, "2"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    qv::take_enter_as_ok(this, m_buttons->button(QDialogButtonBox::Ok));
}

// Every check is set or cleared, so the previous state of a check has no effect on the result.
void CClassDisplayPropertyDialog::SetOptions(int options)
{
    for (std::size_t i = 0; i < kDisplayChecks.size(); ++i)
        m_checks[i]->setChecked((options & kDisplayChecks[i].bit) != 0);
}

// Only the five table bits can come back: for options holding a sixth bit, SetOptions followed by
// GetOptions returns the mask without it.
int CClassDisplayPropertyDialog::GetOptions() const
{
    int options = 0;
    for (std::size_t i = 0; i < kDisplayChecks.size(); ++i)
        if (m_checks[i]->isChecked())
            options |= kDisplayChecks[i].bit;
    return options;
}
