#include "UnexpectedMessages.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTest>
#include <QThread>
#include <QtQuickTest/private/quicktestresult_p.h>
#include <QtTest/private/qtestlog_p.h>

namespace
{
    QtMessageHandler testLogHandler = nullptr;

    // What Qt's own back ends say on a test machine without display, sound server or GPU; the
    // same runs under a desktop session do not say it. Nothing of ours can answer these.
    bool isFromQtsBackEnds(const QString& text)
    {
        static const QStringList kBackEndMessages {
            QStringLiteral("This plugin does not support raise()"),
            QStringLiteral("PulseAudioService: pa_context_connect() failed"),
            QStringLiteral("Warning: \"Failed to connect: Connection refused\""),
            QStringLiteral("QRhi* initializeRHI(QRhi*) : No RHI backend. Using CPU conversion."),
            // GStreamer's video renderer, when it found the main thread busy with a test step.
            QStringLiteral("Failed to start video surface due to main thread blocked."),
            // GStreamer's player, of a file that it cannot play or that a test replaced before
            // it had started: the facade's own statuses say what the user sees of it.
            QStringLiteral("Unable to set the pipeline to the paused state."),
            // The facade's line for GStreamer's own error when a view hands its video output over
            // while the demuxer still pushes (Qt 6.4 relinks the sink of the live pipeline); the
            // player loads the file again by itself, and the facade's statuses say what is shown.
            QStringLiteral("error:  QMediaPlayer::ResourceError  desc: \"Internal data stream error.\""),
        };
        return kBackEndMessages.contains(text);
    }
    // Serialises the messages of all threads, so that each reads Qt Test's list of announced
    // messages before and after its own turn.
    QRecursiveMutex handlerMutex;

    // Reported where the message came from, when Qt knows it (a QML document and line).
    void failTest(const QString& text, const QByteArray& file, int line)
    {
        const QByteArray message = "Unexpected message: " + text.toUtf8();
        if (file.isEmpty())
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        else
            QTest::qFail(message.constData(), file.constData(), line);
    }

    void checkMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        bool unexpected = false;
        {
            const QMutexLocker lock(&handlerMutex);
            // Qt Test swallows an announced message and drops its announcement: the count of
            // pending announcements falls exactly when the message was expected.
            const int announced = QTestLog::unhandledIgnoreMessages();
            testLogHandler(type, context, text);
            unexpected = (type == QtWarningMsg || type == QtCriticalMsg) && QTestLog::hasLoggers()
                && QTestLog::unhandledIgnoreMessages() == announced && !isFromQtsBackEnds(text);
        }
        if (!unexpected)
            return;
        // A test fails on the main thread only; a worker's message fails the test running when it
        // arrives there.
        const QByteArray file(context.file);
        const int line = context.line;
        QCoreApplication* application = QCoreApplication::instance();
        if (application && QThread::currentThread() == application->thread())
            failTest(text, file, line);
        else if (application)
            QMetaObject::invokeMethod(
                application, [text, file, line] { failTest(text, file, line); }, Qt::QueuedConnection);
    }
}

void UnexpectedMessages::failTestsOnThem()
{
    if (testLogHandler)
        return;
    // Quick Test starts Qt Test's log, and with it Qt Test's message handler, only when the first
    // test case runs; started now, it is in place before the first document loads and stays
    // below this check. Later starts do nothing.
    QuickTestResult().startLogging();
    testLogHandler = qInstallMessageHandler(checkMessage);
}
