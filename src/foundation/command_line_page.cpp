/*
 * Reads the words in one pass, options ending at the first "--": Qt's options are skipped, the
 * first other word that is not a dash word before "--" becomes the page, and every word left after
 * that goes to not_opened.
 */
#include "foundation/command_line_page.h"

#include "foundation/program_options.h"

#include <cstddef>

namespace qv {

CommandLinePage command_line_page(const std::vector<std::string>& words)
{
    CommandLinePage result;
    bool options = true;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (options && word == "--") {
            options = false;
            continue;
        }
        if (options && qt_option_words(word) > 0) {
            // Its value too; Qt takes none from beyond "--".
            if (qt_option_words(word) == 2 && i + 1 < words.size() && words[i + 1] != "--")
                ++i;
            continue;
        }
        if ((options && word.starts_with('-')) || result.page)
            result.not_opened.push_back(word);
        else
            result.page = word;
    }
    return result;
}

std::string quoted_words(const std::vector<std::string>& words)
{
    std::string text;
    // ["a", "b"] gives "'a', 'b'"; no words give an empty text.
    for (const std::string& word : words)
        text += (text.empty() ? "'" : ", '") + word + "'";
    return text;
}

} // namespace qv
