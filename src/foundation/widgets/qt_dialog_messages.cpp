#include "foundation/widgets/qt_dialog_messages.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/dialog_owner.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/file_dialog_keys.h"
#include "foundation/widgets/file_listing_locale.h"
#include "foundation/widgets/message_box.h"
#include "foundation/widgets/question_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cstdio>

namespace qv {
namespace {

bool can_ask()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

QMessageBox::Icon qt_icon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qt_buttons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Whether a splash screen is shown: it stays on top of every other window.
bool splash_shown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->windowType() == Qt::SplashScreen && window->isVisible();
    });
}

MessageAnswer cautious(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    default: return MessageAnswer::Cancel;
    }
}

} // namespace

std::unique_ptr<MessageBox> make_message_box(const std::string& text, const std::string& caption,
                                              MessageButtons buttons, MessageIcon icon, QWidget* parent)
{
    auto box = std::make_unique<MessageBox>(qt_icon(icon), QString::fromStdString(caption),
                                            QString::fromStdString(text), qt_buttons(buttons), parent);
    // Qt's Yes and No carry an access key and its Cancel none: the bundle's
    // word with one of its own.
    std::string cancel;
    if (QAbstractButton* button = box->button(QMessageBox::Cancel);
        button != nullptr && lang_section_text("qt buttons", "cancel in questions", cancel))
        button->setText(QString::fromStdString(cancel));
    return box;
}

std::unique_ptr<QFileDialog> make_file_dialog(const FileChoice& choice, bool confirm_overwrite,
                                              const FileDialogTexts& texts, QWidget* parent)
{
    // As Qt's own getOpenFileName and getSaveFileName build theirs.
    auto dialog = std::make_unique<QFileDialog>(parent, QString::fromStdString(choice.caption),
                                                QString::fromStdString(choice.start),
                                                QString::fromStdString(choice.filter));
    // Qt's own dialog, whatever the desktop's: a desktop's dialog asks about
    // replacing the name as typed, before the ending is added.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    list_in_default_locale(*dialog);
    if (choice.for_saving) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !confirm_overwrite);
        // Added before the dialog asks whether to replace a file, as
        // with_file_ending (file_ending.h) adds it.
        dialog->setDefaultSuffix(QString::fromStdString(choice.ending));
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // Its labels in the interface's language, each linked to its field, as
    // in the folder and picture dialogs; after the mode, whose change gives
    // the buttons Qt's own words again.
    set_file_dialog_texts(*dialog, texts);
    take_file_dialog_keys(*dialog);
    return dialog;
}

QString QtDialogMessages::message_text_name() const
{
    return dialog_text("accessible names", "message");
}

QWidget* QtDialogMessages::dialog_parent() const
{
    return has_parent_ ? parent_.data() : qv::dialog_owner();
}

MessageAnswer QtDialogMessages::show(const std::string& text, const std::string& caption, MessageButtons buttons,
                                     MessageIcon icon)
{
    if (!can_ask()) {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return cautious(buttons);
    }
    // Whether it comes unasked, or is another question that one gives way to
    // (question_keys.h): known before the input is handled, which may bring
    // up questions of its own.
    QuestionTurn turn;
    // The keys typed before the question land where they were typed, and
    // none answers it (question_keys.h).
    handle_reported_input();
    // Those keys may have opened a menu or another window: a question that
    // comes unasked is put off.
    if (!turn.MayShow())
        return cautious(buttons);
    const QPointer<QWidget> hadKeys = QApplication::activeWindow();
    // Watched, not owned: should its owner go while it opens or is open, the
    // box goes with it, the guard is cleared and the answer is the cautious one.
    MessageBox& made = *make_message_box(text, caption, buttons, icon, dialog_parent()).release();
    made.SetTextName(message_text_name());
    const QPointer<QMessageBox> box = &made;
    if (splash_shown())
        made.setWindowFlag(Qt::WindowStaysOnTopHint);
    qv::centre_on_owner(made);
    show_taking_new_keys(made, turn);
    if (box == nullptr)
        return cautious(buttons);
    // Closed already when an end cancelled it as it came.
    const int answer = made.isVisible() ? made.exec() : made.result();
    if (box == nullptr)
        return cautious(buttons);
    delete box.data();
    // The keys go back to the window that had them: a window manager gives
    // them to the closed dialog's owner, and without one a question that had
    // the keys would leave them with no window. A question put off by a
    // click on another window leaves them there (question_keys.h).
    QWidget* window = hadKeys.data();
    if (window != nullptr && window->isVisible() && QApplication::activeWindow() != window
        && !turn.AimedElsewhere())
        window->activateWindow();
    switch (answer) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: return MessageAnswer::Cancel;
    }
}

std::optional<std::string> QtDialogMessages::choose_file(const FileChoice& choice)
{
    if (!can_ask())
        return std::nullopt;
    // Watched, not owned, as a message box is.
    QFileDialog& made = *make_file_dialog(choice, confirm_overwrite_, file_dialog_texts(), dialog_parent()).release();
    const QPointer<QFileDialog> dialog = &made;
    const bool accepted = made.exec() == QDialog::Accepted;
    if (dialog == nullptr)
        return std::nullopt;
    const QStringList chosen = accepted ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::nullopt;
    return chosen.front().toStdString();
}

} // namespace qv
