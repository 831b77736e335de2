#pragma once
// The look page: orientation, value shown, border shown and the scale side
// of a widget. Each control is enabled only when the widget offers that
// setting; a setting that is not offered is still written back as shown.

#include "plc/items/look_item.h"
#include "widgets/qt/item_page.h"

class QCheckBox;
class QRadioButton;

class idlgCLook : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "LOOKITEM";
    static constexpr int kTitleId = 22191;
    static constexpr int kTemplateId = 19010;

    explicit idlgCLook(QWidget* parent = nullptr);

    void Load(const CUMLEntity& widget) override;
    bool Validate() override { return true; }
    void Store(CUMLEntity& widget) override;

    void SetItem(const LOOKITEM& item);
    // The item as the page would write it; an orientation no radio button
    // shows stays as it was.
    LOOKITEM GetEditedItem() const;

    QRadioButton* HorizontalRadio() const { return m_horizontal; }
    QRadioButton* VerticalRadio() const { return m_vertical; }
    QCheckBox* ValueCheck() const { return m_value; }
    QCheckBox* BorderCheck() const { return m_border; }
    // Checked while the scale is not on the right.
    QCheckBox* ScaleCheck() const { return m_scale; }

private:
    QRadioButton* m_horizontal = nullptr;
    QRadioButton* m_vertical = nullptr;
    QCheckBox* m_value = nullptr;
    QCheckBox* m_border = nullptr;
    QCheckBox* m_scale = nullptr;
    LOOKITEM m_item; // as filled
};
