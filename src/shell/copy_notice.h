#pragma once
// The main window's notice that the recovery copies cannot be written: a
// warning icon and the text (why, and where), in the status bar. It takes no
// keys and no focus; a screen reader hears it as an alert when it comes and
// reads it as the status bar's text.

#include <QWidget>

#include <string>

class QLabel;

class CCopyNotice : public QWidget {
    Q_OBJECT

public:
    explicit CCopyNotice(QWidget* parent = nullptr);

    // Shows the text; "" hides the notice.
    void SetText(const std::string& text);
    // The text shown; "" while hidden.
    std::string Text() const;

private:
    QLabel* m_icon;
    QLabel* m_text;
};
