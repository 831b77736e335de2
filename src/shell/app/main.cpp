// quillvane: draws the web operator-panel pages of PLCs and exports them for
// the PLC's web server. "quillvane page.qvb" opens the page.

#include "shell/quillvane_app.h"

#include "foundation/user_messages.h"
#include "foundation/widgets/qt_dialog_messages.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Numbers in files and records never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    qv::QtDialogMessages messages;
    qv::ScopedUserMessages dialogs(messages);
    CQuillvaneApp app;
    return app.Run(QApplication::arguments());
}
