#pragma once
// A modal message box that shows a formatted message, centred, with either one
// button or OK and Cancel; in clock mode the current date and time stand under
// the message and are refreshed every second.

#include <QDateTime>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <string>

class CHTMLStatic;
class QPushButton;

// Ids of the message dialogs' controls (their object names) and captions.
inline constexpr int kHtmlMessageBoxDialog = 11052;
inline constexpr int kHtmlMessageListDialog = 11053;
inline constexpr int kHtmlMessageControl = 11246;
inline constexpr int kHtmlMessageExtraButton = 2001;
inline constexpr int kHtmlMessageList = 2003;
inline constexpr int kHtmlMessageOk = 1;
inline constexpr int kHtmlMessageCancel = 2;

class CHTMLMessageBox : public QDialog {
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

    CHTMLStatic* MessageControl() const { return m_messageControl; }
    QPushButton* ExtraButton() const { return m_extraButton; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    const QTimer& ClockTimer() const { return m_clockTimer; }

    // Fills the controls from the fields before the dialog first appears.
    void setVisible(bool visible) override;

private:
    void OnInitDialog();
    void ShowClock();

    CHTMLStatic* m_messageControl;
    QPushButton* m_extraButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QTimer m_clockTimer;
    ClockSource m_clockSource;
    bool m_initialised = false;
};
