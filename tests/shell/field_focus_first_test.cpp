// A field that holds text and selects it as the keys reach it is told
// focused before its selection (or its cursor) is told, so that a screen
// reader reads its value once, and its text is selected all the same: by
// Tab, by Shift+Tab and by its label's access key, a text field and a spin
// box. The program as main() starts it, with a screen reader listening.

#include "shell_fixture.h"

#include "foundation/widgets/assistive_listening.h"
#include "support/accessibility_on.h"
#include "support/accessibility_told.h"
#include "support/scoped_value.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using shell_test::ShellProgram;

// What the program tells of one widget, in order: "focus", "selection",
// "cursor".
class ToldOf {
public:
    explicit ToldOf(QObject* watched) : m_watched(watched) {}

    std::vector<std::string> Take()
    {
        std::vector<std::string> told;
        for (const auto& event : m_all.Take()) {
            // A spin box's field tells through the spin box.
            const QObject* object = event.object.data();
            if (object == nullptr || (object != m_watched && object->parent() != m_watched))
                continue;
            if (event.type == QAccessible::Focus)
                told.emplace_back("focus");
            else if (event.type == QAccessible::TextSelectionChanged)
                told.emplace_back("selection");
            else if (event.type == QAccessible::TextCaretMoved)
                told.emplace_back("cursor");
        }
        return told;
    }

private:
    const QObject* m_watched;
    qv_test::AccessibilityTold m_all;
};

class FieldFocusFirst : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accessibility.On());
        ASSERT_TRUE(Start());
        ASSERT_TRUE(CloseSplash());
    }

    qv_test::AccessibilityOn accessibility;
    const qv_test::ScopedSetting<qv::ListeningCheck> listening{qv::listening_check, qv::set_listening_check, nullptr};
};

// A dialog of three rows: a text field, a spin box, a text field.
struct Dialog {
    QDialog dialog;
    QLineEdit* first = new QLineEdit(QStringLiteral("Teplota vody"));
    QSpinBox* count = new QSpinBox;
    QLineEdit* last = new QLineEdit(QStringLiteral("1234"));
    Dialog()
    {
        auto* form = new QFormLayout(&dialog);
        form->addRow(QStringLiteral("&Text:"), first);
        form->addRow(QStringLiteral("&Count:"), count);
        form->addRow(QStringLiteral("&Last:"), last);
        count->setValue(42);
    }
};

struct ReachCase {
    const char* what;
    QWidget* (*from)(Dialog&);
    QWidget* (*to)(Dialog&);
    int key;
    Qt::KeyboardModifiers modifiers;
};

const ReachCase kReaches[] = {
    {"Tab into a text field", [](Dialog& d) -> QWidget* { return d.count; },
     [](Dialog& d) -> QWidget* { return d.last; }, Qt::Key_Tab, Qt::NoModifier},
    {"Shift+Tab into a text field", [](Dialog& d) -> QWidget* { return d.count; },
     [](Dialog& d) -> QWidget* { return d.first; }, Qt::Key_Backtab, Qt::ShiftModifier},
    {"Tab into a spin box", [](Dialog& d) -> QWidget* { return d.first; },
     [](Dialog& d) -> QWidget* { return d.count; }, Qt::Key_Tab, Qt::NoModifier},
    {"the label's access key to a text field", [](Dialog& d) -> QWidget* { return d.count; },
     [](Dialog& d) -> QWidget* { return d.first; }, Qt::Key_T, Qt::AltModifier},
};

TEST_F(FieldFocusFirst, AFieldReachedByTheKeysIsToldFocusedBeforeItsSelection)
{
    for (const ReachCase& c : kReaches) {
        SCOPED_TRACE(c.what);
        Dialog d;
        d.dialog.show();
        ASSERT_TRUE(KeysTo(d.dialog));
        QWidget* from = c.from(d);
        QWidget* to = c.to(d);
        from->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::focusWidget() == from; }));
        ToldOf told(to);

        QTest::keyClick(from, static_cast<Qt::Key>(c.key), c.modifiers);
        ASSERT_EQ(QApplication::focusWidget(), to);
        qv_test::handle_due_events();
        const QLineEdit* text = qobject_cast<QLineEdit*>(to) != nullptr ? qobject_cast<QLineEdit*>(to)
                                                                        : to->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->selectedText(), text->text()) << "the field's text is selected, as without a reader";
        const std::vector<std::string> order = told.Take();
        ASSERT_FALSE(order.empty()) << "nothing told of the field";
        EXPECT_EQ(order.front(), "focus") << "first of: " << ::testing::PrintToString(order);
        EXPECT_NE(std::find(order.begin(), order.end(), "selection"), order.end())
            << "the field selected its text: " << ::testing::PrintToString(order);
    }
}

} // namespace
