/*
 * Chooses the program that opens a page file. An executable at kShippedTextEditor under the
 * program folder wins; otherwise the first kDesktopEditors entry that findProgram resolves is
 * used. The lookups are passed in as functions, and the two-argument overload supplies
 * QStandardPaths and QFileInfo. The page file is the launch's only argument.
 */
#include "shell/text_editor_launch.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace qv {

namespace {

// Graphical text editors of the common desktops, in the order they are tried.
constexpr const char* kDesktopEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite",
                                           "mousepad",          "pluma", "xed",  "featherpad"};

} // namespace

std::optional<ProcessLaunch> text_editor_launch(const std::string& programFolder, const std::string& pageFile,
                                                const std::function<std::string(const std::string&)>& findProgram,
                                                const std::function<bool(const std::string&)>& isExecutable)
{
    ProcessLaunch launch;
    launch.arguments.push_back(pageFile);
    const std::string shipped = programFolder + "/" + kShippedTextEditor;
    // An empty program folder skips the shipped editor, because the joined path would otherwise be
    // "/tools/texteditor" at the file-system root.
    if (!programFolder.empty() && isExecutable(shipped)) {
        launch.program = shipped;
        return launch;
    }
    for (const char* editor : kDesktopEditors) {
        const std::string found = findProgram(editor);
        if (!found.empty()) {
            launch.program = found;
            return launch;
        }
    }
    // Reached only when neither the shipped editor nor any listed editor was found.
    return std::nullopt;
}

std::optional<ProcessLaunch> text_editor_launch(const std::string& programFolder, const std::string& pageFile)
{
    return text_editor_launch(
        programFolder, pageFile,
        [](const std::string& name) {
            return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
        },
        [](const std::string& path) {
            const QFileInfo info(QString::fromStdString(path));
            return info.isFile() && info.isExecutable();
        });
}

} // namespace qv
