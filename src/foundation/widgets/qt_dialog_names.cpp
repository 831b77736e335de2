#include "foundation/widgets/qt_dialog_names.h"

#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/dialog_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace {

const std::string kSection = "qt dialogs";

QString text(const char* key)
{
    return dialog_text(kSection, key);
}

// A name for a field that has none of its own yet.
void name_unnamed(QWidget* field, const QString& name)
{
    if (field != nullptr && !qv::named_by_its_code(*field))
        field->setAccessibleName(name);
}

void link(QLabel* label, QWidget* field)
{
    if (label != nullptr && field != nullptr && label->buddy() == nullptr)
        label->setBuddy(field);
}

// Whether a label beside the field is linked to it already.
bool has_label(const QWidget& field)
{
    const QList<QLabel*> labels = field.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return std::any_of(labels.begin(), labels.end(), [&field](const QLabel* label) { return label->buddy() == &field; });
}

// A label of the bundle's text put before the field in its row, linked to it.
void add_label(QWidget& field, QBoxLayout& row, int index, const char* key)
{
    auto* label = new QLabel(text(key), field.parentWidget());
    row.insertWidget(index, label);
    link(label, &field);
}

// The font dialog's columns (font, style, size) each show a label over a text
// field over a list, and the label is linked to one of the two: the other is
// named by the same label.
void name_font_dialog(QDialog& dialog)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr)
        return;
    const auto place_of = [grid](const QWidget* w) {
        int row = -1;
        int column = -1;
        int rows = 0;
        int columns = 0;
        if (const int index = grid->indexOf(w); index >= 0)
            grid->getItemPosition(index, &row, &column, &rows, &columns);
        return std::pair(row, column);
    };
    constexpr int kColumnRows = 2; // the text field and the list under the label
    for (QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QWidget* buddy = label->buddy();
        const auto [row, column] = place_of(label);
        if (buddy == nullptr || column < 0)
            continue;
        const QString name = qv::caption_as_name(label->text());
        for (QWidget* field : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto [field_row, field_column] = place_of(field);
            if (field != buddy && field_column == column && field_row > row && field_row <= row + kColumnRows
                && (qobject_cast<QLineEdit*>(field) != nullptr || qobject_cast<QAbstractItemView*>(field) != nullptr))
                name_unnamed(field, name);
        }
    }
}

// The print dialog's button that chooses the output file shows only "...".
// Its print range (a group box) shows each field after words of its own,
// which Qt does not link, so every field there would be read as the group:
// "Pages from" (a radio button) [from] "to" [to], "Pages" (a radio button)
// [the list of pages], "Page Set:" [a drop-down list].
void name_print_dialog(QDialog& dialog)
{
    name_unnamed(dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser")), text("output file chooser"));
    auto* range = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    if (range == nullptr)
        return;
    const auto part = [range](const char* name) {
        return range->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    const auto label = [&part](const char* name) { return qobject_cast<QLabel*>(part(name)); };
    const char* const byRadio[][2] = {{"printRange", "from"}, {"pagesRadioButton", "pagesLineEdit"}};
    for (const auto& [radio_name, field_name] : byRadio)
        if (const auto* radio = qobject_cast<QAbstractButton*>(part(radio_name)))
            name_unnamed(part(field_name), qv::caption_as_name(radio->text()));
    link(label("label_3"), part("to"));
    link(label("pageSetLabel"), part("pageSetCombo"));
}

// The preview's tool bar holds the zoom (a drop-down list, given a label)
// and the page number (a text field beside "/ N").
void name_print_preview(QDialog& dialog)
{
    for (QToolBar* bar : dialog.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            QWidget* shown = bar->widgetForAction(action);
            if (auto* zoom = qobject_cast<QComboBox*>(shown); zoom != nullptr && zoom->isEditable()) {
                if (!has_label(*zoom)) {
                    auto* label = new QLabel(text("zoom"));
                    bar->insertWidget(action, label);
                    link(label, zoom);
                }
            } else if (shown != nullptr && qobject_cast<QComboBox*>(shown) == nullptr) {
                for (QLineEdit* page : shown->findChildren<QLineEdit*>())
                    name_unnamed(page, text("page number"));
            }
        }
    }
}

// Page Setup shows its units without a label and its two layout lists each
// with a label not linked to it (both read as their group, "Page Layout").
void name_page_setup(QDialog& dialog)
{
    if (auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"))) {
        QWidget* parent = units->parentWidget();
        for (QBoxLayout* row : parent->findChildren<QBoxLayout*>()) {
            if (const int index = row->indexOf(units); index >= 0) {
                if (!has_label(*units))
                    add_label(*units, *row, index, "units");
                break;
            }
        }
    }
    const char* const pairs[][2] = {{"label_2", "pagesPerSheetCombo"}, {"label", "pagesPerSheetLayoutCombo"}};
    for (const auto& [label_name, field_name] : pairs) {
        auto* field = dialog.findChild<QComboBox*>(QString::fromLatin1(field_name));
        QWidget* group = field != nullptr ? field->parentWidget() : nullptr;
        if (group != nullptr)
            link(group->findChild<QLabel*>(QString::fromLatin1(label_name), Qt::FindDirectChildrenOnly), field);
    }
}

} // namespace

bool qv::name_qt_dialog_parts(QDialog& dialog)
{
    if (dialog.inherits("QFontDialog"))
        name_font_dialog(dialog);
    else if (dialog.inherits("QPrintPreviewDialog"))
        name_print_preview(dialog);
    else if (dialog.inherits("QPageSetupDialog"))
        name_page_setup(dialog);
    else if (dialog.inherits("QPrintDialog"))
        name_print_dialog(dialog);
    else
        return false;
    return true;
}
