#include "shell/copy_notice.h"

#include <QAccessible>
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
    m_text->setMinimumWidth(m_text->fontMetrics().averageCharWidth() * 20);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_icon);
    layout->addWidget(m_text, 1);
    hide();
}

void CCopyNotice::SetText(const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    if (shown == m_text->text())
        return;
    m_text->setText(shown);
    setToolTip(shown);
    setAccessibleName(shown);
    m_icon->setAccessibleName(shown);
    setVisible(!text.empty());
    if (!text.empty()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

std::string CCopyNotice::Text() const
{
    return m_text->text().toStdString();
}
