/*
 * Edits one MEMITEM in two group boxes: its variable (a named symbol with its PLC, a memory-item
 * text, or a channel reference, chosen by radio button) and how its value is displayed (four
 * formats with their own settings). SetItem or Load copies a binding into the controls under
 * m_loading, so those settings do not count as edits. Validate checks the typed values, refuses or
 * asks where a name is not found, and builds m_edited, which GetEditedItem and Store hand out. The
 * item's mode locks one group: mode 2 the variable, mode 1 the display.
 */
#include "widgets/qt/binding_page.h"

#include "foundation/widgets/dialog_owner.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/missing_hook.h"
#include "foundation/record_text.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/checked_ddx.h"
#include "foundation/widgets/dialog_owner.h"
#include "foundation/widgets/dialog_text.h"
#include "page/uml_entity.h"
#include "plc/mem_area_table.h"
#include "plc/mem_item_parser.h"
#include "plc/project_symbols.h"
#include "plc/symbol_library.h"
#include "widgets/binding_texts.h"
#include "widgets/qt/number_list.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <utility>

namespace {

// Section of the page's dialog texts; text() looks every key up in it.
const std::string kSection = "dialog 19001";
// Shown as a fixed label before the memory-item field. It is stripped from what the user typed
// before storing and put back for the parser.
constexpr const char* kMemPrefix = "mem;read;";
// The PLC lists run from 0 to 31, shown with two digits as 00 to 31.
constexpr int kPlcCount = 32;
constexpr int kPlcDigits = 2; // PLC numbers are shown "%02d"
// The decimals offered run from 0 to 4.
constexpr int kDigitsMax = 4;
// The second subset value is accepted from 0 to 31.
constexpr int kSubsetPositionMax = 31;

// Language texts of the page.
constexpr int kTextNoMemText = 22019;
constexpr int kTextBadMemText = 22002;
constexpr int kTextAreaRefused = 22020;
constexpr int kTextNotFound = 22021;
constexpr int kTextDecimal = 22022;
constexpr int kTextNoLibrary = 22040;
constexpr int kTextByteOrderTip = 22214;
constexpr int kTextValuesTip = 22215;

// Bit type of the memory-item parser.
constexpr int kTypeBit = 1;

// A function-local static, created on first use and shared by every page. It is empty until
// SetVariablesManagerHandler sets it.
idlgCFixRegisterList::VariablesManagerHandler& variables_manager_handler()
{
    static idlgCFixRegisterList::VariablesManagerHandler handler;
    return handler;
}

// Shared by every page like the handler; an empty folder means the program folder.
std::string& common_symbol_folder()
{
    static std::string folder;
    return folder;
}

// For example, folder "sym" gives "sym/commonsymb.sym", joined with the platform's separator.
std::string common_symbol_file()
{
    std::string folder = common_symbol_folder();
    if (folder.empty())
        folder = get_program_folder();
    return (std::filesystem::path(folder) / "commonsymb.sym").string();
}

QString text(const char* key)
{
    return dialog_text(kSection, key);
}

std::string strip_mem_prefix(std::string value)
{
    // rfind from position 0 matches only at the start, so "mem;read;D5" becomes "D5" and "D5"
    // stays as it is. Only one prefix is removed.
    if (value.rfind(kMemPrefix, 0) == 0)
        value.erase(0, std::char_traits<char>::length(kMemPrefix));
    return value;
}

bool ask_use_anyway(const std::string& name, int plc)
{
    // The question names the symbol or path and the PLC number. Answering Yes keeps the value even
    // though it was not found.
    const std::string question = format_lang_text(kTextNotFound, {name, std::to_string(plc)});
    return qv::message_box(question, qv::MessageButtons::YesNo, qv::MessageIcon::Question) ==
           qv::MessageAnswer::Yes;
}

// Checks the group's button of that id; with no button of that id, none
// stays checked.
void check_button(QButtonGroup* group, int id)
{
    if (QAbstractButton* radio = group->button(id)) {
        radio->setChecked(true);
    } else if (QAbstractButton* checked = group->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for this one step.
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

void refuse_on(QLineEdit* field, int textId)
{
    // Focus and selection go back to the field so the user can retype at once.
    qv::message_box(lang_text(textId), qv::MessageButtons::Ok, qv::MessageIcon::Error);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

} // namespace

idlgCFixRegisterList::idlgCFixRegisterList(QWidget* parent) : CItemPage(kPageKey, parent)
{
    BuildControls();
}

void idlgCFixRegisterList::SetVariablesManagerHandler(VariablesManagerHandler handler)
{
    // One handler serves every page, and a new one replaces the old.
    variables_manager_handler() = std::move(handler);
}

bool idlgCFixRegisterList::HasVariablesManagerHandler()
{
    return static_cast<bool>(variables_manager_handler());
}

idlgCFixRegisterList::VariablesManagerHandler idlgCFixRegisterList::GetVariablesManagerHandler()
{
    return variables_manager_handler();
}

void idlgCFixRegisterList::SetCommonSymbolFolder(const std::string& folder)
{
    // The copy kept here feeds common_symbol_file. The global function of the same name passes the
    // folder on to the symbol code.
    common_symbol_folder() = folder;
    ::SetCommonSymbolFolder(folder);
}

std::string idlgCFixRegisterList::GetCommonSymbolFolder()
{
    return common_symbol_folder();
}

// ------------------------------------------------------------------ controls

void idlgCFixRegisterList::BuildControls()
{
    auto* layout = new QVBoxLayout(this);

    m_variableGroup = new QGroupBox(text("19012"), this);
    auto* variable = new QGridLayout(m_variableGroup);
    // Button ids 0, 1 and 2 are the binding kinds held in item.kind and m_kind, and KindRadio
    // relies on them.
    m_kindGroup = new QButtonGroup(this);
    const char* kindKeys[] = {"19080", "19081", "19082"};
    for (int kind = 0; kind < 3; ++kind)
        m_kindGroup->addButton(new QRadioButton(text(kindKeys[kind]), m_variableGroup), kind);

    m_plcLabel = new QLabel(text("19009"), m_variableGroup);
    m_plcList = new QComboBox(m_variableGroup);
    m_symbolEdit = new QLineEdit(m_variableGroup);
    m_symbolButton = new QToolButton(m_variableGroup);
    m_symbolButton->setText(text("19074"));
    m_symbolButton->setToolTip(text("19074_tip"));
    variable->addWidget(KindRadio(0), 0, 0);
    variable->addWidget(m_plcLabel, 0, 1);
    variable->addWidget(m_plcList, 0, 2);
    variable->addWidget(m_symbolEdit, 0, 3);
    variable->addWidget(m_symbolButton, 0, 4);

    // The prefix label lets the user type only the rest of the memory-item text.
    m_memPrefix = new QLabel(QString::fromLatin1(kMemPrefix), m_variableGroup);
    m_memTextEdit = new QLineEdit(m_variableGroup);
    variable->addWidget(KindRadio(1), 1, 0);
    variable->addWidget(m_memPrefix, 1, 1, 1, 2, Qt::AlignRight);
    variable->addWidget(m_memTextEdit, 1, 3, 1, 2);

    m_channelPlcList = new QComboBox(m_variableGroup);
    m_channelEdit = new QLineEdit(m_variableGroup);
    m_channelButton = new QToolButton(m_variableGroup);
    m_channelButton->setText(text("19072"));
    m_channelButton->setToolTip(text("19072_tip"));
    auto* channelPlcLabel = new QLabel(text("19009"), m_variableGroup);
    variable->addWidget(KindRadio(2), 2, 0);
    variable->addWidget(channelPlcLabel, 2, 1);
    variable->addWidget(m_channelPlcList, 2, 2);
    variable->addWidget(m_channelEdit, 2, 3);
    variable->addWidget(m_channelButton, 2, 4);

    m_byteOrder = new QCheckBox(text("19101"), m_variableGroup);
    m_byteOrder->setToolTip(lang_qtext(kTextByteOrderTip));
    variable->addWidget(m_byteOrder, 3, 0, 1, 5);
    variable->setColumnStretch(3, 1);
    // Each field is read with what names it on screen: a drop-down list with
    // its label, the two "PLC:" told apart by the row they stand in; a text
    // field, whose row has no label of its own, with its row's choice.
    m_plcLabel->setBuddy(m_plcList);
    channelPlcLabel->setBuddy(m_channelPlcList);
    m_plcLabel->setAccessibleName(text("19009_symbol"));
    channelPlcLabel->setAccessibleName(text("19009_channel"));
    // Each text field takes the caption of its row's radio button as its accessible name.
    const std::pair<QLineEdit*, int> rowFields[] = {{m_symbolEdit, 0}, {m_memTextEdit, 1}, {m_channelEdit, 2}};
    for (const auto& [field, kind] : rowFields)
        field->setAccessibleName(qv::caption_as_name(KindRadio(kind)->text()));
    // Names, memory-item texts and channel paths are long.
    const int textWidth = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28;
    for (QLineEdit* field : {m_symbolEdit, m_memTextEdit, m_channelEdit})
        field->setMinimumWidth(textWidth);
    layout->addWidget(m_variableGroup);

    m_displayGroup = new QGroupBox(text("19013"), this);
    auto* display = new QGridLayout(m_displayGroup);
    // Ids 0 to 3 are the display formats: 0 uses sign and decimals, 1 a predefined format, 2 has
    // no settings, and 3 uses the two subset values.
    m_formatGroup = new QButtonGroup(this);
    const char* formatKeys[] = {"19015", "19016", "19052", "19092"};
    for (int format = 0; format < 4; ++format)
        m_formatGroup->addButton(new QRadioButton(text(formatKeys[format]), m_displayGroup), format);

    m_signLabel = new QLabel(text("19059"), m_displayGroup);
    m_signList = new QComboBox(m_displayGroup);
    m_digitsLabel = new QLabel(text("19090"), m_displayGroup);
    m_digitsList = new QComboBox(m_displayGroup);
    display->addWidget(FormatRadio(0), 0, 0);
    display->addWidget(m_signLabel, 0, 1);
    display->addWidget(m_signList, 0, 2);
    display->addWidget(m_digitsLabel, 0, 3);
    display->addWidget(m_digitsList, 0, 4);

    m_formatLabel = new QLabel(text("19091"), m_displayGroup);
    m_formatList = new QComboBox(m_displayGroup);
    display->addWidget(FormatRadio(1), 1, 0);
    display->addWidget(m_formatLabel, 1, 1);
    display->addWidget(m_formatList, 1, 2, 1, 3);

    display->addWidget(FormatRadio(2), 2, 0);

    m_firstLabel = new QLabel(text("19095"), m_displayGroup);
    m_firstValue = new QLineEdit(m_displayGroup);
    m_secondLabel = new QLabel(text("19096"), m_displayGroup);
    m_secondValue = new QLineEdit(m_displayGroup);
    m_firstValue->setToolTip(lang_qtext(kTextValuesTip));
    m_secondValue->setToolTip(lang_qtext(kTextValuesTip));
    display->addWidget(FormatRadio(3), 3, 0);
    display->addWidget(m_firstLabel, 3, 1);
    display->addWidget(m_firstValue, 3, 2);
    display->addWidget(m_secondLabel, 3, 3);
    display->addWidget(m_secondValue, 3, 4);
    display->setColumnStretch(2, 1);
    display->setColumnStretch(4, 1);
    const std::pair<QLabel*, QWidget*> labelled[] = {{m_signLabel, m_signList},
                                                     {m_digitsLabel, m_digitsList},
                                                     {m_formatLabel, m_formatList},
                                                     {m_firstLabel, m_firstValue},
                                                     {m_secondLabel, m_secondValue}};
    for (const auto& [label, field] : labelled)
        label->setBuddy(field);
    layout->addWidget(m_displayGroup);
    layout->addStretch(1);

    // Fixed lists; the number lists are filled with each item.
    m_signList->addItem(QStringLiteral("X"));
    m_signList->addItem(QStringLiteral("-/+X"));
    const QString decimal = lang_qtext(kTextDecimal);
    // Item data 0 to 2 are the predefined format numbers. SetItem removes any entry added after
    // these three.
    m_formatList->addItem(decimal + QStringLiteral(" Korvessa"), 0);
    m_formatList->addItem(decimal + QStringLiteral(" Varnholt"), 1);
    m_formatList->addItem(QStringLiteral("hex Varnholt"), 2);

    // The variable part's edits also count as touching the binding's variable.
    for (QWidget* control : std::initializer_list<QWidget*>{KindRadio(0), KindRadio(1), KindRadio(2), m_plcList,
                                                           m_symbolEdit, m_memTextEdit, m_channelPlcList,
                                                           m_channelEdit, m_byteOrder}) {
        // textEdited, activated and clicked fire only on user actions, not when SetItem sets the
        // controls. m_loading covers the rest.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            connect(edit, &QLineEdit::textEdited, this, [this] { NoteVariableEdit(); });
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            connect(combo, qOverload<int>(&QComboBox::activated), this, [this] { NoteVariableEdit(); });
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            connect(button, &QAbstractButton::clicked, this, [this] { NoteVariableEdit(); });
    }

    // idClicked passes the button id, which is the kind.
    connect(m_kindGroup, &QButtonGroup::idClicked, this, [this](int kind) { OnKindClicked(kind); });
    connect(m_formatGroup, &QButtonGroup::idClicked, this, [this] { EnableByFormat(); });
    connect(m_symbolButton, &QToolButton::clicked, this, [this] { OnChooseSymbol(); });
    connect(m_channelButton, &QToolButton::clicked, this, [this] { OnPickChannel(); });
}

QRadioButton* idlgCFixRegisterList::KindRadio(int kind) const
{
    // Null when the group has no button with that id.
    return qobject_cast<QRadioButton*>(m_kindGroup->button(kind));
}

QRadioButton* idlgCFixRegisterList::FormatRadio(int format) const
{
    return qobject_cast<QRadioButton*>(m_formatGroup->button(format));
}

void idlgCFixRegisterList::NoteVariableEdit()
{
    if (!m_loading)
        m_variableEdited = true;
}

// ------------------------------------------------------------------ enabling

void idlgCFixRegisterList::EnableByMode()
{
    // Mode 2 locks the variable and mode 1 the display; any other mode leaves both enabled.
    m_variableGroup->setEnabled(m_item.mode != 2);
    m_displayGroup->setEnabled(m_item.mode != 1);
}

void idlgCFixRegisterList::EnableByKind()
{
    // In mode 2 the whole variable group is already disabled.
    if (m_item.mode == 2)
        return;
    // A channel with a name has a fixed PLC and path. The PLC list is disabled and the path field
    // is read-only, so only the picker changes them.
    const bool named = !m_channel.channel_name.empty();
    m_plcList->setEnabled(m_kind == 0);
    m_symbolEdit->setEnabled(m_kind == 0);
    m_symbolButton->setEnabled(m_kind == 0);
    m_memTextEdit->setEnabled(m_kind == 1);
    m_byteOrder->setEnabled(m_kind == 0 || m_kind == 1);
    m_channelEdit->setEnabled(m_kind == 2);
    m_channelButton->setEnabled(m_kind == 2);
    m_channelPlcList->setEnabled(m_kind == 2 && !named);
    m_channelEdit->setReadOnly(named);
}

void idlgCFixRegisterList::EnableByFormat()
{
    if (m_item.mode == 1)
        return;
    // With no format checked, -1 disables every format setting.
    const int format = CheckedFormat();
    for (QWidget* control : {static_cast<QWidget*>(m_signLabel), static_cast<QWidget*>(m_signList),
                             static_cast<QWidget*>(m_digitsLabel), static_cast<QWidget*>(m_digitsList)})
        control->setEnabled(format == 0);
    m_formatLabel->setEnabled(format == 1);
    m_formatList->setEnabled(format == 1);
    for (QWidget* control : {static_cast<QWidget*>(m_firstLabel), static_cast<QWidget*>(m_firstValue),
                             static_cast<QWidget*>(m_secondLabel), static_cast<QWidget*>(m_secondValue)})
        control->setEnabled(format == 3);
}

void idlgCFixRegisterList::OnKindClicked(int kind)
{
    m_kind = kind;
    EnableByKind();
}

int idlgCFixRegisterList::CheckedFormat() const
{
    return m_formatGroup->checkedId();
}

// ------------------------------------------------------------------ filling

void idlgCFixRegisterList::Load(const CUMLEntity& widget)
{
    // The widget must have a first binding.
    const MEMITEM& item = *widget.GetMemItem0();
    // The page's symbol object when the binding does not carry one.
    SetItem(item, item.symbols != nullptr ? item.symbols : widget.GetSymbolSet());
}

void idlgCFixRegisterList::SetItem(const MEMITEM& item, CProjectSymbols* symbols)
{
    QV_ASSERT(item.IsValid());
    // While this is set, NoteVariableEdit ignores the signals that come from loading the controls.
    m_loading = true;
    m_item = item;
    m_edited = item;
    m_symbols = symbols;
    m_kind = item.kind;
    // Forgetting the last checked text makes the next Validate look this item's name up again.
    m_variableEdited = false;
    m_lastCheckedKind = -1;
    m_lastCheckedText.clear();

    // Number lists afresh, so an entry added for a stored number of an
    // earlier item does not stay.
    m_plcList->clear();
    qv::fill_number_list(m_plcList, 0, kPlcCount - 1, kPlcDigits);
    m_channelPlcList->clear();
    qv::fill_number_list(m_channelPlcList, 0, kPlcCount - 1, kPlcDigits);
    m_digitsList->clear();
    qv::fill_number_list(m_digitsList, 0, kDigitsMax);
    // Drops the entries past the three fixed predefined formats.
    while (m_formatList->count() > 3)
        m_formatList->removeItem(3);

    // An unknown kind leaves no radio button checked, but EnableByKind still works from m_kind.
    check_button(m_kindGroup, item.kind);
    m_memTextEdit->clear();
    EnableByMode();
    EnableByKind();

    qv::select_number(m_plcList, item.plc, kPlcDigits);
    const std::string symbol = qv::binding_symbol_text(item);
    m_unnamed = item.area != 2 && symbol == qv::kUnnamedBinding;
    m_symbolEdit->setText(QString::fromStdString(symbol));

    m_memTextEdit->setText(QString::fromStdString(item.mem_text));
    m_channel = item.channel;
    // A binding without a channel reference has no channel PLC yet.
    if (m_channel.plc < 0)
        m_channelPlcList->setCurrentIndex(-1);
    else
        qv::select_number(m_channelPlcList, m_channel.plc, kPlcDigits);
    ShowChannel();

    check_button(m_formatGroup, item.display_format);
    EnableByFormat();
    // Index 0 is "X" (unsigned) and index 1 is "-/+X".
    m_signList->setCurrentIndex(item.signed_flag != 0 ? 1 : 0);
    qv::select_number(m_digitsList, item.decimals);
    // Mask and position are shown as unsigned numbers.
    m_firstValue->setText(QString::number(static_cast<std::uint32_t>(item.subset_mask)));
    m_secondValue->setText(QString::number(static_cast<std::uint32_t>(item.subset_position)));
    qv::select_number(m_formatList, item.predefined_format);
    m_byteOrder->setChecked(item.byte_order != 0);
    m_loading = false;
}

void idlgCFixRegisterList::ShowChannel()
{
    m_channelEdit->setText(QString::fromStdString(qv::channel_field_text(m_channel)));
    // Rerun because the channel's name decides which channel controls are enabled.
    EnableByKind();
}

// ------------------------------------------------------------------ checking

bool idlgCFixRegisterList::WritesVariable() const
{
    // A disabled part is not the user's to change, and a binding shown as
    // "???" is kept until the user edits the variable.
    if (m_item.mode == 2)
        return false;
    return !(m_unnamed && !m_variableEdited);
}

bool idlgCFixRegisterList::Validate()
{
    qv::CDataExchange dx(true);
    std::uint32_t firstValue = 0;
    // The first value must read as an unsigned number and the second as 0 to 31. A failure in
    // either stops Validate before any lookup or question.
    qv::DDX_TextChecked(dx, m_firstValue, firstValue);
    const std::int64_t secondValue = qv::ParseCheckedInteger(dx, m_secondValue, 0, kSubsetPositionMax);
    if (dx.HasFailed())
        return false;

    if (WritesVariable()) {
        bool accepted = true;
        if (m_kind == 0)
            accepted = ValidateSymbol();
        else if (m_kind == 1)
            accepted = ValidateMemText();
        else if (m_kind == 2)
            accepted = ValidateChannel();
        if (!accepted)
            return false;
        // Recorded only after acceptance, so the next Validate with the same kind and text skips
        // the lookup and does not ask again.
        m_lastCheckedKind = m_kind;
    }

    // What the page writes, from the controls just checked.
    MEMITEM edited = m_item;
    if (WritesVariable()) {
        switch (m_kind) {
        case 0:
            edited.kind = 0;
            edited.plc = qv::selected_number(m_plcList).value_or(m_item.plc);
            // A kind-0 entry is always stored as a named symbol (area 2), even when it was loaded
            // as a register.
            edited.area = 2;
            edited.symbol_name = m_symbolEdit->text().toStdString();
            break;
        case 1:
            edited.kind = 1;
            // Stored without the prefix.
            edited.mem_text = strip_mem_prefix(m_memTextEdit->text().toStdString());
            break;
        case 2:
            edited.kind = 2;
            edited.channel = m_channel;
            break;
        default:
            QV_ASSERT(!"binding kind not known");
            break;
        }
        // Byte order is written only together with the variable.
        edited.byte_order = m_byteOrder->isChecked() ? 1 : 0;
    }
    if (m_item.mode != 1) {
        const int format = CheckedFormat();
        // With no format checked, the stored format and its settings are kept.
        if (format >= 0)
            edited.display_format = format;
        if (format == 0) {
            edited.signed_flag = m_signList->currentIndex() == 0 ? 0 : 1;
            // A missing selection keeps the stored value. Format 2 changes nothing but the format
            // itself.
            edited.decimals = static_cast<std::uint8_t>(qv::selected_number(m_digitsList).value_or(m_item.decimals));
        } else if (format == 3) {
            edited.subset_mask = static_cast<int>(firstValue);
            edited.subset_position = static_cast<int>(secondValue);
        } else if (format == 1) {
            edited.predefined_format = qv::selected_number(m_formatList).value_or(m_item.predefined_format);
        }
    }
    // Replaced only on success. A refused Validate leaves the previous result for GetEditedItem
    // and Store.
    m_edited = edited;
    return true;
}

bool idlgCFixRegisterList::ValidateSymbol()
{
    const std::string name = m_symbolEdit->text().toStdString();
    // Same kind and text as the last accepted check, so it is accepted without asking again.
    if (m_lastCheckedKind == 0 && name == m_lastCheckedText)
        return true;
    m_lastCheckedText = name;
    SYMBINFO info;
    // The library takes a big-endian flag: a checked box passes 0 and an unchecked box passes 1.
    const int bigEndian = m_byteOrder->isChecked() ? 0 : 1;
    // Found among the common symbols, so it is accepted.
    if (LookupCommonSymbol(&info, name, bigEndian, 0) != 0)
        return true;
    // Used only for the question: the selected PLC, or the stored one.
    const int plc = qv::selected_number(m_plcList).value_or(m_item.plc);
    if (ask_use_anyway(name, plc))
        return true;
    m_symbolEdit->setFocus(Qt::OtherFocusReason);
    return false;
}

bool idlgCFixRegisterList::ValidateMemText()
{
    const std::string memText = strip_mem_prefix(m_memTextEdit->text().toStdString());
    if (memText.empty()) {
        refuse_on(m_memTextEdit, kTextNoMemText);
        return false;
    }
    CMemItemParser parser;
    parser.SetBigEndian(m_byteOrder->isChecked() ? 0 : 1);
    const std::string full = kMemPrefix + memText;
    // A bit type must address exactly one bit. A failed parse or any other bit count is refused.
    if (parser.Parse(1, full.c_str()) != memitem_ok || (parser.GetType() == kTypeBit && parser.GetCount() != 1)) {
        refuse_on(m_memTextEdit, kTextBadMemText);
        return false;
    }
    const mem_area_row* area = parser.GetArea();
    // Only areas whose index is below mem_area_perex are allowed.
    if (area == nullptr || area->index >= mem_area_perex) {
        refuse_on(m_memTextEdit, kTextAreaRefused);
        return false;
    }
    return true;
}

bool idlgCFixRegisterList::ValidateChannel()
{
    QV_ASSERT(m_symbols != nullptr);
    const std::string typed = m_channelEdit->text().toStdString();
    if (m_lastCheckedKind == 2 && typed == m_lastCheckedText)
        return true;
    m_lastCheckedText = typed;
    // m_channel takes the selected PLC and, for an unnamed channel, the typed path before
    // resolving. It keeps them even when the check fails.
    m_channel.plc = qv::selected_number(m_channelPlcList).value_or(m_channel.plc);
    if (m_channel.channel_name.empty())
        m_channel.variable_path = typed;
    SYMBINFO info;
    // Without a symbol object the check goes straight to the question.
    if (m_symbols != nullptr && m_symbols->ResolveChannel(&info, &m_channel, 0, 0) != 0)
        return true;
    if (ask_use_anyway(typed, m_channel.plc))
        return true;
    m_channelEdit->setFocus(Qt::OtherFocusReason);
    return false;
}

// ------------------------------------------------------------------ writing

MEMITEM idlgCFixRegisterList::GetEditedItem() const
{
    return m_edited;
}

// Before a successful Validate, m_edited is the item SetItem loaded, so Store then writes it back
// unchanged.
void idlgCFixRegisterList::Store(CUMLEntity& widget)
{
    widget.SetMemItem0(m_edited);
}

// ------------------------------------------------------------------ buttons

void idlgCFixRegisterList::OnChooseSymbol()
{
    const qv::ScopedDialogOwner owner(this);
    const std::string path = common_symbol_file();
    AdrDebug* library = GetSymbDebug();
    // Without the symbol library or its list, an error naming this source file and line is shown
    // and nothing changes.
    if (library == nullptr || library->LoadSymbolList(path, nullptr, 0) != symb_ok) {
        const std::string file = std::filesystem::path(__FILE__).filename().string();
        qv::message_box(format_lang_text(kTextNoLibrary, {std::to_string(__LINE__), file}), qv::MessageButtons::Ok,
                        qv::MessageIcon::Error);
        return;
    }
    // The chooser is offered a single device, the common symbol file.
    DebugList list;
    DebugEntry common;
    common.name = std::filesystem::path(path).filename().string();
    common.symbol_file = path;
    list.devices.push_back(common);
    std::string name = m_symbolEdit->text().toStdString();
    // A null result means nothing was chosen; otherwise name holds the choice.
    if (SymbEditProjectSymbol(name, list) == nullptr)
        return;
    m_symbolEdit->setText(QString::fromStdString(name));
    // setText emits no textEdited, so the edit is noted here.
    NoteVariableEdit();
    SetModified(true);
}

void idlgCFixRegisterList::OnPickChannel()
{
    const qv::ScopedDialogOwner owner(this);
    // The user may load or change the project first.
    if (variables_manager_handler())
        variables_manager_handler()(m_symbols);
    else
        QV_MISSING_HOOK("variables_manager");
    // With no symbol object, even after the handler has run, there is nothing to pick from.
    if (m_symbols == nullptr)
        return;
    SYMBINFO info;
    CHANNELREF picked;
    // A result of 0 means nothing was picked, and the channel stays as it was.
    if (m_symbols->PickChannel(&info, &picked, 1) == 0)
        return;
    m_channel = picked;
    QV_ASSERT(info.plc == picked.plc);
    qv::select_number(m_channelPlcList, picked.plc, kPlcDigits);
    ShowChannel();
    NoteVariableEdit();
    SetModified(true);
}
