#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

namespace Vestiq
{
    // Answers every text lookup (qsTrId in QML) from one "values-XX.txt" file of "key=text" lines.
    // A key the file lacks, or leaves without text, is answered with the key itself.
    class Translator : public QTranslator
    {
        Q_OBJECT

    public:
        explicit Translator(const QString& filePath);

        QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                          int n = -1) const override;
        // Not empty once it holds a text: installing it then tells the application that its
        // language changed, and what C++ words for the interface is said anew.
        bool isEmpty() const override { return m_texts.isEmpty(); }

    private:
        QHash<QString, QString> m_texts;
    };
}
