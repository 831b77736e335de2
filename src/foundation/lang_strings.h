#pragma once
// The language texts: every user-visible text of the main program is one of the
// 225 texts with the ids 22001 to 22225. Their words come from the language
// bundle of the chosen user-interface language (resources/lang/README.md
// describes the bundle format). The texts are loaded once at start-up and only
// read afterwards; a text that the bundle lacks reads "???".

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int lang_text_first_id = 22001;
inline constexpr int lang_text_last_id = 22225;
inline constexpr int lang_text_count = lang_text_last_id - lang_text_first_id + 1;

// The path of a language's bundle in the program folder: folder + "Quillvaneres"
// + language (for instance "CZ" or "EN"); a missing "/" between them is added.
std::string lang_bundle_path(const std::string& program_folder, const std::string& language);

// Start-up: set_lang_bundle(lang_bundle_path(program folder, language)), then
// LoadLangStrings() once.

// Makes the bundle at path (a bundle folder, or a single bundle file) the source
// of the language texts for the next LoadLangStrings. False when it cannot be
// read or is not a valid bundle; then no bundle is the source and every text
// loaded from it reads "???". The reason goes to the trace.
bool set_lang_bundle(const std::string& path);

// The folder of the bundle the texts come from (the one LoadLangStrings kept,
// or before that the chosen one; "" when there is none). Pictures that the
// bundle carries by resource id are looked up below it.
std::string lang_bundle_folder();

// Keeps the current bundle as the one texts are loaded from and fills all 225
// texts from it, in ascending id order. Choosing another bundle afterwards does
// not change the loaded texts (a new language takes effect at the next start).
void LoadLangStrings();

// The chosen bundle and the loaded texts taken as a whole, and putting them
// back as they were (for tests that switch the language for a while).
struct LangStringsState;
std::shared_ptr<const LangStringsState> lang_strings_state();
void restore_lang_strings(std::shared_ptr<const LangStringsState> state);

// The text with this string id from the kept bundle. A missing id gives "???",
// writes the trace message "Unknown resource string id : <id>" and raises a
// debug assertion.
std::string LoadLangString(int id);

// The loaded text of a language-text id (22001 to 22225): empty before
// LoadLangStrings, "???" when the bundle lacks it. Another id raises a debug
// assertion and gives "???".
const std::string& lang_text(int id);

// A text of another section of the kept bundle (dialog and menu captions), by
// section name and key. False, and text untouched, when there is none.
bool lang_section_text(const std::string& section, const std::string& key, std::string& text);

// Fills the printf-style placeholders of fmt (%s, %d, %i, %u, %x, %c, %g, %.2f,
// %5d, %-8s, %02u ...) in order with ready-made argument strings:
// - "%%" gives "%"; a "%" that starts no valid placeholder is kept as it is;
// - a width pads the argument with blanks (on the right with "-"; with zeros
//   after its sign for a number conversion with "0"); "+" and " " put a sign
//   before a number argument that has none;
// - a precision cuts a %s argument to that many characters, and rounds an
//   argument of %f, %e or %g that is a plain number to that many digits;
// - a placeholder with no argument left becomes empty; extra arguments are
//   ignored. Widths and precisions above 1024 are taken as 1024.
// Language texts come from files, so nothing here trusts the format.
std::string format_text(const std::string& fmt, std::initializer_list<std::string_view> args);

// format_text on a language text.
std::string format_lang_text(int id, std::initializer_list<std::string_view> args);

// The placeholders of fmt in order, each as written ("%s", "%.2f", "%5d"), as
// format_text sees them; "%%" is not a placeholder.
std::vector<std::string> format_placeholders(const std::string& fmt);
