#pragma once

#include <videoparser/VideoParser.h>

#include <QStringList>
#include <QThread>

// What the owner of a parser receives, in order: statuses as their numbers, the data
// signals by name.
class Receiver : public QObject
{
public:
    explicit Receiver(TavroParser::VideoParser& parser)
    {
        connect(&parser, &TavroParser::VideoParser::verificationStateChanged, this, [this](TavroParser::VerificationStatus state) {
            received(QString::number(state));
        });
        connect(&parser, &TavroParser::VideoParser::videoTimeline, this, [this](const TavroParser::TimelineData& data) {
            timeline = data;
            received("timeline");
        });
        connect(&parser, &TavroParser::VideoParser::videoDescription, this,
                [this](const TavroParser::OnvifMetaData& onvif, const TavroParser::VideoData& video) {
                    onvifData = onvif;
                    videoData = video;
                    received("description");
                });
    }

    bool ended() const
    {
        static const QStringList lastStatuses { "2", "4", "5", "6" };
        return !events.isEmpty() && lastStatuses.contains(events.last());
    }

    QStringList events;
    bool allOnOwnerThread = true;
    TavroParser::TimelineData timeline;
    TavroParser::OnvifMetaData onvifData;
    TavroParser::VideoData videoData;

private:
    void received(const QString& event)
    {
        allOnOwnerThread = allOnOwnerThread && QThread::currentThread() == thread();
        events << event;
    }
};
