#pragma once
// A modal message box that shows a formatted message, centred, with either one
// button or OK and Cancel; in clock mode the current date and time stand under
// the message and are refreshed every second.

#include "foundation/widgets/html_message_dialog.h"

#include <QDateTime>
#include <QTimer>

#include <functional>
#include <string>

class QPushButton;

class CHTMLMessageBox : public CHTMLMessageDialog {
    Q_OBJECT

public:
    using ClockSource = std::function<QDateTime()>;

    explicit CHTMLMessageBox(QWidget* parent = nullptr);
    ~CHTMLMessageBox() override;

    // Set before the dialog is shown.
    std::string m_message; // HTML subset
    int m_twoButtons = 0;  // non-zero: OK and Cancel; zero: only the single button
    int m_clock = 0;       // non-zero: date and time under the message

    // The message followed by the date line (language text 22212) and the
    // time line (language text 22213), centred.
    static std::string ClockText(const std::string& message, const QDateTime& now);

    // The local time shown in clock mode (the default asks the system).
    void SetClockSource(ClockSource source);

    QPushButton* ExtraButton() const { return m_extraButton; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    const QTimer& ClockTimer() const { return m_clockTimer; }

private:
    void OnInitDialog() override;
    void ShowClock();

    QPushButton* m_extraButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QTimer m_clockTimer;
    ClockSource m_clockSource;
};
