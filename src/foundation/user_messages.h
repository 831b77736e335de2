#pragma once
// How model code tells the user something or asks a question without opening a
// window itself. The Qt program installs an implementation with dialogs; tests
// install ScriptedUserMessages. With none installed, messages go to stderr and
// every question gets its default answer.

#include <optional>
#include <string>
#include <vector>

namespace qv {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A file to choose: caption, starting folder or file, filter text such as
// "Pages (*.qvb)", and whether it is for saving. A name to save under typed
// without an ending gets this one ("qvb", no dot; none when empty) before the
// dialog asks whether to replace a file of that name (file_ending.h).
struct FileChoice {
    std::string caption;
    std::string start;
    std::string filter;
    bool for_saving = false;
    std::string ending;
};

class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual MessageAnswer show(const std::string& text, const std::string& caption,
                               MessageButtons buttons, MessageIcon icon) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> choose_file(const FileChoice& choice) = 0;
    // Whether choose_file asks before it gives a name to save under that a
    // file bears already: its Yes is the user's leave to replace that file.
    virtual bool asks_before_replacing() const { return false; }
};

// The installed implementation (never null). Passing nullptr restores the default.
UserMessages& user_messages();
void set_user_messages(UserMessages* messages);

// Shorthands.
// The file the user chooses through the installed implementation; a name to
// save under comes with the choice's ending, as the dialog completed it.
std::optional<std::string> choose_file(const FileChoice& choice);
MessageAnswer message_box(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                          MessageIcon icon = MessageIcon::Information,
                          const std::string& caption = "Quillvane");

// A recorded message or question, as a test sees it.
struct ShownMessage {
    std::string text;
    std::string caption;
    MessageButtons buttons;
    MessageIcon icon;
};

// Test double: records everything shown and answers from a queue (then the
// default answer: Ok for Ok buttons, Yes for YesNo, Cancel for the rest).
class ScriptedUserMessages : public UserMessages {
public:
    std::vector<ShownMessage> shown;
    std::vector<MessageAnswer> answers;            // taken from the front
    std::vector<std::optional<std::string>> files; // taken from the front
    std::vector<FileChoice> file_requests;

    MessageAnswer show(const std::string& text, const std::string& caption,
                       MessageButtons buttons, MessageIcon icon) override;
    std::optional<std::string> choose_file(const FileChoice& choice) override;
};

// Shows nothing and gives every question the cautious answer (No or Cancel),
// for work done behind the user's back, such as comparing a page with its file.
class SilentUserMessages : public UserMessages {
public:
    MessageAnswer show(const std::string& text, const std::string& caption,
                       MessageButtons buttons, MessageIcon icon) override;
    std::optional<std::string> choose_file(const FileChoice& choice) override;
};

// Installs a messages object for the life of the scope.
class ScopedUserMessages {
public:
    explicit ScopedUserMessages(UserMessages& messages);
    ~ScopedUserMessages();
    ScopedUserMessages(const ScopedUserMessages&) = delete;
    ScopedUserMessages& operator=(const ScopedUserMessages&) = delete;

private:
    UserMessages* previous_;
};

} // namespace qv
