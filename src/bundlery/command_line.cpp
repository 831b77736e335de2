/*
 * Turns raw command-line text into a command_line. join_arguments rebuilds that text from an
 * argument vector and drops the first "--". parse_command_line then looks for one leading switch
 * and takes everything after it as the path.
 */
#include "bundlery/command_line.h"

#include <cstddef>

namespace qv::packer {
namespace {

// Space and every byte below it, plus DEL, count as separators; bytes of 128 and above, as in
// UTF-8 text, never do.
bool is_blank_or_control(unsigned char c) { return c <= 32 || c == 127; }

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the text starts with the switch (letter case ignored) and the switch
// is followed by a blank, a control character or the end of the text.
bool starts_with_switch(std::string_view text, std::string_view sw)
{
    if (text.size() < sw.size())
        return false;
    for (std::size_t i = 0; i < sw.size(); ++i)
        if (ascii_lower(text[i]) != sw[i])
            return false;
    // Checking the next character keeps "/dbgx" from matching "/dbg". sw must already be
    // lower-case, since only text is lowered.
    return text.size() == sw.size() || is_blank_or_control(static_cast<unsigned char>(text[sw.size()]));
}

} // namespace

const char kPackerUsage[] =
    "Usage: bundlery [/dbg | /verif] [PATH]\n"
    "Checks a web export of Quillvane pages and packs it into a verified zip archive.\n"
    "\n"
    "  PATH       the export folder: the dialog asks for its start list index.efl there;\n"
    "             one pair of enclosing double quotes is removed\n"
    "  /dbg       also shows the \"Verify ZIP:\" button and its result field\n"
    "  /verif     verifies the zip archive PATH (asks for one without PATH), prints the\n"
    "             result and ends with 0 for a valid archive, 1 otherwise\n"
    "A switch counts only as the first word of the command line, in any letter case.\n"
    "\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n"
    "  --          end of the options: the words after it are the command line above,\n"
    "              so that a PATH may start with '-'\n"
    "Qt's own options, such as -platform NAME, work as well (before --).\n";

command_line parse_command_line(std::string_view text)
{
    command_line result;
    std::size_t pos = 0;
    if (starts_with_switch(text, "/dbg")) {
        result.dbg = true;
        // pos skips exactly the switch's length, so "/DBG  folder" leaves pos at 4, and the loop
        // below then skips the two blanks.
        pos = 4;
    } else if (starts_with_switch(text, "/verif")) {
        result.verif = true;
        pos = 6;
    }
    // Only leading blanks are skipped. Trailing blanks stay in the path, so a closing quote
    // followed by a blank keeps both quotes.
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= 32)
        ++pos;
    std::string_view rest = text.substr(pos);
    // Requiring more than one character keeps a lone '"' as the path. A bare '""' becomes empty,
    // and path then stays empty.
    if (rest.size() > 1 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    if (!rest.empty())
        result.path.assign(rest);
    return result;
}

std::string join_arguments(const std::vector<std::string>& words)
{
    std::string text;
    bool first = true;
    bool options_ended = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Only the first "--" is dropped; a later one is kept as an ordinary word. Words that hold
        // blanks are joined without any quoting.
        if (!options_ended && words[i] == "--") {
            options_ended = true;
            continue;
        }
        if (!first)
            text += ' ';
        text += words[i];
        first = false;
    }
    return text;
}

} // namespace qv::packer
