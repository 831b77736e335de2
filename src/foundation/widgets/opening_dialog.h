#pragma once
// A dialog that fills its controls from the caller's settings once, right
// before it first appears, so a caller may set them after construction.

#include <QDialog>

class COpeningDialog : public QDialog {
    Q_OBJECT

public:
    ~COpeningDialog() override;

    // Runs OnInitDialog before the dialog first appears.
    void setVisible(bool visible) override;

protected:
    explicit COpeningDialog(QWidget* parent);

    // Fills the controls from the caller's settings.
    virtual void OnInitDialog() = 0;

private:
    bool m_initialised = false;
};
