/*
 * Chooses one text file from a folder by its name and wraps it in a Translator. createTranslator()
 * asks for the system's language and returns null when the search ends with an empty path.
 */
#include "TranslatorFactory.h"

#include "Language.h"

#include <QDirIterator>
#include <QLocale>

namespace Vestiq::Utils
{
    QString translationFilePath(const QString& dir, const QString& prefix, const QString& language)
    {
        const QString english = QLocale::languageToCode(QLocale::English, QLocale::ISO639Part1);
        const QString ownFile = prefix + language + QStringLiteral(".txt");
        const QString languageFiles = prefix + language;
        const QString englishFiles = prefix + english;

        // For "pt", "values-pt_BR.txt" is collected and "values-en.txt" kept as the fallback; a
        // later "values-pt.txt" replaces the list and ends the search.
        QStringList candidates;
        QString fallback;
        QDirIterator entries(dir, { prefix + QStringLiteral("*.txt") }, QDir::Files);
        while (entries.hasNext())
        {
            entries.next();
            const QString path = dir + u'/' + entries.fileName();
            if (path.contains(ownFile, Qt::CaseInsensitive))
            {
                candidates = { path };
                break;
            }
            if (path.contains(languageFiles, Qt::CaseInsensitive))
                candidates.append(path);
            else if (path.contains(englishFiles, Qt::CaseInsensitive))
                fallback = path;
        }
        // Among several region files the folder's listing order decides, as nothing sorts the
        // candidates.
        return candidates.isEmpty() ? fallback : candidates.first();
    }

    std::unique_ptr<Translator> createTranslator(const QString& dir, const QString& prefix)
    {
        const QString path = translationFilePath(dir, prefix, systemLanguage());
        if (path.isEmpty())
            return nullptr;
        return std::make_unique<Translator>(path);
    }
}
