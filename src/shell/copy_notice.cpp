/*
 * Builds the status-bar notice from a warning-icon label and a plain-text label, and keeps it
 * hidden until SetText gives it text. The whole text lives in m_whole, and the label shows only a
 * right-elided copy. Elide recomputes that copy whenever SetText changes the text or an event
 * filter sees the label resized. Non-empty text shows the notice and raises an accessibility
 * alert.
 */
#include "shell/copy_notice.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

CCopyNotice::CCopyNotice(QWidget* parent) : QWidget(parent), m_icon(new QLabel(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("copy_notice"));
    setFocusPolicy(Qt::NoFocus);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    // A long path does not widen the window: the text takes the room the
    // status bar gives it, and the whole text is the tip.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With an ignored width the layout may shrink the label, and this floor of twenty average
    // characters keeps some text readable.
    m_text->setMinimumWidth(m_text->fontMetrics().averageCharWidth() * 20);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_icon);
    layout->addWidget(m_text, 1);
    m_text->installEventFilter(this);
    hide();
}

void CCopyNotice::SetText(const std::string& text, const std::string& tip)
{
    const QString whole = QString::fromStdString(text);
    const QString wholeTip = QString::fromStdString(tip);
    // The same text and tip again return early, so no repeated alert is raised.
    if (whole == m_whole && wholeTip == toolTip())
        return;
    m_whole = whole;
    Elide();
    setToolTip(wholeTip);
    m_text->setToolTip(wholeTip);
    setAccessibleName(whole);
    setAccessibleDescription(wholeTip);
    m_icon->setAccessibleName(whole);
    setVisible(!text.empty());
    if (!text.empty()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

std::string CCopyNotice::ShownText() const
{
    return m_text->text().toStdString();
}

bool CCopyNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::Resize)
        Elide();
    return QWidget::eventFilter(watched, event);
}

void CCopyNotice::Elide()
{
    const int width = m_text->contentsRect().width();
    // An unlaid-out label has width 0, so the whole text shows until the first resize elides it.
    m_text->setText(width > 0 ? m_text->fontMetrics().elidedText(m_whole, Qt::ElideRight, width) : m_whole);
}
