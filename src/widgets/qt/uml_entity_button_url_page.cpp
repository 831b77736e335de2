/*
 * Builds the link button's page, keeps its enabling in step with the chosen action and the
 * use-variable check, and moves its data to and from the button. Load copies the texts and the
 * stored letter, and takes working copies of the binding and value list; the binding dialog edits
 * only those copies. Store always writes the texts and the letter, but writes the binding and list
 * only for actions A to C, with the check's state put into both. m_useVariableStored keeps the
 * user's choice while the check is forced off for D to F.
 */
#include "widgets/qt/uml_entity_button_url_page.h"

#include "foundation/debug_assert.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/binding_editor.h"
#include "widgets/qt/page_texts.h"
#include "widgets/uml_entity_button_url.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

enum : int {
    IdExtraText = 224,
    IdCaption = 225,
    IdTarget = 309,
    IdLink = 312,
    IdUseVariable = 341,
    IdBinding = 342,
};

constexpr int kFirstLinkText = 22156; // to 22161, "A" to "F"
constexpr int kLinkCount = 6;
constexpr int kTextBindingCaption = 22162;

} // namespace

CUMLEntityButtonURLPage::CUMLEntityButtonURLPage(QWidget* parent)
    : CItemPage(kPageKey, parent)
    , m_link(new QComboBox(this))
    , m_extra(new QLineEdit(this))
    , m_caption(new QLineEdit(this))
    , m_target(new QLineEdit(this))
    , m_useVariable(new QCheckBox(qv::page_text(kTemplateId, IdUseVariable), this))
    , m_bindingButton(new QPushButton(qv::page_text(kTemplateId, IdBinding), this))
{
    for (int i = 0; i < kLinkCount; ++i)
        m_link->addItem(lang_qtext(kFirstLinkText + i));

    auto* variableRow = new QHBoxLayout;
    variableRow->addWidget(m_useVariable, 1);
    variableRow->addWidget(m_bindingButton);
    auto* form = new QFormLayout(this);
    form->addRow(qv::page_text(kTemplateId, IdLink), m_link);
    form->addRow(qv::page_text(kTemplateId, IdCaption), m_caption);
    form->addRow(qv::page_text(kTemplateId, IdTarget), m_target);
    form->addRow(qv::page_text(kTemplateId, IdExtraText), m_extra);
    form->addRow(variableRow);

    // A new link action sets the enabling.
    connect(m_link, qOverload<int>(&QComboBox::activated), this, [this] { UpdateEnabling(); });
    // The state is recorded before UpdateEnabling, which sets the check from m_useVariableStored;
    // clicked fires only on user action, not on setChecked.
    connect(m_useVariable, &QCheckBox::clicked, this, [this](bool checked) {
        m_useVariableStored = checked;
        UpdateEnabling();
    });
    connect(m_bindingButton, &QPushButton::clicked, this, [this] { OnEditBinding(); });
    UpdateEnabling();
}

// Two passes: first each pair of backslashes collapses to one, then every backslash is doubled. So
// a\b becomes a\\b, a\\b stays a\\b, and three backslashes collapse to two and come out as four.
std::string CUMLEntityButtonURLPage::DoubledBackslashes(const std::string& path)
{
    std::string single;
    single.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        single += path[i];
        // The i + 1 bound keeps a trailing single backslash from reading past the end.
        if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\')
            ++i;
    }
    std::string doubled;
    doubled.reserve(single.size() * 2);
    for (const char c : single) {
        doubled += c;
        if (c == '\\')
            doubled += '\\';
    }
    return doubled;
}

std::string CUMLEntityButtonURLPage::SelectedLetter() const
{
    const QString text = m_link->currentText();
    // The letter is the first character of the chosen wording. With nothing chosen, as Load leaves
    // it for an unknown stored letter, the loaded letter is kept, so Store writes back what it
    // found.
    return m_link->currentIndex() >= 0 && !text.isEmpty() ? text.left(1).toStdString() : m_storedLetter;
}

bool CUMLEntityButtonURLPage::HasVariablePart() const
{
    const std::string letter = SelectedLetter();
    return letter == "A" || letter == "B" || letter == "C";
}

void CUMLEntityButtonURLPage::UpdateEnabling()
{
    const bool variablePart = HasVariablePart();
    m_useVariable->setEnabled(variablePart);
    // The check shows the remembered state only for actions A to C; for D to F it is shown
    // unchecked, but m_useVariableStored is left as it was, so returning to A to C restores it.
    m_useVariable->setChecked(variablePart && m_useVariableStored);
    const bool useVariable = m_useVariable->isChecked();
    // With the check set only the binding button is enabled; without it only the target page and
    // extra text are enabled.
    m_bindingButton->setEnabled(variablePart && useVariable);
    m_extra->setEnabled(variablePart && !useVariable);
    m_target->setEnabled(variablePart && !useVariable);
}

void CUMLEntityButtonURLPage::Load(const CUMLEntity& widget)
{
    const auto* button = dynamic_cast<const CUMLEntityButtonURL*>(&widget);
    if (!QV_ASSERT(button != nullptr))
        return;
    m_extra->setText(QString::fromStdString(button->GetExtraText()));
    m_caption->setText(QString::fromStdString(button->GetCaption()));
    m_target->setText(QString::fromStdString(button->GetTargetPage()));
    m_storedLetter = button->GetLinkMode();
    // The entry that begins with the stored letter; none for another text.
    int index = -1;
    // The loop stops at the first match. An empty stored letter is excluded because every text
    // starts with the empty string, which would wrongly select the first entry.
    for (int i = 0; i < m_link->count() && index < 0 && !m_storedLetter.empty(); ++i)
        if (m_link->itemText(i).startsWith(QString::fromStdString(m_storedLetter)))
            index = i;
    m_link->setCurrentIndex(index);
    m_binding = qv::binding_for_editing(widget, *button->GetMemItem1());
    m_values = *button->GetStringValueArray1();
    // The check starts from the binding's active_user field, the same field Store writes the check
    // into.
    m_useVariableStored = m_binding.active_user != 0;
    UpdateEnabling();
}

void CUMLEntityButtonURLPage::OnEditBinding()
{
    if (qv::edit_binding(this, kTextBindingCaption, m_binding, &m_values))
        SetModified(true);
}

void CUMLEntityButtonURLPage::Store(CUMLEntity& widget)
{
    auto* button = dynamic_cast<CUMLEntityButtonURL*>(&widget);
    if (!QV_ASSERT(button != nullptr))
        return;
    button->SetExtraText(m_extra->text().toStdString());
    button->SetCaption(m_caption->text().toStdString());
    // The target is normalised on every store, so applying again leaves an already doubled path
    // unchanged.
    button->SetTargetPage(DoubledBackslashes(m_target->text().toStdString()));
    button->SetLinkMode(SelectedLetter());
    // For actions D to F the working copies are not written, so the button keeps its binding and
    // list.
    if (!HasVariablePart())
        return;
    // With a variable part the working copies carry the use-variable flag.
    const int use = m_useVariable->isChecked() ? 1 : 0;
    // The flag is set on local copies, so the page's working binding and list keep their own flags
    // and a later Store writes the check's state at that time.
    MEMITEM binding = m_binding;
    STRINGVALUEARRAY values = m_values;
    binding.active_user = use;
    values.flag = use;
    button->SetMemItem1(binding);
    button->SetStringValueArray1(values);
}
