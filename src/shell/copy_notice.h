#pragma once
// The main window's notice that the recovery copies cannot be written: a
// warning icon and the text (why), in the status bar, shortened with "…"
// where the status bar is narrower; the tip says why and where. It takes no
// keys and no focus; a screen reader hears it as an alert when it comes and
// reads the text and the tip.

#include <QWidget>

#include <string>

class QLabel;

class CCopyNotice : public QWidget {
    Q_OBJECT

public:
    explicit CCopyNotice(QWidget* parent = nullptr);

    // Shows the text with the tip; "" hides the notice.
    void SetText(const std::string& text, const std::string& tip);
    // The whole text; "" while hidden.
    std::string Text() const { return m_whole.toStdString(); }
    // The text as the status bar's width shows it.
    std::string ShownText() const;

protected:
    // The label's width changed: the text is shortened anew.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text shortened to the label's width.
    void Elide();

    QLabel* m_icon;
    QLabel* m_text;
    QString m_whole;
};
