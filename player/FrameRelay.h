#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVideoSink>

namespace Vestiq
{
    // The facade's media players draw into a video sink of the facade's own from the moment a file
    // is given, and its frames go on to the sink of the video view while a view lends one. The view
    // comes only once the file has loaded: a media player without a video output prerolls on a
    // frame that nothing keeps, and decodes it again once a view lends its sink (on a 1080p export
    // the frame came some 120 ms after the load); the frame held here is on the view as it is lent.
    //
    // Threads: GUI thread only, as the media players' sinks hand their frames over there.
    class FrameRelay : public QObject
    {
    public:
        explicit FrameRelay(QObject* parent = nullptr);

        // What the media players draw into; it holds the frame they stand on.
        QVideoSink* sink() { return &m_sink; }
        // The view's output: a video sink, or an object with one (Qt's VideoOutput), as a media
        // player takes it; its sink gets the frame held now and each one after it. None: the
        // frames go to no view.
        void lend(QObject* output);
        // The output lent, while it exists.
        QObject* output() const { return m_output; }

    private:
        QVideoSink m_sink;
        QPointer<QObject> m_output;
        QMetaObject::Connection m_relay;
    };
}
