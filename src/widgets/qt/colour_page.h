#pragma once
// The colour page: a widget's optional background and text colours, each of
// which may be marked transparent. Nothing on it can be refused.

#include "plc/items/color_item.h"
#include "widgets/qt/colour_choice.h"
#include "widgets/qt/item_page.h"

class idlgCColor : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "COLORITEM";
    static constexpr int kTitleId = 22188;
    static constexpr int kTemplateId = 19005;

    explicit idlgCColor(QWidget* parent = nullptr);

    void Load(const CUMLEntity& widget) override;
    bool Validate() override { return true; }
    void Store(CUMLEntity& widget) override;

    void SetItem(const COLORITEM& item);
    COLORITEM GetEditedItem() const;

    const qv::ColourChoice& Background() const { return m_background; }
    const qv::ColourChoice& Foreground() const { return m_foreground; }

private:
    qv::ColourChoice m_background;
    qv::ColourChoice m_foreground;
    COLORITEM m_item; // as filled
};
