// Text files to and from windows: a window's text, a list's lines, and a
// window that is gone.
#include "foundation/widgets/text_file_window.h"

#include "arkhive/temp_folder.h"
#include "foundation/debug_assert.h"
#include "support/widget_application.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// The suite first makes sure a widget application exists, since the widgets need one, and each
// test gets its own temporary folder.
class TextFileWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qv_test::ensure_widget_application(); }
    temp_folder m_dir;
};

TEST_F(TextFileWindow, AWindowsTextRoundTrips)
{
    std::string name = m_dir.write("in.txt", "first\r\nsecond");
    CWindowTextFile file;
    QPlainTextEdit edit;
    // As with ReadText, the CR LF becomes LF and a final line end is added; a plain text edit and
    // a label both receive the same text.
    ASSERT_TRUE(file.LoadWindowText(name, &edit));
    EXPECT_EQ(edit.toPlainText(), "first\nsecond\n");
    QLabel label;
    ASSERT_TRUE(file.LoadWindowText(name, &label));
    EXPECT_EQ(label.text(), "first\nsecond\n");

    std::string out = m_dir / "out.txt";
    edit.setPlainText("edited\n");
    ASSERT_TRUE(file.SaveWindowText(out, &edit));
    EXPECT_EQ(temp_folder::read(out), "edited\n") << "written as the text is";
}

TEST_F(TextFileWindow, AListTakesTheNonEmptyLinesAndIsWrittenLineByLine)
{
    // The empty line between a and b adds no item, and loading appends after the items already in
    // the list.
    std::string name = m_dir.write("list.txt", "a\n\nb\n");
    CWindowTextFile file;
    QListWidget list;
    list.addItem("kept");
    ASSERT_TRUE(file.LoadListBox(name, &list));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), "kept") << "not emptied first";
    EXPECT_EQ(list.item(1)->text(), "a");
    EXPECT_EQ(list.item(2)->text(), "b");

    std::string out = m_dir / "saved.txt";
    ASSERT_TRUE(file.SaveListBox(out, &list));
    // Saving a list writes each item as one line ended by CR LF.
    EXPECT_EQ(temp_folder::read(out), "kept\r\na\r\nb\r\n");
}

TEST_F(TextFileWindow, AWindowThatIsGoneFailsBeforeTheFileIsTouched)
{
    std::string name = m_dir.write("keep.txt", "keep");
    CWindowTextFile file;
    // The QPointer becomes null when the edit is deleted, so the save receives a null window.
    auto* edit = new QPlainTextEdit;
    QPointer<QPlainTextEdit> window(edit);
    delete edit;
    const int asserts = qv::debug_assert_count();
    EXPECT_FALSE(file.SaveWindowText(name, window));
    EXPECT_EQ(file.GetLastErrorText(), "Bad Window handle as parameter");
    EXPECT_FALSE(file.LoadListBox(name, nullptr));
    EXPECT_EQ(file.GetLastErrorText(), "Bad Window handle as parameter");
    // Each rejected window counts one debug assertion, and the file keeps its content.
    EXPECT_EQ(qv::debug_assert_count() - asserts, 2);
    EXPECT_EQ(temp_folder::read(name), "keep");
}

} // namespace
