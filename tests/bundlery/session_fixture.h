#pragma once
// A packer session with scripted answers, in English, for the tests of the
// packer's flows.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bundlery/msg_table.h"
#include "bundlery/packer_language.h"
#include "bundlery/packer_session.h"
#include "foundation/user_messages.h"
#include "support/packer_language_scope.h"

namespace fixture {

struct scripted_session {
    qv::ScriptedUserMessages ui;
    qv::ScopedUserMessages installed{ui};
    qv_test::ScopedSetting<qv::packer::packer_language> english =
        qv_test::use_packer_language(qv::packer::packer_language::english);
    std::unique_ptr<qv::packer::packer_session> session;
    std::vector<qv::packer::page_line> lines;

    explicit scripted_session(const std::string& command_line = "")
    {
        session = std::make_unique<qv::packer::packer_session>(qv::packer::parse_command_line(command_line));
    }

    qv::packer::start_result start() { return session->start(lines); }

    // The items of every line that has one (as the dialog gives the checked lines).
    std::vector<const _page_item*> items() const
    {
        std::vector<const _page_item*> out;
        for (const auto& l : lines)
            if (l.item && l.checked)
                out.push_back(l.item);
        return out;
    }

    std::vector<std::string> line_texts() const
    {
        std::vector<std::string> out;
        for (const auto& l : lines)
            out.push_back(l.text);
        return out;
    }

    std::vector<std::string> shown_texts() const
    {
        std::vector<std::string> out;
        for (const auto& m : ui.shown)
            out.push_back(m.text);
        return out;
    }
};

} // namespace fixture
