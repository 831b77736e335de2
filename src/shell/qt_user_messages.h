#pragma once
// The main program's messages, questions and file choices as Qt dialogs over
// the active window. Where no one can answer (the offscreen platform) a
// message goes to the error output and a question gets the cautious answer.

#include "foundation/user_messages.h"

namespace qv {

class QtUserMessages : public UserMessages {
public:
    MessageAnswer show(const std::string& text, const std::string& caption, MessageButtons buttons,
                       MessageIcon icon) override;
    std::optional<std::string> choose_file(const FileChoice& choice) override;
};

} // namespace qv
