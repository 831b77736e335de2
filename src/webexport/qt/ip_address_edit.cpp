/*
 * Shows an IPv4 address as four spin boxes limited to 0 to 255, with dot labels between them and
 * no step buttons. SetAddress and GetAddress copy between the boxes and a four-byte array, the
 * first byte in the leftmost box. Each box's accessible name is rebuilt from the widget's caption,
 * as qv::control_caption gives it, and the box's place whenever Qt polishes, shows or retranslates
 * the widget.
 */
#include "webexport/qt/ip_address_edit.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/dialog_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

CIpAddressEdit::CIpAddressEdit(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // A dot goes before every box but the first, so four boxes get three dots.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto* field = new QSpinBox(this);
        field->setRange(0, 255);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        field->setAlignment(Qt::AlignCenter);
        // Wide enough for the text "0000" plus 12 pixels.
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        layout->addWidget(field);
        m_fields[i] = field;
    }
    layout->addStretch(1);
}

void CIpAddressEdit::SetAddress(const std::array<std::uint8_t, 4>& bytes)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setValue(bytes[i]);
}

std::array<std::uint8_t, 4> CIpAddressEdit::GetAddress() const
{
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(m_fields[i]->value());
    return bytes;
}

bool CIpAddressEdit::event(QEvent* event)
{
    // Named once its label is linked to it, before its fields are shown.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show || event->type() == QEvent::LanguageChange)
        NameFields();
    return QWidget::event(event);
}

void CIpAddressEdit::NameFields()
{
    const std::string whole = qv::control_caption(*this).toStdString();
    // The "part" text is formatted with the caption and the 1-based place, so the box at index 1
    // is called part 2.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const QString name = QString::fromStdString(
            format_text(dialog_text("accessible names", "part").toStdString(), {whole, std::to_string(i + 1)}));
        // A name is set only when it differs, so repeated polish and show events change nothing.
        if (m_fields[i]->accessibleName() != name)
            m_fields[i]->setAccessibleName(name);
    }
}
