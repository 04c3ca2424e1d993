#pragma once

#include "TimelineData.h"

#include <QObject>

#include <memory>

namespace ISOBMFF
{
    class Parser;
}

namespace TavroParser
{
    // The recording fragments (from the top-level prft boxes) and the time-zone table (from the
    // top-level time-zone uuid box) of a parsed file. Their loops run as long as a hostile file
    // makes them: the parser's stop request ends them by throwing.
    class TimelineExtractor : public QObject
    {
        Q_OBJECT

    public:
        // `fileName` names the parsed file in the lines that say which box is missing.
        explicit TimelineExtractor(std::shared_ptr<ISOBMFF::Parser> parser, QString fileName = {},
                                   QObject* parent = nullptr);
        ~TimelineExtractor() override;

        QList<TimelineFragment> getTimeline() const;
        QMap<quint64, int> getTzMap() const;
        quint32 getVideoTimescale() const;

    private:
        std::shared_ptr<ISOBMFF::Parser> m_parser;
        QString m_fileName;
    };
}
