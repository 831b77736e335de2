#pragma once
// The display-format page: how a widget prints a number (automatic, fixed
// point or exponent notation, decimals, minimum length, text before and
// after, plus sign, separator). In format mode 1 (a widget that only lets the
// separator be chosen) everything else is disabled.
//
// A stored number of decimals or minimum length that the lists do not offer
// is shown as an entry of its own and written back unchanged unless the user
// picks another; a minimum length of 0 or 1 counts as "auto" (-1). A mode
// outside the three shows no entry and stays as it was.

#include "plc/items/show_format.h"
#include "widgets/qt/item_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class idlgCShowFormat : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "SHOWFORMAT";
    static constexpr int kTitleId = 22187;
    static constexpr int kTemplateId = 19003;

    explicit idlgCShowFormat(QWidget* parent = nullptr);

    void Load(const CUMLEntity& widget) override;
    // Nothing on this page can be refused.
    bool Validate() override { return true; }
    void Store(CUMLEntity& widget) override;

    // The same on a display format alone: fill, and the format as the page
    // would write it.
    void SetItem(const SHOWFORMAT& item);
    SHOWFORMAT GetEditedItem() const;

    // ---- controls, for tests and the screen gallery
    QComboBox* ModeList() const { return m_modeList; }
    QComboBox* DecimalsList() const { return m_decimalsList; }
    QComboBox* MinLengthList() const { return m_minLengthList; }
    QLabel* DecimalsLabel() const { return m_decimalsLabel; }
    QLabel* MinLengthLabel() const { return m_minLengthLabel; }
    QLineEdit* PrefixEdit() const { return m_prefix; }
    QLineEdit* SuffixEdit() const { return m_suffix; }
    QCheckBox* PlusCheck() const { return m_plus; }
    QCheckBox* SeparatorCheck() const { return m_separatorUsed; }
    QLineEdit* SeparatorEdit() const { return m_separator; }

private:
    // The two list captions follow the mode; the minimum length applies to
    // fixed point only.
    void UpdateModeLabels();
    void UpdateSeparator();

    QLabel* m_heading = nullptr;
    QLabel* m_modeLabel = nullptr;
    QComboBox* m_modeList = nullptr;
    QLabel* m_decimalsLabel = nullptr;
    QComboBox* m_decimalsList = nullptr;
    QLabel* m_minLengthLabel = nullptr;
    QComboBox* m_minLengthList = nullptr;
    QCheckBox* m_plus = nullptr;
    QLabel* m_prefixLabel = nullptr;
    QLineEdit* m_prefix = nullptr;
    QLabel* m_suffixLabel = nullptr;
    QLineEdit* m_suffix = nullptr;
    QCheckBox* m_separatorUsed = nullptr;
    QLineEdit* m_separator = nullptr;

    SHOWFORMAT m_item;           // as filled
    bool m_separatorOnly = false; // format mode 1
};
