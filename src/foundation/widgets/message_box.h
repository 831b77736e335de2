#pragma once
// The programs' message box: Qt's, with its buttons, access keys, Escape and
// Enter, its alert to a screen reader and its texts, whose text lies in a
// MessageArea (message_area.h) in the place of Qt's label, so that the
// message window's rule holds: the text wraps (a path after a "/"), the
// window takes the width and height its text needs up to its screen's, and
// a longer text scrolls in a window that stays resizable, its buttons in
// view. (Qt's own box fixes its size, and cuts a long line or a long text.)
//
// The text is the one given at construction.

#include <QMessageBox>

namespace qv {

class MessageArea;
class MessageText;

class MessageBox : public QMessageBox {
    Q_OBJECT

public:
    MessageBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons, QWidget* parent);

    MessageText& Text() const { return *m_text; }
    // The name a screen reader reads the text's area by (the bundle's word
    // by default; a program without a bundle gives its own).
    void SetTextName(const QString& name);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Puts the text's area where Qt's layout has its label (again after Qt
    // lays the box out anew); false when it was there already.
    bool TakeLabelsPlace();

    MessageText* m_text;
    MessageArea* m_area;
};

} // namespace qv
