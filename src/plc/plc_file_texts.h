#pragma once
// The words of the messages about the PLC project's files (the descriptor,
// the symbol files, the hardware model) in the interface's language: the
// section "plc files" of the language texts, by key, with printf-style
// placeholders filled in order. A key the bundle lacks reads "???".

#include <initializer_list>
#include <string>
#include <string_view>

std::string plc_file_text(const char* key, std::initializer_list<std::string_view> args = {});
