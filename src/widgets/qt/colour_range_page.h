#pragma once
// The colour-by-range page: two value limits, each with its own optional
// background and text colour that the exported page applies when the bound
// value passes the limit. A limit field is enabled while either of its
// colours applies; a limit must be a number, and no order between the two
// limits is asked for.

#include "plc/items/color_min_max.h"
#include "widgets/qt/checked_double.h"
#include "widgets/qt/colour_choice.h"
#include "widgets/qt/item_page.h"

class QGroupBox;
class QLineEdit;

class idlgCColorMinMax : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "COLORMINMAX";
    static constexpr int kTitleId = 22189;
    static constexpr int kTemplateId = 19007;

    // One limit with its colours.
    struct Range {
        Range(QWidget* parent, const QString& title, int limitId, int backUsedId, int backTransparentId,
              int foreUsedId, int foreTransparentId);
        void Fill(const COLORITEM& colours, double limit);
        void UpdateEnabled();

        QGroupBox* group;
        qv::CheckedDouble limit;
        qv::ColourChoice back;
        qv::ColourChoice fore;
    };

    explicit idlgCColorMinMax(QWidget* parent = nullptr);

    void Load(const CUMLEntity& widget) override;
    // Refuses a limit that is no number (the number exchange's message).
    bool Validate() override;
    void Store(CUMLEntity& widget) override;

    void SetItem(const COLORMINMAX& item);
    // The item as the page would write it (the limits as last validated).
    COLORMINMAX GetEditedItem() const;

    const Range& First() const { return m_first; }
    const Range& Second() const { return m_second; }

private:
    Range m_first;
    Range m_second;
    COLORMINMAX m_item; // as filled, with the validated limits
};
