#pragma once
// Messages, questions and file choices as Qt dialogs, for the programs'
// user-message interface. Where no one can answer a dialog (the offscreen
// platform) a message goes to the error output and a question gets the
// cautious answer (No, or Cancel) instead.
//
// A dialog opens over a window that stays while it is open: the one set, else
// the active window, else the main window. A splash screen, a popup or a
// window that deletes itself on closing never owns one (it could take the
// dialog down with it), and a dialog shown while a splash screen stands on
// top stands above it, so it can be seen and answered. No key pressed before
// a message box was shown answers it (question_keys.h).

#include "foundation/user_messages.h"
#include "foundation/widgets/file_dialog_texts.h"
#include "foundation/widgets/message_box.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QFileDialog;
class QMessageBox;

namespace qv {

// The message box the programs show for a message or a question: a
// qv::MessageBox (message_box.h), whose whole text shows on its screen.
std::unique_ptr<MessageBox> make_message_box(const std::string& text, const std::string& caption,
                                              MessageButtons buttons, MessageIcon icon, QWidget* parent);
// The file dialog the programs show for a file choice (the one file to open,
// or a name to save under), Qt's own, its listing in the interface's locale,
// its labels the texts given. A name to save under typed without an ending
// gets the choice's before anything is asked of it. confirm_overwrite:
// whether saving over a file asks first.
std::unique_ptr<QFileDialog> make_file_dialog(const FileChoice& choice, bool confirm_overwrite,
                                              const FileDialogTexts& texts, QWidget* parent);

class QtDialogMessages : public UserMessages {
public:
    // Dialogs open over this window; until one is set, over the window
    // qv::dialog_owner names.
    void set_parent(QWidget* parent)
    {
        parent_ = parent;
        has_parent_ = true;
    }
    // Whether the save dialog asks before a file is overwritten (on by
    // default; off for a caller that asks its own question).
    void set_confirm_overwrite(bool confirm) { confirm_overwrite_ = confirm; }

    MessageAnswer show(const std::string& text, const std::string& caption, MessageButtons buttons,
                       MessageIcon icon) override;
    std::optional<std::string> choose_file(const FileChoice& choice) override;
    bool asks_before_replacing() const override { return confirm_overwrite_; }

protected:
    // The words of the file dialogs: the language bundle's; a program that
    // loads no bundle gives its own.
    virtual FileDialogTexts file_dialog_texts() const { return bundle_file_dialog_texts(); }
    // The name of a message's text area, as file_dialog_texts.
    virtual QString message_text_name() const;

private:
    QWidget* dialog_parent() const;

    QPointer<QWidget> parent_;
    bool has_parent_ = false;
    bool confirm_overwrite_ = true;
};

} // namespace qv
