/*
 * Builds the message box with three buttons in one centred box: the extra button and OK accept,
 * Cancel rejects. OnInitDialog shows either OK and Cancel or only the extra button and names the
 * shown accepting button as OK for Enter. It writes the message once, or in clock mode starts a
 * one-second timer whose ShowClock rewrites it with the clock source's time.
 */
#include "foundation/widgets/html_message_box.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/html_static.h"
#include "foundation/widgets/message_area.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CHTMLMessageBox::CHTMLMessageBox(QWidget* parent)
    : CHTMLMessageDialog(kHtmlMessageBoxDialog, parent),
      m_clockSource([] { return QDateTime::currentDateTime(); })
{
    setWindowTitle(Caption("title"));

    auto* buttons = new QDialogButtonBox(this);
    buttons->setCenterButtons(true);
    // The extra button and OK both accept; OnInitDialog shows only one of them.
    m_extraButton = AddButton(buttons, kHtmlMessageExtraButton, QDialogButtonBox::AcceptRole);
    m_okButton = AddButton(buttons, kHtmlMessageOk, QDialogButtonBox::AcceptRole);
    m_cancelButton = AddButton(buttons, kHtmlMessageCancel, QDialogButtonBox::RejectRole);
    connect(m_extraButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the message any extra height, while the buttons keep theirs.
    layout->addWidget(m_messageArea, 1);
    layout->addWidget(buttons);

    // The timer is not started here; only clock mode starts it, in OnInitDialog.
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, &CHTMLMessageBox::ShowClock);
}

CHTMLMessageBox::~CHTMLMessageBox() = default;

void CHTMLMessageBox::SetClockSource(ClockSource source)
{
    m_clockSource = std::move(source);
}

void CHTMLMessageBox::OnInitDialog()
{
    if (m_clock) {
        m_clockTimer.start();
        // Shown at once, so the message is not blank until the first tick.
        ShowClock();
    } else {
        m_messageControl->SetHTMLText(html_centered(m_message));
    }
    for (QPushButton* button : {m_extraButton, m_okButton, m_cancelButton}) {
        // With two buttons, OK and Cancel are shown; with one, only the extra button. Each hidden
        // button is disabled as well.
        const bool shown = m_twoButtons ? button != m_extraButton : button == m_extraButton;
        button->setEnabled(shown);
        button->setVisible(shown);
    }
    // With one button, Enter presses the extra button.
    qv::take_enter_as_ok(this, m_twoButtons ? m_okButton : m_extraButton);
}

std::string CHTMLMessageBox::ClockText(const std::string& message, const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // The language texts are plain words: they are joined, never used as formats.
    const std::string date_line = lang_text(22212) + ":<b>" +
                                  QString::asprintf("%d.%d.%d", date.day(), date.month(), date.year()).toStdString() +
                                  "</b><br>";
    const std::string time_line =
        lang_text(22213) + ":<b>" +
        QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second()).toStdString() + "</b><br>";
    // The message comes first, then the date and time lines, all centred together.
    return html_centered(message + date_line + time_line);
}

void CHTMLMessageBox::ShowClock()
{
    // Each tick rebuilds the whole text from the message with the time just read.
    m_messageControl->SetHTMLText(ClockText(m_message, m_clockSource()));
}
