#pragma once
// How the view opens a generated page in a text editor: the editor the
// installation ships in the program folder ("tools/texteditor") when there is
// one, else the first of the desktop's usual text editors found on the
// search path. The page file is one argument of a list, never part of a
// command line.

#include "shell/process_launch.h"

#include <functional>
#include <optional>
#include <string>

namespace qv {

// The program folder's own editor, relative to the folder.
inline constexpr const char* kShippedTextEditor = "tools/texteditor";

// The launch for the page file; none when no editor is found. findProgram
// gives the full path of a program name on the search path (empty when not
// found); isExecutable tells whether a path is a program file.
std::optional<ProcessLaunch> text_editor_launch(const std::string& programFolder, const std::string& pageFile,
                                                const std::function<std::string(const std::string&)>& findProgram,
                                                const std::function<bool(const std::string&)>& isExecutable);

// The same with the file system's answers.
std::optional<ProcessLaunch> text_editor_launch(const std::string& programFolder, const std::string& pageFile);

} // namespace qv
