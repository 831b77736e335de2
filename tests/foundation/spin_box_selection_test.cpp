// Selecting in a spin box by keys is told to a screen reader as the spin
// box's text selection, as a text field's is: Shift with the arrows, Home
// and End, and Ctrl+A, in each kind of spin box; and the cursor moved
// without selecting, with the selection gone, is told too.

#include "foundation/widgets/text_field_accessible.h"

#include "support/accessibility_on.h"
#include "support/accessibility_told.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// Keys typed into the spin box, from where its cursor is put first.
struct SelectingKeys {
    const char* name;
    bool cursorAtEnd;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Whether the keys leave text selected.
    bool selects;
};

void PrintTo(const SelectingKeys& keys, std::ostream* out)
{
    *out << keys.name;
}

const SelectingKeys kSelectingKeys[] = {
    {"ShiftLeft", true, Qt::Key_Left, Qt::ShiftModifier, true},
    {"ShiftRight", false, Qt::Key_Right, Qt::ShiftModifier, true},
    {"ShiftHome", true, Qt::Key_Home, Qt::ShiftModifier, true},
    {"ShiftEnd", false, Qt::Key_End, Qt::ShiftModifier, true},
    {"CtrlA", false, Qt::Key_A, Qt::ControlModifier, true},
    {"LeftMovesTheCursor", true, Qt::Key_Left, Qt::NoModifier, false},
};

// A kind of spin box, holding a value.
struct SpinBoxKind {
    const char* name;
    std::function<QAbstractSpinBox*()> make;
};

void PrintTo(const SpinBoxKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const SpinBoxKind kSpinBoxKinds[] = {
    {"SpinBox",
     [] {
         auto* box = new QSpinBox;
         box->setRange(0, 255);
         box->setValue(192);
         return box;
     }},
    {"DoubleSpinBox",
     [] {
         auto* box = new QDoubleSpinBox;
         box->setValue(12.5);
         return box;
     }},
};

class SpinBoxSelection : public ::testing::TestWithParam<std::tuple<SelectingKeys, SpinBoxKind>>,
                         public qv_test::WidgetApplication {
protected:
    void SetUp() override
    {
        qv::read_text_fields_whole();
        ASSERT_TRUE(m_accessibility.On());
        m_box = std::get<1>(GetParam()).make();
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(new QSpinBox); // the focus comes from another field
        layout->addWidget(m_box);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window, qv_test::kWaitDeadlineMs));
        m_box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(qv_test::wait_until([&] { return m_box->hasFocus(); }));
        m_field = m_box->findChild<QLineEdit*>();
        ASSERT_NE(m_field, nullptr);
    }

    qv_test::AccessibilityOn m_accessibility;
    QWidget m_window;
    QAbstractSpinBox* m_box = nullptr;
    QLineEdit* m_field = nullptr;
};

TEST_P(SpinBoxSelection, TheKeysSelectionIsToldAsTheSpinBoxs)
{
    const SelectingKeys& keys = std::get<0>(GetParam());
    m_field->deselect();
    m_field->setCursorPosition(keys.cursorAtEnd ? static_cast<int>(m_field->text().size()) : 0);
    const qv_test::AccessibilityTold told;
    QTest::keyClick(m_box, keys.key, keys.modifiers);
    ASSERT_EQ(m_field->hasSelectedText(), keys.selects);

    // What a reader reads of the spin box agrees with what it is told.
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(m_box);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->textInterface(), nullptr);
    int start = -1;
    int end = -1;
    if (keys.selects) {
        ASSERT_EQ(shown->textInterface()->selectionCount(), 1);
        shown->textInterface()->selection(0, &start, &end);
    }
    const QAccessible::Event expected = keys.selects ? QAccessible::TextSelectionChanged : QAccessible::TextCaretMoved;
    int matching = 0;
    for (const auto& event : told.OfType(expected))
        if (event.object == m_box && event.cursor == m_field->cursorPosition()
            && (!keys.selects || (event.selectionStart == start && event.selectionEnd == end)))
            ++matching;
    EXPECT_EQ(matching, 1) << "the spin box's " << (keys.selects ? "selection" : "cursor")
                           << " not told once as its own; events told: " << told.All().size();
}

INSTANTIATE_TEST_SUITE_P(Keys, SpinBoxSelection,
                         ::testing::Combine(::testing::ValuesIn(kSelectingKeys), ::testing::ValuesIn(kSpinBoxKinds)),
                         [](const ::testing::TestParamInfo<std::tuple<SelectingKeys, SpinBoxKind>>& param) {
                             return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
                         });

} // namespace
