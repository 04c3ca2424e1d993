#include "Translator.h"

#include <QFile>
#include <QTextStream>

namespace Vestiq
{
    Translator::Translator(const QString& filePath)
    {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;

        QTextStream stream(&file);
        QString line;
        while (stream.readLineInto(&line))
        {
            // Only "key=text" with both parts non-empty counts: an entry without text, a text that
            // itself holds "=" and a line without "=" are skipped. Blanks are kept as written.
            const QStringList parts = line.split(u'=', Qt::SkipEmptyParts);
            if (parts.size() == 2)
                m_texts.insert(parts.at(0), parts.at(1));
        }
    }

    QString Translator::translate(const char* /*context*/, const char* sourceText, const char* /*disambiguation*/,
                                  int /*n*/) const
    {
        const QString key = QString::fromUtf8(sourceText);
        return m_texts.value(key, key);
    }
}
