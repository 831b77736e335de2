/*
 * Both overloads look up a caption in the language section "dialog <templateId>", keyed by the
 * control id written as text or by a named key; e.g. template 19006 and id 19035 give section
 * "dialog 19006", key "19035".
 */
#include "widgets/qt/page_texts.h"

#include "foundation/widgets/dialog_text.h"

#include <string>

namespace qv {

QString page_text(int templateId, int controlId)
{
    return dialog_text("dialog " + std::to_string(templateId), std::to_string(controlId));
}

QString page_text(int templateId, const char* key)
{
    return dialog_text("dialog " + std::to_string(templateId), key);
}

} // namespace qv
