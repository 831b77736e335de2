#pragma once
// The clock's own page: the mode (clock or run-time counter), the clock's
// format and the counter's first and last unit, with a preview of what the
// web page shows. The format is offered in the clock mode only, the units in
// the counter mode only. A last unit smaller than the first (a larger unit,
// as seconds before days) is refused (language text 22197, the focus on the
// first unit). It takes no check message key.

#include "widgets/qt/item_page.h"
#include "widgets/qt/own_page_dialog.h"

class QComboBox;
class QLabel;

class CUMLEntityRTCPage : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "CUMLEntityRTCPage";
    static constexpr int kTemplateId = 19016;
    static constexpr int kTitleId = 22196;
    static constexpr bool kCancelFocusesCanvas = true;

    explicit CUMLEntityRTCPage(QWidget* parent = nullptr);

    bool IsPageKey(const std::string&) const override { return false; }
    void Load(const CUMLEntity& widget) override;
    bool Validate() override;
    // Writes the mode, the clock format and the two units; a list showing
    // no entry writes the stored value back.
    void Store(CUMLEntity& widget) override;

    QComboBox* ModeList() const { return m_mode; }
    QComboBox* FormatList() const { return m_format; }
    QComboBox* FirstUnitList() const { return m_first; }
    QComboBox* LastUnitList() const { return m_last; }
    QLabel* Preview() const { return m_preview; }

private:
    void UpdateEnabling();
    void UpdatePreview();

    QComboBox* m_mode;
    QComboBox* m_format;
    QComboBox* m_first;
    QComboBox* m_last;
    QLabel* m_preview;
};

using CUMLEntityRTCPropertyDialog = OwnPagePropertyDialog<CUMLEntityRTCPage>;
