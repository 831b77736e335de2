#include "foundation/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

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
    auto translator = std::make_unique<QTranslator>();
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
