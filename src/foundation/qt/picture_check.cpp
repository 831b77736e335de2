/*
 * Tries to load each chosen file and gathers one line per failure into a single warning box. A
 * file whose header gives a valid size over the memory limit is reported too large with its width
 * and height; any other failure is reported as unreadable.
 */
#include "foundation/qt/picture_check.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/load_image.h"
#include "foundation/user_messages.h"

namespace {

std::string picture_text(const std::string& key)
{
    std::string text = "???";
    lang_section_text("pictures", key, text);
    return text;
}

} // namespace

bool pictures_load_or_tell(const std::vector<std::string>& paths)
{
    std::string refused;
    for (const std::string& path : paths) {
        if (!load_image_file(path).isNull())
            continue;
        const QSize size = image_file_size(path);
        const std::string line =
            size.isValid() && !image_size_allowed(size)
                ? format_text(picture_text("too_large"),
                              {path, std::to_string(size.width()), std::to_string(size.height())})
                : format_text(picture_text("unreadable"), {path});
        // A blank line separates entries, with none before the first.
        refused += (refused.empty() ? "" : "\n\n") + line;
    }
    if (refused.empty())
        return true;
    qv::message_box(format_text(picture_text("cannot_load"), {refused}), qv::MessageButtons::Ok,
                    qv::MessageIcon::Warning);
    return false;
}
