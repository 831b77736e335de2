/*
 * Keeps the installed UserMessages behind one global pointer, which starts at a stderr printer and
 * which the shorthands choose_file and message_box call through. Also holds the test and
 * background implementations and the scoped installer, which restores whichever object was
 * installed before it.
 */
#include "foundation/user_messages.h"

#include "foundation/file_ending.h"

#include <cstdio>

namespace qv {
namespace {

// Ok buttons give Ok, YesNo gives Yes, and OkCancel and YesNoCancel give Cancel.
MessageAnswer default_answer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::Yes;
    default: return MessageAnswer::Cancel;
    }
}

class StderrUserMessages : public UserMessages {
public:
    MessageAnswer show(const std::string& text, const std::string& caption,
                       MessageButtons buttons, MessageIcon) override
    {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return default_answer(buttons);
    }
    // The stderr default chooses no file, which callers see as a cancel.
    std::optional<std::string> choose_file(const FileChoice&) override { return std::nullopt; }
};

StderrUserMessages g_default;
UserMessages* g_current = &g_default;

} // namespace

UserMessages& user_messages() { return *g_current; }

// A null pointer reinstalls the stderr default, so user_messages never dereferences null.
void set_user_messages(UserMessages* messages) { g_current = messages ? messages : &g_default; }

std::optional<std::string> choose_file(const FileChoice& choice)
{
    std::optional<std::string> chosen = user_messages().choose_file(choice);
    // Only names to save under get the ending; an opened name or a cancel passes unchanged.
    if (chosen && !chosen->empty() && choice.for_saving)
        *chosen = with_file_ending(*chosen, choice.ending);
    return chosen;
}

MessageAnswer message_box(const std::string& text, MessageButtons buttons, MessageIcon icon,
                          const std::string& caption)
{
    return user_messages().show(text, caption, buttons, icon);
}

MessageAnswer ScriptedUserMessages::show(const std::string& text, const std::string& caption,
                                         MessageButtons buttons, MessageIcon icon)
{
    shown.push_back({text, caption, buttons, icon});
    if (answers.empty())
        return default_answer(buttons);
    MessageAnswer a = answers.front();
    // Taking from the front keeps the answers in the order the test queued them.
    answers.erase(answers.begin());
    return a;
}

std::optional<std::string> ScriptedUserMessages::choose_file(const FileChoice& choice)
{
    file_requests.push_back(choice);
    if (files.empty())
        return std::nullopt;
    auto f = files.front();
    files.erase(files.begin());
    return f;
}

MessageAnswer SilentUserMessages::show(const std::string&, const std::string&,
                                       MessageButtons buttons, MessageIcon)
{
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    // Unlike default_answer, YesNo gets No here.
    case MessageButtons::YesNo: return MessageAnswer::No;
    default: return MessageAnswer::Cancel;
    }
}

std::optional<std::string> SilentUserMessages::choose_file(const FileChoice&) { return std::nullopt; }

// The previous object is captured before the new one is installed, so nested scopes restore in
// reverse order.
ScopedUserMessages::ScopedUserMessages(UserMessages& messages) : previous_(&user_messages())
{
    set_user_messages(&messages);
}

ScopedUserMessages::~ScopedUserMessages() { set_user_messages(previous_); }

} // namespace qv
