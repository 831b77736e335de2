// The names a screen reader reads, on a window made for the purpose under the
// rule of every window (accessible_names.h): where each control's name comes
// from, that a name the control's code set stays, that a given name follows
// its source, and the colour box's name, of what it colours and its colour.

#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/colour_box.h"

#include "support/english_texts.h"
#include "support/scoped_application_rule.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

std::string name_of(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString();
}

// A dialog whose controls take their names from each of the sources: a
// field whose label lies in another widget of the window, an editable
// drop-down list and a spin box with labels, an icon button with a tip, a
// list in a group box, a check box with a caption, a field and an icon
// button in one form row, a field that is a part of a labelled whole, a list
// on a tab page, a table in the window, one control named by its code, and
// one that nothing names.
struct Window {
    QWidget window;
    QLineEdit* field = new QLineEdit;
    QComboBox* size = new QComboBox;
    QSpinBox* count = new QSpinBox;
    QToolButton* apply = new QToolButton;
    QListWidget* list = new QListWidget;
    QCheckBox* check = new QCheckBox(QStringLiteral("&Transparent"));
    QToolButton* named = new QToolButton;
    QLineEdit* bare = new QLineEdit;
    QLineEdit* folder = new QLineEdit;
    QToolButton* browse = new QToolButton;
    QWidget* whole = new QWidget;
    QLineEdit* part = new QLineEdit(whole);
    QListWidget* tabList = new QListWidget;
    QTableWidget* table = new QTableWidget(2, 2);

    Window()
    {
        window.setWindowTitle(QStringLiteral("Element list"));
        auto* layout = new QVBoxLayout(&window);
        auto* labels = new QWidget;
        auto* labelsLayout = new QVBoxLayout(labels);
        auto* fieldLabel = new QLabel(QStringLiteral("&Name:"));
        auto* sizeLabel = new QLabel(QStringLiteral("Si&ze:"));
        auto* countLabel = new QLabel(QStringLiteral("Co&unt:"));
        for (QLabel* label : {fieldLabel, sizeLabel, countLabel})
            labelsLayout->addWidget(label);
        layout->addWidget(labels);
        fieldLabel->setBuddy(field);
        sizeLabel->setBuddy(size);
        countLabel->setBuddy(count);
        size->setEditable(true);
        size->addItems({QStringLiteral("8"), QStringLiteral("10")});
        apply->setToolTip(QStringLiteral("Apply."));
        named->setToolTip(QStringLiteral("Tip"));
        named->setAccessibleName(QStringLiteral("Own name"));
        auto* group = new QGroupBox(QStringLiteral("&Attributes"));
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(list);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(size), static_cast<QWidget*>(count),
                           static_cast<QWidget*>(apply), static_cast<QWidget*>(group), static_cast<QWidget*>(check),
                           static_cast<QWidget*>(named), static_cast<QWidget*>(bare)})
            layout->addWidget(w);
        auto* form = new QFormLayout;
        auto* folderRow = new QHBoxLayout;
        folderRow->addWidget(folder);
        folderRow->addWidget(browse);
        browse->setToolTip(QStringLiteral("Browse"));
        form->addRow(QStringLiteral("&Folder:"), folderRow);
        auto* wholeLayout = new QHBoxLayout(whole);
        wholeLayout->addWidget(part);
        wholeLayout->addWidget(new QCheckBox(QStringLiteral("No value"), whole));
        form->addRow(QStringLiteral("&Value:"), whole);
        layout->addLayout(form);
        auto* tabs = new QTabWidget;
        tabs->addTab(tabList, QStringLiteral("&Texts"));
        layout->addWidget(tabs);
        layout->addWidget(table);
    }
};

class AccessibleNames : public ::testing::Test {
protected:
    qv_test::WidgetApplication m_app;
    qv_test::ScopedApplicationRule m_rule{qv::name_controls_for_screen_readers};
};

TEST_F(AccessibleNames, EachControlIsNamedFromWhatStandsBesideIt)
{
    Window w;
    w.window.show();
    qv_test::handle_due_events();
    struct Case {
        const char* what;
        QWidget* control;
        std::string name;
    };
    const Case cases[] = {
        {"a field by its label elsewhere in the window", w.field, "Name"},
        {"the text field of a drop-down list by the list's label", w.size->lineEdit(), "Size"},
        {"a spin box by its label", w.count, "Count"},
        {"an icon button by its tip", w.apply, "Apply"},
        {"a list by its group box", w.list, "Attributes"},
        {"a check box by its caption", w.check, "Transparent"},
        {"a field by the label of its form row", w.folder, "Folder"},
        {"an icon button in a form row by its tip", w.browse, "Browse"},
        {"a part by the label of its whole", w.part, "Value"},
        {"a list by its tab", w.tabList, "Texts"},
        {"a table by its window", w.table, "Element list"},
        {"a control named by its code by that name", w.named, "Own name"},
        {"a control nothing names by nothing", w.bare, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(name_of(c.control), c.name) << c.what;
    // Qt names a button with a caption by its caption; the rule leaves it.
    EXPECT_TRUE(w.check->accessibleName().isEmpty());
}

TEST_F(AccessibleNames, AGivenNameFollowsItsSource)
{
    Window w;
    w.window.show();
    qv_test::handle_due_events();
    w.apply->setToolTip(QStringLiteral("Apply the changes"));
    EXPECT_EQ(name_of(w.apply), "Apply the changes") << "after the tip changed";
    // A caption given later names the button; the given name goes.
    w.apply->setText(QStringLiteral("&Use"));
    w.apply->hide();
    w.apply->show();
    EXPECT_EQ(name_of(w.apply), "Use");
    EXPECT_TRUE(w.apply->accessibleName().isEmpty());
    // A name its code sets later stays, whatever the tip.
    w.list->setAccessibleName(QStringLiteral("Members"));
    w.list->setToolTip(QStringLiteral("Tip"));
    w.list->hide();
    w.list->show();
    EXPECT_EQ(name_of(w.list), "Members");
    // A label linked after the first show names the field at its next show.
    auto* bareLabel = new QLabel(QStringLiteral("&Comment:"), &w.window);
    bareLabel->setBuddy(w.bare);
    w.bare->hide();
    w.bare->show();
    EXPECT_EQ(name_of(w.bare), "Comment");
}

TEST(CaptionAsName, LeavesOutAccessKeysAndTheClosingMark)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Name:", "Name"},        {"Save && close", "Save & close"}, {"OK.", "OK"},
        {"More...", "More"}, {"&Colour\u2026", "Colour"},    {"  Two\nlines ", "Two lines"},    {"", ""},
    };
    for (const auto& [caption, name] : cases)
        EXPECT_EQ(qv::caption_as_name(QString::fromUtf8(caption)).toStdString(), name) << caption;
}

class ColourBoxName : public AccessibleNames {
protected:
    ColourBoxName() { qv_test::ensure_english_texts(); }
};

// What a screen reader says of a focused push button: the labels Qt tells
// for it, then its name unless the labels say its every word already.
std::string heard_of(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    std::string heard;
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        heard += label->text(QAccessible::Name).toStdString() + " ";
    return heard + iface->text(QAccessible::Name).toStdString();
}

// How many times the words occur in the text.
int times(const std::string& text, const std::string& words)
{
    int count = 0;
    for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + words.size()))
        ++count;
    return count;
}

// What the box colours, heard once with its colour: its label beside it (which
// the reader says itself), else its subject, its label elsewhere in the
// window, its tip, else "Colour".
TEST_F(ColourBoxName, SaysWhatItColoursOnceAndItsColour)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bySubject = new CColorBox;
    auto* byLabel = new CColorBox;
    auto* byFormRow = new CColorBox;
    auto* byFarLabel = new CColorBox;
    auto* byTip = new CColorBox;
    auto* byNothing = new CColorBox;
    auto* label = new QLabel(QStringLiteral("&Fill colour:"));
    label->setBuddy(byLabel);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Canvas colour:"), byFormRow);
    // A label in another widget than the box's: Qt tells no label for it.
    auto* farBox = new QWidget;
    auto* farLabel = new QLabel(QStringLiteral("&Text colour:"));
    farLabel->setBuddy(byFarLabel);
    layout->addWidget(farLabel);
    (new QVBoxLayout(farBox))->addWidget(byFarLabel);
    byTip->setToolTip(QStringLiteral("Line colour"));
    bySubject->SetSubject(QStringLiteral("&Background colour"));
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(bySubject), static_cast<QWidget*>(byLabel),
                       farBox, static_cast<QWidget*>(byTip), static_cast<QWidget*>(byNothing)})
        layout->addWidget(w);
    layout->addLayout(form);
    for (CColorBox* box : {bySubject, byLabel, byFormRow, byFarLabel, byTip, byNothing})
        box->SetColor(0x00804020); // 0x00BBGGRR
    window.show();
    qv_test::handle_due_events();

    const struct {
        const char* what;
        CColorBox* box;
        std::string subject;
    } cases[] = {
        {"its subject", bySubject, "Background colour"}, {"its label", byLabel, "Fill colour"},
        {"its form row", byFormRow, "Canvas colour"},    {"its label elsewhere", byFarLabel, "Text colour"},
        {"its tip", byTip, "Line colour"},               {"nothing", byNothing, "Colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string heard = heard_of(c.box);
        EXPECT_EQ(times(heard, c.subject), 1) << heard;
        EXPECT_EQ(heard.rfind(c.subject, 0), 0u) << heard;
        EXPECT_NE(heard.find("red 32, green 64, blue 128"), std::string::npos) << heard;
    }
    EXPECT_EQ(name_of(byLabel), "red 32, green 64, blue 128") << "the label beside it says what it colours";
    bySubject->SetColor(0x00FFFFFF);
    EXPECT_EQ(name_of(bySubject), "Background colour: red 255, green 255, blue 255") << "after a new colour";
}

} // namespace
