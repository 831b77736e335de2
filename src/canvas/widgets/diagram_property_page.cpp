#include "canvas/widgets/diagram_property_page.h"

#include "foundation/widgets/colour_box.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// Set on a control once ReportEditsOfControls has dealt with it.
constexpr const char* kEditsReported = "qv_edits_reported";
// Set on a value control the user changed, until the page forgets its edits.
constexpr const char* kUserEdited = "qv_user_edited";

// Whether the control holds a value the user edits: not a push button (its
// command reports what it changes, a colour box excepted), not a list (its
// commands likewise), not the field inside a drop-down list or a spin box
// (reported as its owner).
bool is_value_control(QWidget* control)
{
    QWidget* owner = control->parentWidget();
    if (qobject_cast<QLineEdit*>(control) != nullptr)
        return qobject_cast<QComboBox*>(owner) == nullptr && qobject_cast<QAbstractSpinBox*>(owner) == nullptr;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isCheckable() || qobject_cast<CColorBox*>(control) != nullptr;
    return qobject_cast<QComboBox*>(control) != nullptr || qobject_cast<QSpinBox*>(control) != nullptr
        || qobject_cast<QPlainTextEdit*>(control) != nullptr || qobject_cast<QTextEdit*>(control) != nullptr;
}

} // namespace

CDiagramPropertyPage::CDiagramPropertyPage(std::string key, QWidget* parent)
    : QWidget(parent), m_key(std::move(key))
{
}

bool CDiagramPropertyPage::UpdateData(bool /*save*/)
{
    return true;
}

void CDiagramPropertyPage::SetModified(bool modified)
{
    if (modified)
        m_edited = true;
    emit pageModified(modified);
}

bool CDiagramPropertyPage::IsEdited(const QWidget* control) const
{
    return control != nullptr && control->property(kUserEdited).toBool();
}

void CDiagramPropertyPage::ForgetEdits()
{
    m_edited = false;
    for (QWidget* control : findChildren<QWidget*>())
        if (control->property(kUserEdited).toBool())
            control->setProperty(kUserEdited, false);
}

bool CDiagramPropertyPage::event(QEvent* event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
        ReportEditsOfControls();
    return QWidget::event(event);
}

void CDiagramPropertyPage::ReportEditsOf(QWidget* control)
{
    const auto edited = [this, control] {
        control->setProperty(kUserEdited, true);
        SetModified(true);
    };
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        connect(edit, &QLineEdit::textEdited, this, edited);
    else if (auto* box = qobject_cast<CColorBox*>(control))
        connect(box, &CColorBox::colorChosen, this, edited);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        connect(button, &QAbstractButton::clicked, this, edited);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, edited);
        // What the user types; the page filling the list is no edit.
        if (combo->lineEdit() != nullptr)
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, edited);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control))
        connect(spin, &QSpinBox::valueChanged, this, edited);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        connect(plain, &QPlainTextEdit::textChanged, this, edited);
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        connect(text, &QTextEdit::textChanged, this, edited);
}

void CDiagramPropertyPage::ReportEditsOfControls()
{
    for (QWidget* control : findChildren<QWidget*>()) {
        // A window of its own over the page (a dialog a command opens) is not the page's.
        if (control->window() != window() || control->property(kEditsReported).toBool()
            || !is_value_control(control))
            continue;
        control->setProperty(kEditsReported, true);
        ReportEditsOf(control);
    }
}

void CDiagramPropertyPage::KeepOutOfEditReports(QWidget* control)
{
    control->setProperty(kEditsReported, true);
}
