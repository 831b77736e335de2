#include "foundation/widgets/accessible_names.h"

#include "foundation/widgets/application_rule.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>

namespace {

constexpr const char* kRuleName = "qv_accessible_names";
// The name the rule gave a control, to tell it from one its code set.
constexpr const char* kGivenName = "qv_given_accessible_name";

// Whether a screen reader announces the widget as a control of its own. A
// scroll bar belongs to the view it scrolls.
bool is_control(const QWidget& w)
{
    if (qobject_cast<const QScrollBar*>(&w) != nullptr)
        return false;
    return qobject_cast<const QAbstractButton*>(&w) != nullptr || qobject_cast<const QLineEdit*>(&w) != nullptr
           || qobject_cast<const QAbstractSpinBox*>(&w) != nullptr || qobject_cast<const QComboBox*>(&w) != nullptr
           || qobject_cast<const QAbstractSlider*>(&w) != nullptr
           || qobject_cast<const QAbstractItemView*>(&w) != nullptr || qobject_cast<const QTextEdit*>(&w) != nullptr
           || qobject_cast<const QPlainTextEdit*>(&w) != nullptr;
}

// The label whose buddy the control is: among its siblings first, as that is
// where it mostly lies, else anywhere in its window.
const QLabel* buddy_label(const QWidget& control)
{
    if (const QWidget* parent = control.parentWidget())
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == &control)
                return label;
    for (const QLabel* label : control.window()->findChildren<QLabel*>())
        if (label->buddy() == &control)
            return label;
    return nullptr;
}

// The drop-down list or spin box the control is a part of: its text field,
// or the list a drop-down list opens (in a window of its own); null for none.
const QWidget* owning_control(const QWidget& control)
{
    const QWidget* parent = control.parentWidget();
    if (parent == nullptr)
        return nullptr;
    if (const auto* combo = qobject_cast<const QComboBox*>(parent); combo != nullptr && combo->lineEdit() == &control)
        return combo;
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(parent); spin != nullptr && spin->isAncestorOf(&control))
        return spin;
    if (const auto* combo = qobject_cast<const QComboBox*>(parent->parentWidget());
        combo != nullptr && combo->view() == &control)
        return combo;
    return nullptr;
}

// The name the rule gives the control; empty where Qt's own stands (a
// button's caption) or nothing names it.
QString name_for(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control);
        button != nullptr && !button->text().isEmpty())
        return {};
    return qv::control_caption(control);
}

// Text on one line, without a closing colon, full stop or ellipsis.
QString plain_name(const QString& text)
{
    QString name = text.simplified();
    for (const QString& end : {QStringLiteral("..."), QStringLiteral("\u2026"), QStringLiteral(":"), QStringLiteral(".")})
        if (name.endsWith(end)) {
            name.chop(end.size());
            break;
        }
    return name.trimmed();
}

// A tool tip as a name; a tip in rich text gives its plain text.
QString tip_as_name(const QString& tip)
{
    return plain_name(Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip);
}

void give_name(QWidget& control)
{
    const QString given = control.property(kGivenName).toString();
    const QString current = control.accessibleName();
    if (!current.isEmpty() && current != given)
        return;
    const QString name = name_for(control);
    if (name == current)
        return;
    control.setProperty(kGivenName, name.isEmpty() ? QVariant() : QVariant(name));
    control.setAccessibleName(name);
}

class AccessibleNames : public qv::ApplicationRule {
public:
    using ApplicationRule::ApplicationRule;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::ToolTipChange:
        case QEvent::LanguageChange:
            if (watched->isWidgetType() && is_control(*static_cast<QWidget*>(watched)))
                give_name(*static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

QString qv::caption_as_name(QString caption)
{
    // "&&" stands for an ampersand shown.
    caption.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0xE000), QLatin1Char('&'));
    return plain_name(caption);
}

QString qv::control_caption(const QWidget& control)
{
    if (const QLabel* label = buddy_label(control)) {
        const QString name = caption_as_name(label->text());
        if (!name.isEmpty())
            return name;
    }
    if (const QWidget* owner = owning_control(control))
        return owner->accessibleName().isEmpty() ? control_caption(*owner) : owner->accessibleName();
    if (const QString tip = tip_as_name(control.toolTip()); !tip.isEmpty())
        return tip;
    if (const auto* group = qobject_cast<const QGroupBox*>(control.parentWidget()))
        return caption_as_name(group->title());
    return {};
}

bool qv::names_controls_for_screen_readers()
{
    return ApplicationRule::Installed(kRuleName);
}

void qv::name_controls_for_screen_readers()
{
    ApplicationRule::Install<AccessibleNames>(kRuleName);
}
