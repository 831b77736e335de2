#pragma once
// The packer's message texts, string ids 400 to 415, in Czech and English.

#include <array>
#include <memory>
#include <string>

#include "bundlery/packer_language.h"

namespace qv::packer {
constexpr int kFirstMessageId = 400;
constexpr int kLastMessageId = 415;
constexpr int kMessageCount = kLastMessageId - kFirstMessageId + 1;

// The text of a string id in the given language; nullptr for an id without text.
const char* find_message_text(int id, packer_language language);
} // namespace qv::packer

// The text of the string id in the current language. An id without text
// writes a trace, raises a debug assertion and gives "???".
std::string MsgLoad(int id);

// The 16 message texts in id order, loaded with MsgLoad when the table is built.
struct _msg_table {
    _msg_table();
    const std::string& text(int id) const;

    std::array<std::string, qv::packer::kMessageCount> texts;
};

namespace qv::packer {
// Publishes a new table (the previous one is freed) and gives access to the
// current one; a table is built on first use when none was published.
void publish_msg_table(std::unique_ptr<_msg_table> table);
const _msg_table& msg_table();
// Shorthand for msg_table().text(id).
const std::string& msg(int id);
} // namespace qv::packer
