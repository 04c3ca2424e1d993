#pragma once

#include <QString>
#include <QStringList>

// Linux stand-in for the operating system's list of preferred UI languages (NSLocale's
// preferredLanguages on macOS).
namespace Vestiq::Platform
{
    // The user's preferred UI languages as BCP 47 tags, most preferred first ("de-CH", "fr").
    // Never empty.
    QStringList preferredLanguages();

    // A POSIX locale name ("C", "POSIX") or an unset locale means the untranslated program, that
    // is English; without this "C" would select the Catalan file. Other tags pass unchanged.
    QString uiLanguageTag(const QString& systemLanguage);
}
