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
// dialogs use, from the language bundle: every dialog names it alike.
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
        return QTranslator::translate(context, source, disambiguation, n);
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

} // namespace

bool install_qt_translations(const std::string& language)
{
    installed_language() = language;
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
