/*
 * Builds the display-format page and moves a SHOWFORMAT between its controls and the widget's
 * display format 0. SetItem fills every control and keeps the item, and GetEditedItem starts from
 * that copy, so hidden fields and empty list choices pass through unchanged. The mode list drives
 * UpdateModeLabels, which renames the decimals and minimum-length lists and enables the latter for
 * fixed point only. An item whose mode field is 1, held in m_separatorOnly, disables everything
 * but the separator pair.
 */
#include "widgets/qt/display_format_page.h"

#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/dialog_text.h"
#include "page/uml_entity.h"
#include "widgets/qt/number_list.h"
#include "widgets/qt/page_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <initializer_list>

namespace {

// Control ids of the page.
enum : int {
    IdPlus = 19053,
    IdModeList = 19018,
    IdDecimalsList = 19023,
    IdDecimalsLabel = 19019,
    IdMinLengthList = 19069,
    IdMinLengthLabel = 19062,
    IdPrefix = 19060,
    IdSuffix = 19061,
    IdSeparatorUsed = 19073,
    IdSeparator = 19074,
    IdModeLabel = 19075,
    IdPrefixLabel = 19076,
    IdSuffixLabel = 19077,
    IdHeading = 19078,
};

// Indexes of the mode list, in the order its entries are added, and of kModeCaptions.
enum : int { ModeAuto = 0, ModeFix = 1, ModeExp = 2 };

constexpr int kDecimalsMax = 16;
constexpr int kMinLengthFirst = 2;
constexpr int kMinLengthMax = 16;
// The value that stands for "auto"; each number list carries it as an entry before the numbers.
constexpr int kAuto = -1;

// Captions of the decimals and minimum-length lists per mode.
struct ModeCaptions {
    int decimals;
    int minLength;
};
// One pair per mode, in ModeAuto, ModeFix, ModeExp order: the caption ids of the decimals list and
// the minimum-length list.
constexpr ModeCaptions kModeCaptions[] = {{22005, 22006}, {22007, 22008}, {22009, 22010}};

QString caption(int id)
{
    return qv::page_text(idlgCShowFormat::kTemplateId, id);
}

} // namespace

idlgCShowFormat::idlgCShowFormat(QWidget* parent) : CItemPage(kPageKey, parent)
{
    m_heading = new QLabel(caption(IdHeading), this);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_modeLabel = new QLabel(caption(IdModeLabel), this);
    m_modeList = new QComboBox(this);
    // Each entry's index is the stored format_mode: AUTO 0, FIX 1, EXP 2.
    m_modeList->addItems({QStringLiteral("AUTO"), QStringLiteral("FIX"), QStringLiteral("EXP")});
    m_decimalsLabel = new QLabel(this);
    m_decimalsList = new QComboBox(this);
    qv::add_number_entry(m_decimalsList, QStringLiteral("auto"), kAuto);
    qv::fill_number_list(m_decimalsList, 0, kDecimalsMax);
    m_minLengthLabel = new QLabel(this);
    m_minLengthList = new QComboBox(this);
    qv::add_number_entry(m_minLengthList, QStringLiteral("auto"), kAuto);
    // Offers "auto" and then 2 to 16; a stored 0 or 1 is mapped to "auto" when the page is filled.
    qv::fill_number_list(m_minLengthList, kMinLengthFirst, kMinLengthMax);
    m_plus = new QCheckBox(caption(IdPlus), this);
    m_prefixLabel = new QLabel(caption(IdPrefixLabel), this);
    m_prefix = new QLineEdit(this);
    m_suffixLabel = new QLabel(caption(IdSuffixLabel), this);
    m_suffix = new QLineEdit(this);
    m_separatorUsed = new QCheckBox(caption(IdSeparatorUsed), this);
    m_separator = new QLineEdit(this);

    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(m_heading, row++, 0, 1, 2);
    grid->addWidget(m_modeLabel, row, 0);
    grid->addWidget(m_modeList, row++, 1);
    grid->addWidget(m_decimalsLabel, row, 0);
    grid->addWidget(m_decimalsList, row++, 1);
    grid->addWidget(m_minLengthLabel, row, 0);
    grid->addWidget(m_minLengthList, row++, 1);
    grid->addWidget(m_plus, row++, 0, 1, 2);
    grid->addWidget(m_prefixLabel, row, 0);
    grid->addWidget(m_prefix, row++, 1);
    grid->addWidget(m_suffixLabel, row, 0);
    grid->addWidget(m_suffix, row++, 1);
    grid->addWidget(m_separatorUsed, row, 0);
    grid->addWidget(m_separator, row++, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    m_modeLabel->setBuddy(m_modeList);
    m_decimalsLabel->setBuddy(m_decimalsList);
    m_minLengthLabel->setBuddy(m_minLengthList);
    m_prefixLabel->setBuddy(m_prefix);
    m_suffixLabel->setBuddy(m_suffix);
    // The separator's field has its check box for a label.
    m_separator->setAccessibleName(qv::caption_as_name(m_separatorUsed->text()));

    connect(m_modeList, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdateModeLabels(); });
    connect(m_separatorUsed, &QCheckBox::toggled, this, [this] { UpdateSeparator(); });

    SetItem(SHOWFORMAT());
}

void idlgCShowFormat::Load(const CUMLEntity& widget)
{
    SetItem(*widget.GetShowFormat0());
}

void idlgCShowFormat::Store(CUMLEntity& widget)
{
    widget.SetShowFormat0(GetEditedItem());
}

void idlgCShowFormat::SetItem(const SHOWFORMAT& item)
{
    m_item = item;
    m_separatorOnly = item.mode == 1;
    m_prefix->setText(QString::fromStdString(item.prefix));
    m_suffix->setText(QString::fromStdString(item.suffix));
    m_plus->setChecked(item.plus_sign != 0);
    m_separatorUsed->setChecked(item.text_flag != 0);
    m_separator->setText(QString::fromStdString(item.text));
    // A mode out of range selects nothing (-1), and GetEditedItem then keeps the stored mode; e.g.
    // format_mode 5 shows an empty list.
    m_modeList->setCurrentIndex(item.format_mode >= 0 && item.format_mode < m_modeList->count() ? item.format_mode
                                                                                                : -1);
    qv::select_number(m_decimalsList, item.precision);
    // 0 and 1 are no minimum length either.
    qv::select_number(m_minLengthList, item.width >= kAuto && item.width < kMinLengthFirst ? kAuto : item.width);

    // The minimum-length list is enabled here too, but UpdateModeLabels below narrows it to fixed
    // point.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_minLengthList, m_decimalsList, m_modeList, m_prefix, m_suffix, m_plus, m_minLengthLabel,
             m_decimalsLabel, m_suffixLabel, m_heading, m_prefixLabel, m_modeLabel})
        control->setEnabled(!m_separatorOnly);
    // Called directly because setCurrentIndex and setChecked emit nothing when the value does not
    // change.
    UpdateModeLabels();
    UpdateSeparator();
}

SHOWFORMAT idlgCShowFormat::GetEditedItem() const
{
    SHOWFORMAT item = m_item;
    item.plus_sign = m_plus->isChecked() ? 1 : 0;
    if (m_modeList->currentIndex() >= 0)
        item.format_mode = m_modeList->currentIndex();
    // An empty selection yields no value, so precision or width stays as filled; every offered
    // number, -1 to 16, fits the std::int8_t cast.
    if (const std::optional<int> decimals = qv::selected_number(m_decimalsList))
        item.precision = static_cast<std::int8_t>(*decimals);
    if (const std::optional<int> minLength = qv::selected_number(m_minLengthList))
        item.width = static_cast<std::int8_t>(*minLength);
    item.prefix = m_prefix->text().toStdString();
    item.suffix = m_suffix->text().toStdString();
    // The separator text is written whether or not its check is set, so unchecking keeps the text.
    item.text_flag = m_separatorUsed->isChecked() ? 1 : 0;
    item.text = m_separator->text().toStdString();
    return item;
}

void idlgCShowFormat::UpdateModeLabels()
{
    const int mode = m_modeList->currentIndex();
    // With no mode selected, the captions keep their previous text.
    if (mode >= ModeAuto && mode <= ModeExp) {
        m_decimalsLabel->setText(lang_qtext(kModeCaptions[mode].decimals));
        m_minLengthLabel->setText(lang_qtext(kModeCaptions[mode].minLength));
    }
    // E.g. under AUTO or EXP the list is disabled but still shows a stored length, which
    // GetEditedItem writes back unchanged.
    m_minLengthList->setEnabled(mode == ModeFix && !m_separatorOnly);
}

void idlgCShowFormat::UpdateSeparator()
{
    m_separator->setEnabled(m_separatorUsed->isChecked());
}
