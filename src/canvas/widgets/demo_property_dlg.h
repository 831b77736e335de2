#pragma once
// The property dialog of the demo object: a Text page (title and fill colour)
// and a Position page (left, top, width, height). The text page refuses an
// empty title and a fill colour not written as #RRGGBB.

#include "canvas/widgets/diagram_property_dlg.h"
#include "canvas/widgets/diagram_property_page.h"

#include <cstdint>

class QLineEdit;
class QSpinBox;

class CDemoTextPage : public CDiagramPropertyPage {
public:
    explicit CDemoTextPage(QWidget* parent = nullptr);
    bool UpdateData(bool save) override;

    std::string title;
    std::uint32_t fill = 0;

    QLineEdit* TitleEdit() const { return m_title; }
    QLineEdit* FillEdit() const { return m_fill; }

private:
    QLineEdit* m_title = nullptr;
    QLineEdit* m_fill = nullptr;
};

class CDemoPositionPage : public CDiagramPropertyPage {
public:
    explicit CDemoPositionPage(QWidget* parent = nullptr);
    bool UpdateData(bool save) override;

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    QSpinBox* LeftBox() const { return m_left; }
    QSpinBox* WidthBox() const { return m_width; }

private:
    QSpinBox* m_left = nullptr;
    QSpinBox* m_top = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
};

class CDemoPropertyDlg : public CDiagramPropertyDlg {
public:
    explicit CDemoPropertyDlg(QWidget* parent = nullptr);

    bool CreatePages() override;
    void LoadValues() override;
    bool WriteValues() override;
    void SelectPage(const std::string& pageKey) override;
    // Applies, then hides the dialog and gives the focus back to the canvas;
    // a refused page keeps it open.
    void OnOK() override;

    CDemoTextPage* TextPage() const { return m_text; }
    CDemoPositionPage* PositionPage() const { return m_position; }

private:
    CDemoTextPage* m_text = nullptr;
    CDemoPositionPage* m_position = nullptr;
};
