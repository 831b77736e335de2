#pragma once
// Captions of the item pages: the language bundle's section "dialog <id>" of
// the page's template, one key per control id.

#include <QString>

class QLineEdit;

namespace qv {

QString page_text(int templateId, int controlId);
QString page_text(int templateId, const char* key);

} // namespace qv
