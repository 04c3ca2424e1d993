#pragma once

#include <QString>

namespace Vestiq::Utils
{
    // The language part of a language tag: everything before the first "-" ("zh" of "zh-Hans-CN").
    QString languageCode(const QString& languageTag);

    // The language code of the system's first preferred UI language.
    QString systemLanguage();
}
