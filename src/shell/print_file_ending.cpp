#include "shell/print_file_ending.h"

#include "foundation/file_ending.h"
#include "foundation/widgets/application_rule.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPrintDialog>

namespace {

constexpr char kRuleName[] = "print file ending";
// Set on a print dialog whose Print button completes its file's name.
constexpr char kCompletes[] = "qv_completes_print_file";

// The file field's name completed; an empty field or one the chosen printer
// leaves unused stays as it is.
void complete(QLineEdit& field)
{
    QString path = field.text();
    if (!field.isEnabled() || path.isEmpty())
        return;
    if (QDir::isRelativePath(path))
        path = QDir::homePath() + QLatin1Char('/') + path;
    field.setText(QString::fromStdString(qv::with_file_ending(path.toStdString(), "pdf")));
}

// The button box's clicked comes before its accepted, on which the dialog
// checks the file.
void complete_on_print(QPrintDialog& dialog)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (field == nullptr)
        return;
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (buttons->window() != &dialog)
            continue;
        QObject::connect(buttons, &QDialogButtonBox::clicked, field, [buttons, field](QAbstractButton* button) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                complete(*field);
        });
    }
}

class PrintFileEnding : public qv::ApplicationRule {
public:
    using ApplicationRule::ApplicationRule;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(watched);
                dialog != nullptr && !dialog->property(kCompletes).toBool()) {
                dialog->setProperty(kCompletes, true);
                complete_on_print(*dialog);
            }
        }
        return false;
    }
};

} // namespace

void qv::complete_print_file_names()
{
    ApplicationRule::Install<PrintFileEnding>(kRuleName);
}
