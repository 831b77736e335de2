/*
 * Moves text between CTextFile's files and Qt widgets. Each call first checks the widget, clearing
 * the last error text, then reads or writes the file through the base class. A widget's text is
 * found by trying widget kinds in a fixed order, with the window title as the fallback.
 */
#include "foundation/widgets/text_file_window.h"

#include "foundation/debug_assert.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Rich text is read as plain text, so any formatting is not saved.
QString window_text(const QWidget* window)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(window))
        return edit->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(window))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(window))
        return rich->toPlainText();
    if (const auto* label = qobject_cast<const QLabel*>(window))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(window))
        return button->text();
    return window->windowTitle();
}

// Mirrors window_text kind by kind, so a saved text loads back into the same place; a QTextEdit
// gets plain text, so markup in the file shows literally.
void set_window_text(QWidget* window, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(window))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(window))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(window))
        rich->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(window))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(window))
        button->setText(text);
    else
        window->setWindowTitle(text);
}

} // namespace

bool CWindowTextFile::CheckWindow(const QWidget* window)
{
    // Cleared first, so after success the last error text is empty rather than left over from an
    // earlier failure.
    SetLastErrorText(std::string());
    // QV_ASSERT yields its condition, so a null window asserts in debug builds and then falls
    // through to the error.
    if (QV_ASSERT(window != nullptr))
        return true;
    SetLastErrorText("Bad Window handle as parameter");
    return false;
}

bool CWindowTextFile::LoadWindowText(std::string& name, QWidget* window)
{
    std::string text;
    // The window is checked before the file is read, so a null window leaves the file untouched.
    if (!CheckWindow(window) || !ReadText(name, text))
        return false;
    set_window_text(window, QString::fromStdString(text));
    return true;
}

bool CWindowTextFile::LoadListBox(std::string& name, QListWidget* list)
{
    std::vector<std::string> lines;
    if (!CheckWindow(list) || !ReadLines(name, lines))
        return false;
    // Empty lines are skipped here while SaveListBox writes every item, so an empty item is lost
    // on a save-and-load round trip.
    for (const std::string& line : lines)
        if (!line.empty())
            list->addItem(QString::fromStdString(line));
    return true;
}

bool CWindowTextFile::SaveWindowText(std::string& name, QWidget* window)
{
    return CheckWindow(window) && WriteText(name, window_text(window).toStdString());
}

bool CWindowTextFile::SaveListBox(std::string& name, QListWidget* list)
{
    if (!CheckWindow(list))
        return false;
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return WriteLines(name, lines);
}
