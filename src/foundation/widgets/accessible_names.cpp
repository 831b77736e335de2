#include "foundation/widgets/accessible_names.h"

#include "foundation/widgets/application_rule.h"
#include "foundation/widgets/combo_box_value.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/hidden_tab_bars.h"
#include "foundation/widgets/panes_as_layout.h"
#include "foundation/widgets/tab_page_names.h"
#include "foundation/widgets/text_field_accessible.h"
#include "foundation/widgets/qt_dialog_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace {

constexpr const char* kRuleName = "qv_accessible_names";
// The name the rule gave a control, to tell it from one its code set.
constexpr const char* kGivenName = "qv_given_accessible_name";
// Set while the rule keeps the control's tip from being read as its
// description.
constexpr const char* kTipKeptOut = "qv_tip_kept_out_of_description";
// The description that stands for none: Qt reads a control's tip as its
// description while it has no description of its own, and an empty one
// counts as none.
const QString kNoDescription = QStringLiteral(" ");

// The label whose buddy the widget is: among its siblings first, as that is
// where it mostly lies, else anywhere in its window.
const QLabel* buddy_label(const QWidget& w)
{
    if (const QWidget* parent = w.parentWidget())
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == &w)
                return label;
    for (const QLabel* label : w.window()->findChildren<QLabel*>())
        if (label->buddy() == &w)
            return label;
    return nullptr;
}

// Whether the layout item is the widget or a layout that holds it, also in
// a layout inside it.
bool holds(QLayoutItem* item, const QWidget& w)
{
    if (item == nullptr)
        return false;
    if (item->widget() == &w)
        return true;
    QLayout* layout = item->layout();
    if (layout == nullptr)
        return false;
    for (int i = 0; i < layout->count(); ++i)
        if (holds(layout->itemAt(i), w))
            return true;
    return false;
}

// The label of the form row that holds the widget, alone or with others
// (a field with its button); null when none does.
const QLabel* form_label(const QWidget& w)
{
    const QWidget* parent = w.parentWidget();
    if (parent == nullptr)
        return nullptr;
    for (const QFormLayout* form : parent->findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
            if (label != nullptr && holds(form->itemAt(row, QFormLayout::FieldRole), w))
                return qobject_cast<const QLabel*>(label->widget());
        }
    }
    return nullptr;
}

// What the widget's own label says: the label whose buddy it is, else the
// label of its form row; empty when none.
QString label_text(const QWidget& w)
{
    const QLabel* label = buddy_label(w);
    if (label == nullptr || label->text().isEmpty())
        label = form_label(w);
    return label != nullptr ? qv::caption_as_name(label->text()) : QString();
}

// The list a drop-down list opens, in a window of its own, is named after it.
const QComboBox* combo_of_list(const QWidget& control)
{
    const QWidget* parent = control.parentWidget();
    if (parent == nullptr)
        return nullptr;
    const auto* combo = qobject_cast<const QComboBox*>(parent->parentWidget());
    return combo != nullptr && combo->view() == &control ? combo : nullptr;
}

// The name of a control that control_caption gives to the parts inside it:
// its own name where its code set one, else its label's text.
QString name_of_whole(const QWidget& whole)
{
    if (qv::named_by_its_code(whole))
        return whole.accessibleName();
    return label_text(whole);
}

// The caption of the tab page the widget lies on, else its window's title.
QString page_title(const QWidget& w)
{
    for (const QWidget* up = &w; up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        const QWidget* stack = up->parentWidget();
        if (const auto* tabs = qobject_cast<const QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr)) {
            if (const int index = tabs->indexOf(const_cast<QWidget*>(up)); index >= 0)
                return qv::caption_as_name(tabs->tabText(index));
        }
    }
    return qv::caption_as_name(w.window()->windowTitle());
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
    const QString ends[] = {QStringLiteral("..."), QStringLiteral("\u2026"), QStringLiteral(":"), QStringLiteral(".")};
    for (const QString& end : ends) {
        if (name.endsWith(end)) {
            name.chop(end.size());
            break;
        }
    }
    return name.trimmed();
}

// A tool tip as a name; a tip in rich text gives its plain text.
QString tip_as_name(const QString& tip)
{
    return plain_name(Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip);
}

// The name a screen reader reads the control by: its accessible name, else
// a button's caption.
QString name_read(const QWidget& control)
{
    if (!control.accessibleName().isEmpty())
        return control.accessibleName();
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    return button != nullptr ? qv::caption_as_name(button->text()) : QString();
}

// A tip that says the name again is not read as the control's description
// too (an icon button named by its tip): the reader would say it twice.
void keep_tip_out_of_description(QWidget& control)
{
    const bool kept = control.property(kTipKeptOut).toBool();
    if (!kept && !control.accessibleDescription().isEmpty())
        return; // the control's code described it
    const QString name = name_read(control);
    const bool repeats = !name.isEmpty() && tip_as_name(control.toolTip()).compare(name, Qt::CaseInsensitive) == 0;
    if (repeats == kept)
        return;
    control.setProperty(kTipKeptOut, repeats ? QVariant(true) : QVariant());
    control.setAccessibleDescription(repeats ? kNoDescription : QString());
}

void give_name(QWidget& control)
{
    if (!qv::named_by_its_code(control)) {
        const QString name = name_for(control);
        if (name != control.accessibleName()) {
            control.setProperty(kGivenName, name.isEmpty() ? QVariant() : QVariant(name));
            control.setAccessibleName(name);
        }
    }
    keep_tip_out_of_description(control);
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
            // Qt's own dialogs: their parts named and labels linked before the
            // parts get their names (a dialog is polished before its parts;
            // its parts are shown before it, so they are named again).
            if (auto* dialog = qobject_cast<QDialog*>(watched);
                dialog != nullptr && qv::name_qt_dialog_parts(*dialog) && event->type() == QEvent::Show) {
                for (QWidget* part : dialog->findChildren<QWidget*>())
                    if (part->window() == dialog && qv::is_announced_control(*part))
                        give_name(*part);
            }
            [[fallthrough]];
        case QEvent::ToolTipChange:
        case QEvent::LanguageChange:
            if (watched->isWidgetType() && qv::is_announced_control(*static_cast<QWidget*>(watched)))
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
    // Qt's own parts that show no words.
    if (control.objectName() == QLatin1String("qt_toolbar_ext_button"))
        return dialog_text("accessible names", "toolbar extension");
    const auto text_of = [](const QLabel* label) {
        return label != nullptr ? caption_as_name(label->text()) : QString();
    };
    if (QString own = text_of(buddy_label(control)); !own.isEmpty())
        return own;
    if (const QComboBox* combo = combo_of_list(control))
        return name_of_whole(*combo);
    // An icon button is called by its tip before the label of the row it stands in.
    const QString tip = tip_as_name(control.toolTip());
    const bool button = qobject_cast<const QAbstractButton*>(&control) != nullptr;
    if (button && !tip.isEmpty())
        return tip;
    if (QString row = text_of(form_label(control)); !row.isEmpty())
        return row;
    // A part of a control made of parts (the text field of a drop-down list,
    // of a spin box, of a field with a check box) is called as the whole.
    for (const QWidget* up = control.parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget())
        if (QString whole = name_of_whole(*up); !whole.isEmpty())
            return whole;
    if (!tip.isEmpty())
        return tip;
    if (const auto* group = qobject_cast<const QGroupBox*>(control.parentWidget()))
        return caption_as_name(group->title());
    // A list or a table is the content of its tab page or of its window.
    if (qobject_cast<const QAbstractItemView*>(&control) != nullptr)
        return page_title(control);
    return {};
}

bool qv::named_by_its_code(const QWidget& control)
{
    const QString name = control.accessibleName();
    return !name.isEmpty() && name != control.property(kGivenName).toString();
}

bool qv::is_announced_control(const QWidget& w)
{
    if (qobject_cast<const QScrollBar*>(&w) != nullptr || qobject_cast<const QHeaderView*>(&w) != nullptr)
        return false;
    return qobject_cast<const QAbstractButton*>(&w) != nullptr || qobject_cast<const QLineEdit*>(&w) != nullptr
           || qobject_cast<const QAbstractSpinBox*>(&w) != nullptr || qobject_cast<const QComboBox*>(&w) != nullptr
           || qobject_cast<const QAbstractSlider*>(&w) != nullptr
           || qobject_cast<const QAbstractItemView*>(&w) != nullptr || qobject_cast<const QTextEdit*>(&w) != nullptr
           || qobject_cast<const QPlainTextEdit*>(&w) != nullptr;
}

bool qv::names_controls_for_screen_readers()
{
    return ApplicationRule::Installed(kRuleName);
}

void qv::name_controls_for_screen_readers()
{
    ApplicationRule::Install<AccessibleNames>(kRuleName);
    leave_hidden_tab_bars_out();
    show_panes_as_layout();
    name_tab_pages();
    read_combo_boxes_with_their_value();
    read_text_fields_whole();
}
