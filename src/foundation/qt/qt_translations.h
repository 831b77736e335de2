#pragma once
// Qt's own texts (the standard buttons of message boxes, the file and colour
// dialogs, the context menus of text fields) in the interface language, from
// the translation files Qt installs; the standard Cancel button says the word
// of the bundle's section "qt buttons", as the program's own dialogs do, and
// the print dialog's options that Qt leaves in English say those of the
// section "qt print dialog". The
// default locale follows the language too, so the sizes, dates and file type
// names Qt shows are written in it (the files the programs write take no
// number through a locale). Run after the language bundle is loaded; running
// it again replaces the translation and the locale of the run before.

#include <string>

// language: the interface language ("CZ", "EN"). False when Qt has no
// translation for it (English needs none: Qt's texts are English).
bool install_qt_translations(const std::string& language);
// The language of the last run ("" before the first).
std::string installed_qt_translations();
