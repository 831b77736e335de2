/*
 * A float entry with a "no value" box. The constructor sets the edit and the box side by side and
 * connects the box's toggled signal to UpdateValueEdit, so the edit's enabled state follows the
 * box. LoadValue writes the edit, and also the box for a NaN. SaveValue reads the edit back
 * through ParseValue. ParseValue and FormatValue are static converters between text and float.
 */
#include "foundation/widgets/value_field.h"

#include "foundation/c_number_scan.h"
#include "foundation/float_word.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_text.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>

#include <charconv>
#include <cmath>
#include <limits>

CValueField::CValueField(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_check(new QCheckBox(dialog_text("value field", "no_value"), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_check);
    m_edit->setText(QStringLiteral("0"));
    connect(m_check, &QCheckBox::toggled, this, &CValueField::UpdateValueEdit);
}

void CValueField::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    (m_edit->isEnabled() ? static_cast<QWidget*>(m_edit) : m_check)->setFocus(event->reason());
}

void CValueField::LoadValue(float value)
{
    // A number leaves the box as it was. A box checked by an earlier NaN stays checked.
    if (std::isnan(value)) {
        m_edit->setText(QStringLiteral("0"));
        m_check->setChecked(true);
    } else {
        m_edit->setText(FormatValue(value));
    }
    // Called explicitly because setChecked emits toggled only on a change, and the number branch
    // touches no box.
    UpdateValueEdit();
}

bool CValueField::SaveValue(float& value, bool edit_always_read)
{
    const bool no_value = m_check->isChecked();
    // The edit is not read at all here, so any text in it passes.
    if (no_value && !edit_always_read) {
        value = no_value_float();
        return true;
    }
    float read = 0.0f;
    // On failure `value` is left untouched.
    if (!ParseValue(m_edit->text(), read)) {
        qv::message_box(dialog_text("value field", "not_a_number").toStdString(), qv::MessageButtons::Ok,
                        qv::MessageIcon::Warning);
        // A disabled edit cannot take focus. That happens when the box is checked and
        // edit_always_read made it read.
        if (m_edit->isEnabled()) {
            m_edit->setFocus();
            m_edit->selectAll();
        }
        return false;
    }
    // With edit_always_read and the box checked, the number is only checked and then discarded.
    value = no_value ? no_value_float() : read;
    return true;
}

void CValueField::SetNoValueAllowed(bool allowed)
{
    if (!allowed)
        m_check->setChecked(false);
    m_check->setEnabled(allowed);
    UpdateValueEdit();
}

void CValueField::UpdateValueEdit()
{
    m_edit->setEnabled(!m_check->isChecked());
}

bool CValueField::ParseValue(const QString& text, float& value)
{
    std::string unified = text.trimmed().toStdString();
    if (unified.empty())
        return false;
    for (char& c : unified) {
        if (c == ',')
            c = '.';
    }
    double number = 0.0;
    std::size_t length = 0;
    if (!c_scan_double(unified, '.', number, length) || length != unified.size())
        return false;
    // A double that is finite but too large for a float, such as 1e39, would become infinity in
    // the cast, so it is refused. A tiny value such as 1e-50 passes and becomes 0.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(number);
    return true;
}

QString CValueField::FormatValue(float value)
{
    char buffer[64];
    // With no format given, to_chars writes the shortest text that reads back as the same float,
    // so 0.1f gives "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}
