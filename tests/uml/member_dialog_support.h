#pragma once
// Shared pieces of the member dialog tests: the English texts, recorded
// messages, and scripted answers to the modal dialogs a dialog opens.

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_text.h"

#include "support/english_texts.h"
#include "support/modal_answer.h"
#include "support/widget_application.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace member_dialogs {

class DialogTest : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    DialogTest() { qv_test::ensure_english_texts(); }

    // The texts of the messages shown so far.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const auto& message : messages.shown)
            texts.push_back(message.text);
        return texts;
    }

    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages installed{messages};
};

inline std::string string_text(int id)
{
    return LoadLangString(id);
}

inline std::string refusal_text(const char* key)
{
    return dialog_text("uml members", key).toStdString();
}

} // namespace member_dialogs
