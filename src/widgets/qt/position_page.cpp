/*
 * Edits a widget's rectangle, its identifier and the mode of the binding read by GetMemItem2. Load
 * fills the fields and keeps copies. Validate parses the four numbers as unsigned integers and
 * checks the identifier, and only then records the values and the chosen mode. Store relies on
 * those validated values: it writes the rectangle only when a number field was edited, writes the
 * binding every time, and writes the name only when its field was edited. The binding button edits
 * the page's copy in m_binding.
 */
#include "widgets/qt/position_page.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/checked_ddx.h"
#include "foundation/widgets/dialog_text.h"
#include "page/uml_entity.h"
#include "widgets/qt/binding_editor.h"
#include "widgets/qt/number_list.h"
#include "widgets/qt/page_texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

enum : int {
    IdLeft = 19079,
    IdTop = 19081,
    IdWidth = 19082,
    IdHeight = 19083,
    IdBinding = 19100,
    IdModeList = 345,
    IdName = 352,
};

// The four mode entries carry the numbers 0..3 as their data.
constexpr int kModeTexts[] = {22068, 22069, 22070, 22071};
constexpr int kModeWithBinding = 1;
constexpr int kTextNameCharacters = 22067;
constexpr int kTextBindingCaption = 22072;
// Shown after language text 22067 in the refusal message; the check itself is FindInvalidNameChar.
constexpr const char* kAllowedNameCharacters = ": [0-9][A-Z][a-z]-_@";

QString caption(int id)
{
    return qv::page_text(idlgCPosition::kTemplateId, id);
}

} // namespace

idlgCPosition::idlgCPosition(QWidget* parent) : CItemPage(kPageKey, parent)
{
    auto* place = new QGroupBox(qv::page_text(kTemplateId, "place"), this);
    m_left = new QLineEdit(place);
    m_top = new QLineEdit(place);
    m_width = new QLineEdit(place);
    m_height = new QLineEdit(place);
    auto* grid = new QGridLayout(place);
    // Each label goes in column 2*column and its edit in the next, giving two pairs per row; the
    // buddy lets the label's mnemonic focus the edit.
    const auto addField = [grid, place](int row, int column, int id, QLineEdit* edit) {
        auto* label = new QLabel(caption(id), place);
        label->setBuddy(edit);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(edit, row, column * 2 + 1);
    };
    addField(0, 0, IdLeft, m_left);
    addField(0, 1, IdTop, m_top);
    addField(1, 0, IdWidth, m_width);
    addField(1, 1, IdHeight, m_height);

    m_name = new QLineEdit(this);
    m_modeList = new QComboBox(this);
    for (int mode = 0; mode < static_cast<int>(std::size(kModeTexts)); ++mode)
        qv::add_number_entry(m_modeList, lang_qtext(kModeTexts[mode]), mode);
    m_bindingButton = new QPushButton(caption(IdBinding), this);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_modeList, 1);
    modeRow->addWidget(m_bindingButton);
    auto* form = new QFormLayout;
    form->addRow(caption(IdName), m_name);
    // The label of a row that holds more than one control names the list.
    auto* modeLabel = new QLabel(caption(IdModeList), this);
    modeLabel->setBuddy(m_modeList);
    form->addRow(modeLabel, modeRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(place);
    layout->addLayout(form);
    layout->addStretch(1);

    // activated fires only for user choices, so Load calls UpdateBindingButton itself.
    connect(m_modeList, qOverload<int>(&QComboBox::activated), this, [this] { UpdateBindingButton(); });
    connect(m_bindingButton, &QPushButton::clicked, this, [this] { OnEditBinding(); });
}

std::string::size_type idlgCPosition::FindInvalidNameChar(const std::string& name)
{
    // The check works byte by byte, so every byte of a multi-byte UTF-8 character is refused.
    // Example: "ab c" gives 2; an empty name gives npos.
    for (std::string::size_type i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
            || c == '-' || c == '_' || c == '@';
        if (!allowed)
            return i;
    }
    return std::string::npos;
}

void idlgCPosition::Load(const CUMLEntity& widget)
{
    const qv::Rect rect = widget.GetRect();
    m_left->setText(QString::number(rect.left));
    m_top->setText(QString::number(rect.top));
    m_width->setText(QString::number(rect.Width()));
    m_height->setText(QString::number(rect.Height()));
    // Negative values are kept as 0, e.g. a left of -5 shows "-5" but is stored as 0.
    const int filled[4] = {rect.left, rect.top, rect.Width(), rect.Height()};
    for (int i = 0; i < 4; ++i)
        m_values[i] = static_cast<std::uint32_t>(std::max(filled[i], 0));
    m_binding = qv::binding_for_editing(widget, *widget.GetMemItem2());
    // m_mode is the fallback when nothing is selected, and m_editedMode starts equal to it, so a
    // Store without Validate writes the mode unchanged.
    m_mode = m_binding.active_user;
    m_editedMode = m_mode;
    // A mode outside 0..3 gets its own entry, so it reads back unchanged.
    qv::select_number(m_modeList, m_mode);
    m_userName = widget.GetUserName();
    m_name->setText(QString::fromStdString(m_userName));
    UpdateBindingButton();
}

bool idlgCPosition::Validate()
{
    qv::CDataExchange dx(true);
    std::uint32_t values[4] = {};
    QLineEdit* const edits[4] = {m_left, m_top, m_width, m_height};
    // Stops at the first refused field; m_values and the mode keep their previous values.
    for (int i = 0; i < 4; ++i) {
        if (!qv::DDX_TextChecked(dx, edits[i], values[i]))
            return false;
    }
    const std::string name = m_name->text().toStdString();
    if (FindInvalidNameChar(name) != std::string::npos) {
        qv::message_box(lang_text(kTextNameCharacters) + kAllowedNameCharacters, qv::MessageButtons::Ok,
                        qv::MessageIcon::Warning);
        dx.Fail(m_name);
        return false;
    }
    // A changed name is recorded and marks the page modified only after the character check
    // passes.
    if (name != m_userName) {
        m_userName = name;
        SetModified(true);
    }
    // Values are copied only after every check has passed.
    std::copy(std::begin(values), std::end(values), std::begin(m_values));
    // With no selection, the mode as filled is kept.
    m_editedMode = qv::selected_number(m_modeList).value_or(m_mode);
    return true;
}

void idlgCPosition::Store(CUMLEntity& widget)
{
    // The rectangle and the identifier as the widget holds them unless the
    // user changed them (the fields show whole numbers only).
    const QLineEdit* const numbers[4] = {m_left, m_top, m_width, m_height};
    // When any of the four fields is edited, all four validated values are written.
    if (std::any_of(std::begin(numbers), std::end(numbers), [this](const QLineEdit* edit) { return IsEdited(edit); })) {
        const double left = m_values[0];
        const double top = m_values[1];
        // Right and bottom are computed in double, so large unsigned sums do not wrap; e.g. left
        // 10 and width 30 give right 40.
        widget.SetRect(left, top, left + m_values[2], top + m_values[3]);
    }
    MEMITEM binding = m_binding;
    // The binding is written every time, with the validated mode, even when nothing changed.
    binding.active_user = m_editedMode;
    widget.SetMemItem2(binding);
    if (IsEdited(m_name))
        widget.SetUserName(m_userName);
}

void idlgCPosition::UpdateBindingButton()
{
    // No selection compares nullopt with 1 and disables the button; only mode 1 enables it.
    m_bindingButton->setEnabled(qv::selected_number(m_modeList) == kModeWithBinding);
}

void idlgCPosition::OnEditBinding()
{
    // The dialog edits the page's copy; the page is marked modified only when edit_binding returns
    // true.
    if (qv::edit_binding(this, kTextBindingCaption, m_binding))
        SetModified(true);
}
