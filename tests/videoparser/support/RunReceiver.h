#pragma once

#include "StatusNames.h"

#include <videoparser/VideoParser.h>

#include <QStringList>
#include <QThread>

// What the owner of a parser receives, in order: statuses and the data signals by name.
class Receiver : public QObject
{
public:
    explicit Receiver(TavroParser::VideoParser& parser)
    {
        connect(&parser, &TavroParser::VideoParser::verificationStateChanged, this,
                [this](TavroParser::VerificationStatus state) {
                    received(statusName(state), TavroParser::isFinal(state));
                });
        // The open file's basis is kept, not listed: every run that opens the file sends one.
        connect(&parser, &TavroParser::VideoParser::fileOpened, this,
                [this](const TavroParser::OpenVideoFile& file, const TavroParser::VerdictBasis& readBasis) {
                    openedFile = file;
                    basis = readBasis;
                });
        connect(&parser, &TavroParser::VideoParser::boxTreeAccepted, this,
                [this](const TavroParser::OpenVideoFile& file) {
                    acceptedFile = file;
                    received("accepted");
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

    // Whether the last event received ends a run (cleared events wait for the next one).
    bool ended() const { return !events.isEmpty() && m_finished; }

    QStringList events;
    bool allOnOwnerThread = true;
    TavroParser::OpenVideoFile openedFile;
    TavroParser::VerdictBasis basis;
    TavroParser::OpenVideoFile acceptedFile;
    TavroParser::TimelineData timeline;
    TavroParser::OnvifMetaData onvifData;
    TavroParser::VideoData videoData;

private:
    bool m_finished = false;

    void received(const QString& event, bool final = false)
    {
        m_finished = final;
        allOnOwnerThread = allOnOwnerThread && QThread::currentThread() == thread();
        events << event;
    }
};
