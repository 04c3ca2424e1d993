/*
 * Turns Qt's list of the system's UI languages into tags, each passed through uiLanguageTag().
 */
#include "PreferredLanguages.h"

#include <QLocale>

namespace Vestiq::Platform
{
    QStringList preferredLanguages()
    {
        QStringList languages = QLocale::system().uiLanguages();
        // The empty entry becomes "en" in the loop below, so callers can take the first element
        // unchecked.
        if (languages.isEmpty())
            languages.append(QString());
        for (QString& language : languages)
            language = uiLanguageTag(language);
        return languages;
    }

    QString uiLanguageTag(const QString& systemLanguage)
    {
        if (systemLanguage.isEmpty() || systemLanguage == u"C" || systemLanguage == u"POSIX")
            return QStringLiteral("en");
        return systemLanguage;
    }
}
