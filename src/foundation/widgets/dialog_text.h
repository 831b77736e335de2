#pragma once
// Captions of the shared controls and dialogs, from the language bundle.

#include <QString>

#include <string>

// The text of a key in a section of the bundle ("dialog 19009", "19056");
// "???" when the bundle lacks it.
QString dialog_text(const std::string& section, const std::string& key);

// A language text (22001 to 22225) as a QString.
QString lang_qtext(int id);
