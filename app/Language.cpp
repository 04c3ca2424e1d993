/*
 * Cuts a language tag at its first hyphen; a tag without one comes back whole.
 */
#include "Language.h"

#include "platform/PreferredLanguages.h"

namespace Vestiq::Utils
{
    QString languageCode(const QString& languageTag) { return languageTag.split(u'-', Qt::KeepEmptyParts).first(); }

    QString systemLanguage() { return languageCode(Platform::preferredLanguages().first()); }
}
