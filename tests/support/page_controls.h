#pragma once
// Driving the controls of a dialog page as the user does: a list entry picked
// with the keyboard, a field's text typed over, a check box or button clicked.
// The page must be shown for the keyboard and focus to reach its controls.

#include "support/english_texts.h"
#include "support/widget_application.h"

#include "foundation/user_messages.h"
#include "page/uml_entity.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv_test {

// A first base of a page test's fixture: the application object and the
// English texts exist before the pages (members) are made with their captions.
struct PageTestBase : WidgetApplication {
    PageTestBase() { ensure_english_texts(); }
};

// A fixture with one shown page of a widget dialog and the user's answers
// scripted.
template <class Page>
class PageTest : public PageTestBase, public ::testing::Test {
protected:
    PageTest()
    {
        page.show();
        page.activateWindow();
    }

    // A new widget as the page writes into it after its check has passed.
    std::unique_ptr<const CUMLEntity> stored_widget()
    {
        EXPECT_TRUE(page.Validate());
        auto widget = std::make_unique<CUMLEntity>();
        page.Store(*widget);
        return widget;
    }

    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
    Page page;
};

// Moves the list's selection to the entry with that text (Home, then Down).
inline void pick(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex(), index) << text.toStdString();
}

// Types the text as key presses (any characters, not only ASCII).
inline void type(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Chooses the entry with that text in one step, as a click in the list's
// drop-down does: one selection change.
inline void choose(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    ASSERT_TRUE(list->isEnabled()) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Selects the field's whole text and types the new one over it.
inline void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    type(field, text);
}

// A left click near the left edge (on a check box's or radio button's mark).
inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace qv_test
