#include "foundation/qt/qt_translations.h"

#include "foundation/lang_strings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace {

// Qt's translation, but for the standard Cancel button of Qt's dialogs (the
// message boxes, the colour and font dialogs) the word the program's own
// dialogs use, from the language bundle: every dialog names it alike. The
// file dialog's type column ("Folder", "Drive", "%1 File") asks the icon
// provider's context, which Qt's translation files do not carry yet; they
// have the same words under the file dialog's own context.
class QtTexts : public QTranslator {
public:
    QtTexts()
    {
        std::string cancel;
        if (lang_section_text("qt buttons", "cancel", cancel))
            m_cancel = QString::fromStdString(cancel);
    }

    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        if (!m_cancel.isEmpty() && std::strcmp(context, "QPlatformTheme") == 0 && std::strcmp(source, "Cancel") == 0)
            return m_cancel;
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && std::strcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", source, disambiguation, n);
        return text;
    }

private:
    QString m_cancel;
};

std::unique_ptr<QTranslator>& installed_translator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::string& installed_language()
{
    static std::string language;
    return language;
}

// The locale of the numbers, sizes and dates Qt writes: the system's while
// it speaks the interface language (its own conventions kept; the C locale
// speaks English), else the language's own. Before the first run (no
// language), the system's.
QLocale interface_locale(const std::string& language)
{
    const QLocale system = QLocale::system();
    if (language.empty())
        return system;
    const QLocale::Language wanted = language == "CZ" ? QLocale::Czech : QLocale::English;
    if (system.language() == wanted || (wanted == QLocale::English && system.language() == QLocale::C))
        return system;
    return QLocale(wanted);
}

} // namespace

bool install_qt_translations(const std::string& language)
{
    installed_language() = language;
    QLocale::setDefault(interface_locale(language));
    std::unique_ptr<QTranslator>& installed = installed_translator();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // The bundle's language codes; Qt's files are named after the locale.
    const QLocale locale(language == "CZ" ? QLocale::Czech : QLocale::English);
    if (locale.language() == QLocale::English)
        return true;
    auto translator = std::make_unique<QtTexts>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

std::string installed_qt_translations()
{
    return installed_language();
}
