#include "ExportFiles.h"
#include "HashingPaces.h"
#include "MediaFixture.h"
#include "StalledReads.h"

#include <BoxBytes.h>
#include <BytesNamedFiles.h>
#include <SharedMapping.h>
#include <slowseeks/slow_seeks.h>

#include <player/MediaPlayerRelease.h>
#include <player/PlayerController.h>
#include <player/SettingsController.h>
#include <player/StartupVerification.h>
#include <player/ThreadShutdown.h>
#include <player/VideoColours.h>
#include <videoparser/FileNames.h>

#include <Translator.h>

#include <QAudioOutput>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QVideoSink>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

using Vestiq::PlaybackProblemClass;
using Vestiq::PlayerController;
using Vestiq::SourceStatusClass;
using Vestiq::VerificationStatusClass;
using SourceStatuses = QList<SourceStatusClass::SourceStatus>;
using VerificationStatuses = QList<VerificationStatusClass::VerificationStatus>;

namespace
{
    constexpr int kMediaTimeout = 20000;
    // A file of a million boxes: parsed, then read box by box by the back end, for most of a
    // minute on a machine loaded several times over (47 s on two cores beside eight busy loops). The
    // wait takes the test's own limit, less what comes after it, and never undercuts it.
    int manyBoxesTimeout()
    {
        const int functionLimit = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT");
        return std::max(300000, functionLimit - kMediaTimeout - 60000);
    }
    // What the facade says of a back end that stopped moving on with the file it was given.
    const QRegularExpression kGivenUp(
        R"(^error: the media player did not load the file: its back end made no progress for \d+ ms$)");
    // What the facade says of a media player whose pipeline does not stop in time.
    const QRegularExpression kPlayerLetGo(R"(^The media back end did not stop within \d+ ms; its player is let go$)");
    // Longer than any test: hashing at full pace was released by the media player's answer.
    constexpr std::chrono::hours kHashingHeldForTheMediaPlayer { 1 };
    // The fixture builder's recordings start at 2024-03-15 10:00 UTC, shown in UTC+01:00.
    constexpr qint64 kRecordingStart = 1710496800000;
    // The counter export: 6 s of frames that carry their number, 25 a second.
    constexpr qint64 kCounterDuration = 6000;
    constexpr qint64 kCounterFrameMs = 40;

    // How long this thread waited for anything but a processor while `work` ran: the time that
    // passed, less the time the thread ran and the time it waited for its turn to run, as the
    // system counts them (schedstat). A machine loaded many times over delays the thread's
    // turns, which the count leaves out; a wait for another thread stays in it.
    std::chrono::milliseconds waitedDuring(const std::function<void()>& work)
    {
        const auto schedule = [] {
            QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
            const QList<QByteArray> fields =
                stat.open(QIODevice::ReadOnly) ? stat.readAll().split(' ') : QList<QByteArray>();
            return fields.size() < 2 ? std::chrono::nanoseconds::zero()
                                     : std::chrono::nanoseconds(fields[0].toLongLong() + fields[1].toLongLong());
        };
        QElapsedTimer passed;
        const std::chrono::nanoseconds before = schedule();
        passed.start();
        work();
        const std::chrono::nanoseconds elapsed(passed.nsecsElapsed());
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed - (schedule() - before));
    }
    // What a change of file or the facade's end may wait for a media back end that does not stop:
    // half a second, past which the window would be seen to hang.
    constexpr std::chrono::milliseconds kLongestWaitForABackEnd { 500 };

    // Everything QML would see announced, in order.
    struct StatusLog
    {
        explicit StatusLog(PlayerController& controller)
        {
            QObject::connect(&controller, &PlayerController::sourceStatusChanged, &context,
                             [this](SourceStatusClass::SourceStatus status) { sources << status; });
            QObject::connect(&controller, &PlayerController::verificationStatusChanged, &context,
                             [this](VerificationStatusClass::VerificationStatus status) { verifications << status; });
        }

        bool verdictReached() const
        {
            static const VerificationStatuses verdicts { VerificationStatusClass::NotSigned,
                                                         VerificationStatusClass::ReadFailed,
                                                         VerificationStatusClass::Tampered,
                                                         VerificationStatusClass::Verified };
            return !verifications.isEmpty() && verdicts.contains(verifications.last());
        }

        QObject context;
        SourceStatuses sources;
        VerificationStatuses verifications;
    };

    // The outputs that the video view hands over, with a real sink and a real audio output.
    // They outlive the facade that uses them.
    struct Outputs
    {
        QVideoSink sink;
        QAudioOutput audio;
    };

    void waitUntilLoaded(PlayerController& controller)
    {
        QTRY_COMPARE_WITH_TIMEOUT(controller.sourceStatus(), SourceStatusClass::Valid, kMediaTimeout);
    }

    // Opens `source` after a verified export was shown and while another one is being read, whose
    // verdicts and runs it must not let outlive it.
    void openAfterFilesUnderWay(PlayerController& controller, const QUrl& source)
    {
        controller.changeSource(fixtureUrl("signed_h264"));
        QTRY_COMPARE_WITH_TIMEOUT(controller.verificationStatus(), VerificationStatusClass::Verified, kMediaTimeout);
        waitUntilLoaded(controller);
        controller.changeSource(fixtureUrl("signed_gaps"));
        controller.changeSource(source);
    }

    // A signed export shown through the outputs, muted if the user chose so.
    void openWithMuteChoice(PlayerController& controller, Outputs& outputs, bool muted)
    {
        controller.setOutputs(&outputs.sink, &outputs.audio);
        controller.changeSource(fixtureUrl("signed_h264"));
        waitUntilLoaded(controller);
        if (muted)
            controller.toggleMute();
    }

    // A file on screen as the player page shows it: the video view hands over its outputs once
    // the file has loaded, and the first frame arrives.
    struct ShownFile
    {
        explicit ShownFile(const QString& fixture)
        {
            controller.changeSource(fixtureUrl(fixture));
            waitUntilLoaded(controller);
            controller.setOutputs(&outputs.sink, &outputs.audio);
        }

        bool ready() const
        {
            return controller.deviceInfoReady() && outputs.sink.videoFrame().isValid()
                && controller.timelineController()->timestamp() == kRecordingStart;
        }

        Outputs outputs;
        PlayerController controller;
    };

    // Records the warnings that pass, and hands every message on to the test's own handler.
    struct WarningLog
    {
        WarningLog() { previous = qInstallMessageHandler(&WarningLog::handle); }
        ~WarningLog() { qInstallMessageHandler(previous); }

        static QStringList& warnings()
        {
            static QStringList seen;
            return seen;
        }

        static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
        {
            if (type == QtWarningMsg)
                warnings() << message;
            previous(type, context, message);
        }

        static inline QtMessageHandler previous = nullptr;
    };

    // Lets the stalled reads go once the facade says that it gives up on the file: the back end
    // that it lets go then stops within its deadline.
    struct ReleaseOnGivingUp
    {
        ReleaseOnGivingUp() { previous = qInstallMessageHandler(&ReleaseOnGivingUp::handle); }
        ~ReleaseOnGivingUp() { qInstallMessageHandler(previous); }

        static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
        {
            if (message.contains("did not load the file"))
                StalledReads::release();
            previous(type, context, message);
        }

        static inline QtMessageHandler previous = nullptr;
    };

    // How far the run started at start-up has come when the facade is asked for a file.
    enum class StartupProgress
    {
        Running,
        EndedNewsQueued,
        NewsDelivered,
    };

    // Replaces a file's bytes with those of a fixture, as an editor saving over it would.
    bool overwrite(const QString& path, const QString& fixture)
    {
        QFile::remove(path);
        return QFile::copy(fixturePath(fixture), path);
    }

    // What writing a fixture into a file leaves of the file's bytes past the fixture's end.
    enum class Rest
    {
        Kept,
        // As `cp` over an existing file does.
        CutOff,
    };

    // Changes the bytes of the file itself from its start, as a program writing into it would;
    // the file stays the same file.
    bool writeInPlace(const QString& path, const QString& fixture, Rest rest = Rest::Kept)
    {
        QFile source(fixturePath(fixture));
        QFile target(path);
        const QIODevice::OpenMode mode =
            rest == Rest::CutOff ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite;
        return source.open(QIODevice::ReadOnly) && target.open(mode) && target.write(source.readAll()) == source.size();
    }

    // The one byte of the media data in which the tampered export differs from the genuine one.
    struct SignedByte
    {
        qint64 offset = -1;
        char genuine = 0;
        char tampered = 0;
    };

    SignedByte signedByte()
    {
        QFile genuine(fixturePath("signed_h264"));
        QFile tampered(fixturePath("tampered_signed_byte"));
        if (!genuine.open(QIODevice::ReadOnly) || !tampered.open(QIODevice::ReadOnly))
            return {};
        const QByteArray one = genuine.readAll();
        const QByteArray other = tampered.readAll();
        for (qsizetype at = 0; at < std::min(one.size(), other.size()); ++at)
            if (one[at] != other[at])
                return { at, one[at], other[at] };
        return {};
    }

    // How the file at a path changes while it is shown.
    enum class Change
    {
        SignedByteWritten,
        CutShort,
        AnotherFileRenamedOver,
    };

    // Another program that holds the shown file so that it can write to it at any moment.
    enum class Writer
    {
        HeldOpenBefore,
        MappedBefore,
        MappedAfter,
    };

    // The stored screenshot folder, as a new settings store reads it from the database.
    QString storedScreenshotFolder() { return Vestiq::SettingsController().screenshotPath().path(); }

    qint64 mediaTime(const PlayerController& controller)
    {
        return controller.timelineController()->timestamp() - kRecordingStart;
    }

    // The number that the frame on the sink carries in its bottom strip (the counter export's
    // frames: eight blocks side by side, the lowest bit at the left, white for 1); -1 without one.
    // The number a frame of the counter export carries in its bottom strip; -1 for no picture.
    int frameNumber(const QImage& picture)
    {
        if (picture.isNull())
            return -1;
        int number = 0;
        for (int bit = 0; bit < 8; ++bit)
        {
            const QPoint middle((2 * bit + 1) * picture.width() / 16, picture.height() - picture.height() / 20);
            if (qGray(picture.pixel(middle)) > 128)
                number |= 1 << bit;
        }
        return number;
    }

    int shownFrameNumber(const QVideoSink& sink) { return frameNumber(sink.videoFrame().toImage()); }
}

Q_DECLARE_METATYPE(SourceStatuses)
Q_DECLARE_METATYPE(VerificationStatuses)
Q_DECLARE_METATYPE(StartupProgress)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Writer)

class PlayerControllerTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;

private slots:
    // Every test starts with the default folders.
    void init() { QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively(); }

    void startsEmpty()
    {
        PlayerController controller;
        QCOMPARE(controller.sourceStatus(), SourceStatusClass::Empty);
        QCOMPARE(controller.verificationStatus(), VerificationStatusClass::Idle);
        QVERIFY(!controller.playing());
        QVERIFY(!controller.muted());
        QVERIFY(!controller.deviceInfoReady());
        QVERIFY(!controller.hasAudio());
        QCOMPARE(controller.playbackSpeed(), 1.0);
        QCOMPARE(controller.mediaFileName(), QString());
        QVERIFY(controller.timelineController());
        QCOMPARE(controller.timelineController()->parent(), &controller);
        QVERIFY(controller.getDeviceInfo().isEmpty());
    }

    void opensFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<SourceStatuses>("sources");
        QTest::addColumn<VerificationStatuses>("verifications");
        // Whether the row's point is the loading limit on processors loaded several times over.
        QTest::addColumn<bool>("loaded");
        // What the unsupported-file screen says beside the verdict of a file the back end cannot play.
        QTest::addColumn<PlaybackProblemClass::Problem>("problem");

        using S = SourceStatusClass;
        using V = VerificationStatusClass;
        using P = PlaybackProblemClass;
        QTest::newRow("a signed export plays and is verified")
            << fixturePath("signed_h264") << SourceStatuses { S::Checking, S::Valid }
            << VerificationStatuses { V::Parsing, V::InProgress, V::Verified } << false << P::None;
        QTest::newRow("a changed byte plays and is tampered")
            << fixturePath("tampered_signed_byte") << SourceStatuses { S::Checking, S::Valid }
            << VerificationStatuses { V::Parsing, V::InProgress, V::Tampered } << false << P::None;
        QTest::newRow("a plain clip plays but is not signed")
            << fixturePath("h264") << SourceStatuses { S::Checking, S::Valid }
            << VerificationStatuses { V::Parsing, V::InProgress, V::NotSigned } << false << P::None;
        // Boxes the parser accepts around a movie without tracks: the back end loads nothing. Its
        // decoder bin often drops the error on two cores, and the facade then gives up waiting.
        QTest::newRow("a signed file the back end cannot load is unsupported and verified")
            << writeFile(m_scratch.filePath("trackless.mp4"), signedExport().bytes)
            << SourceStatuses { S::Checking, S::Unsupported }
            << VerificationStatuses { V::Parsing, V::InProgress, V::Verified } << false << P::NoVideoTrack;
        // Debian 12's GStreamer has no AV1 decoder.
        QTest::newRow("a signed AV1 export is unsupported, verified, and its codec undecodable")
            << fixturePath("signed_av1") << SourceStatuses { S::Checking, S::Unsupported }
            << VerificationStatuses { V::Parsing, V::InProgress, V::Verified } << false << P::UndecodableVideo;
        // The back end loads sound alone, which it would play without a picture where there is a
        // sound device, and fail on where there is none: either way there is no picture.
        QTest::newRow("a signed export of sound alone is unsupported, verified, and without video")
            << fixturePath("signed_audio_only") << SourceStatuses { S::Checking, S::Unsupported }
            << VerificationStatuses { V::Parsing, V::InProgress, V::Verified } << false << P::NoVideoTrack;
        // A million reference times, one every millisecond: the back end reads them for most of a
        // minute on two processors loaded four times over, many times their reading, and is
        // waited for while it works.
        QTest::newRow("an export of a million boxes plays and is verified")
            << fixturePath("signed_million_boxes") << SourceStatuses { S::Checking, S::Valid }
            << VerificationStatuses { V::Parsing, V::InProgress, V::Verified } << true << P::None;
        QFile text(m_scratch.filePath("notes.mp4"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("Not a video, whatever its name says.\n") > 0);
        QTest::newRow("a text file is unsupported and not signed")
            << text.fileName() << SourceStatuses { S::Checking, S::Unsupported }
            << VerificationStatuses { V::Parsing, V::NotSigned } << false << P::None;
    }

    // Hashing goes at the pace of idle cores until the media player has loaded the file, or
    // failed to, and at full pace from then on.
    void opensFiles()
    {
        QFETCH(QString, file);
        QFETCH(SourceStatuses, sources);
        QFETCH(VerificationStatuses, verifications);
        QFETCH(bool, loaded);
        QFETCH(PlaybackProblemClass::Problem, problem);
        // On idle processors such a row only repeats, for 18 s, less than its run under load shows.
        if (loaded && qEnvironmentVariableIsEmpty("ZELVAR_CPU_LOAD"))
            QSKIP("runs on loaded processors alone (tests/support/under_cpu_load.sh)");

        PlayerController controller(kHashingHeldForTheMediaPlayer);
        StatusLog log(controller);
        controller.changeSource(QUrl::fromLocalFile(file));
        QCOMPARE(controller.mediaFileName(), QFileInfo(file).fileName());
        QTRY_VERIFY_WITH_TIMEOUT(log.sources.size() == sources.size(), manyBoxesTimeout());
        // Released by the media player's answer, if not done before, hashing ends soon after it.
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached(), kMediaTimeout);
        QCOMPARE(log.sources, sources);
        QCOMPARE(log.verifications, verifications);
        QCOMPARE(controller.playbackProblem(), problem);
    }

    // A back end that never answers, its reads of the file stalled: at the loading limit the
    // file is unsupported and the back end let go; the verdict, hashed at the pace of idle cores
    // meanwhile, does not wait for it.
    void fileTheBackEndNeverLoadsIsGivenUp()
    {
        const QString file = m_scratch.filePath("stalled.mp4");
        QVERIFY(overwrite(file, "signed_h264"));
        PlayerController controller(kHashingHeldForTheMediaPlayer);
        StatusLog log(controller);
        // Destroyed before the controller, which stops its back end.
        const ReleaseOnGivingUp releaseOnGivingUp;
        const StalledReads stall(file);
        // A failure of the facade is a warning.
        QTest::ignoreMessage(QtWarningMsg, kGivenUp);

        controller.changeSource(QUrl::fromLocalFile(file));
        QTRY_VERIFY_WITH_TIMEOUT(log.sources.size() == 2 && log.verdictReached(), kMediaTimeout);
        QCOMPARE(log.sources, SourceStatuses({ SourceStatusClass::Checking, SourceStatusClass::Unsupported }));
        QCOMPARE(log.verifications.last(), VerificationStatusClass::Verified);
        QVERIFY(StalledReads::heldReads() > 0);
    }

    void hashesBeforeTheMediaPlayerHasLoaded_data()
    {
        QTest::addColumn<bool>("afterAnother");

        QTest::newRow("the first file") << false;
        QTest::newRow("a file opened after another") << true;
    }

    // A file opened while the media back end's reads of it wait, as on a slow start, is hashed to
    // its verdict before the media player has loaded it, with the tokens of a pacer at idle
    // priority; once the media player has loaded it, the pacer ends. A file opened after another
    // goes the same way.
    void hashesBeforeTheMediaPlayerHasLoaded()
    {
        QFETCH(bool, afterAnother);

        PlayerController controller(kHashingHeldForTheMediaPlayer);
        if (afterAnother)
        {
            controller.changeSource(fixtureUrl("signed_h264_720p"));
            waitUntilLoaded(controller);
            QTRY_VERIFY_WITH_TIMEOUT(controller.verificationStatus() == VerificationStatusClass::Verified,
                                     kMediaTimeout);
        }
        QTRY_VERIFY(pacerThreads().isEmpty());
        const QString file = m_scratch.filePath("loaded-late.mp4");
        QVERIFY(overwrite(file, "signed_h264"));
        StatusLog log(controller);
        StalledReads stall(file);

        controller.changeSource(QUrl::fromLocalFile(file));
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached(), kMediaTimeout);
        QCOMPARE(log.verifications.last(), VerificationStatusClass::Verified);
        QCOMPARE(log.sources, SourceStatuses({ SourceStatusClass::Checking }));
        QVERIFY(StalledReads::heldReads() > 0);
        const QList<pid_t> pacers = pacerThreads();
        QCOMPARE(pacers.size(), 1);
        QCOMPARE(::sched_getscheduler(pacers.first()), SCHED_IDLE);

        StalledReads::release();
        QTRY_VERIFY_WITH_TIMEOUT(log.sources.contains(SourceStatusClass::Valid), kMediaTimeout);
        QTRY_VERIFY(pacerThreads().isEmpty());
    }

    // A file whose reads never return, as on a share that stopped answering: the loading screen
    // ends once nothing has been read of it for a while, on the unsupported-file screen without
    // a verdict, and the log says why.
    void fileWhoseReadsNeverReturnIsGivenUp()
    {
        const QString file = m_scratch.filePath("unanswered.mp4");
        QVERIFY(overwrite(file, "signed_h264"));
        const StalledReads stall(file, StalledReads::Readers::All);
        PlayerController controller;
        StatusLog log(controller);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(R"(^Failed to parse file ".*/unanswered\.mp4" reason: nothing was )"
                                                R"(read of it for \d+ ms$)"));

        controller.changeSource(QUrl::fromLocalFile(file));
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached(), kMediaTimeout);
        QCOMPARE(log.sources, SourceStatuses({ SourceStatusClass::Checking, SourceStatusClass::Unsupported }));
        QCOMPARE(log.verifications,
                 VerificationStatuses({ VerificationStatusClass::Parsing, VerificationStatusClass::ReadFailed }));
    }

    // Files whose reads never return, opened one after another, hold more threads than the
    // parser had: a sound file opened then plays and is verified as if it were alone.
    void aSoundFileAfterTwentyStalledOnes()
    {
        const QString stalled = m_scratch.filePath("stalled-by-twenty.mp4");
        const QString sound = m_scratch.filePath("sound-after-twenty.mp4");
        QVERIFY(overwrite(stalled, "signed_h264") && overwrite(sound, "signed_h264"));
        // Hard links: twenty files of one stalled inode.
        const StalledReads stall(stalled, StalledReads::Readers::All);
        PlayerController controller(kHashingHeldForTheMediaPlayer);
        for (int i = 1; i <= 20; ++i)
        {
            const QString link = m_scratch.filePath(QStringLiteral("stalled-by-twenty-%1.mp4").arg(i));
            QVERIFY(QFile::exists(link) || ::link(QFile::encodeName(stalled), QFile::encodeName(link)) == 0);
            controller.changeSource(QUrl::fromLocalFile(link));
            // Let go only once it waits in its read: a run replaced before it reads ends at once.
            QTRY_COMPARE(StalledReads::heldReads(), i);
        }

        QElapsedTimer opened;
        opened.start();
        controller.changeSource(QUrl::fromLocalFile(sound));
        QTRY_VERIFY_WITH_TIMEOUT(controller.sourceStatus() == SourceStatusClass::Valid
                                     && controller.verificationStatus() == VerificationStatusClass::Verified,
                                 kMediaTimeout);
        qInfo() << "FIGURE a sound file opened after 20 stalled ones: loaded and verified" << opened.elapsed()
                << "ms later";
    }

    // The media back end's reads of a file never return, as on a disk that stopped answering (a
    // demuxer busy for minutes with a file the parser accepted holds its pipeline alike): the
    // next file opens and plays at once, and the stuck player, let go, stops once its reads return.
    void nextFileOpensWhileTheBackEndIsStuck()
    {
        const QString stuck = m_scratch.filePath("backend-stuck.mp4");
        const QString sound = m_scratch.filePath("after-backend-stuck.mp4");
        QVERIFY(overwrite(stuck, "signed_h264") && overwrite(sound, "signed_h264"));
        PlayerController controller(kHashingHeldForTheMediaPlayer);
        const StalledReads stall(stuck);
        controller.changeSource(QUrl::fromLocalFile(stuck));
        QTRY_VERIFY_WITH_TIMEOUT(StalledReads::heldReads() > 0, kMediaTimeout);
        QTest::ignoreMessage(QtInfoMsg, kPlayerLetGo);

        QElapsedTimer opened;
        opened.start();
        const std::chrono::milliseconds waited =
            waitedDuring([&] { controller.changeSource(QUrl::fromLocalFile(sound)); });
        const qint64 given = opened.elapsed();
        QVERIFY2(waited < kLongestWaitForABackEnd, qPrintable(QStringLiteral("waited %1 ms").arg(waited.count())));
        QTRY_VERIFY_WITH_TIMEOUT(controller.sourceStatus() == SourceStatusClass::Valid
                                     && controller.verificationStatus() == VerificationStatusClass::Verified,
                                 kMediaTimeout);
        qInfo() << "FIGURE the next file while the back end is stuck: given in" << given << "ms, of which"
                << waited.count() << "ms waiting, loaded and verified" << opened.elapsed() << "ms after it was given";
        QVERIFY(Vestiq::MediaPlayerRelease::stillStopping());
        // The stuck file's pace ended with its run, though its media player never loaded it.
        QTRY_VERIFY(pacerThreads().isEmpty());
        StalledReads::release();
        QTRY_VERIFY_WITH_TIMEOUT(!Vestiq::MediaPlayerRelease::stillStopping(), kMediaTimeout);
    }

    // A playing file paused and changed at once (a click on the picture, then a drop): the pause
    // prerolls on a frame that the video sink hands to this thread, and the player let go must
    // not wait for that frame here, where Qt's own wait for the pause held the window.
    void nextFileWhileAPauseIsUnderWay()
    {
        ShownFile shown("signed_h264");
        PlayerController& controller = shown.controller;
        QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
        controller.togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(controller.playing() && mediaTime(controller) > 0, kMediaTimeout);

        QElapsedTimer given;
        given.start();
        controller.togglePlay();
        controller.changeSource(fixtureUrl("signed_h264_720p"));
        const qint64 givenMs = given.elapsed();
        // The video sink waits 300 ms for this thread before it gives the frame up: a change that
        // waited for the frame took that long at least (a figure, not a check: a loaded machine
        // may hold this thread as long).
        qInfo() << "FIGURE a playing file paused and changed at once: the next file given in" << givenMs << "ms";
        waitUntilLoaded(controller);
        QTRY_COMPARE_WITH_TIMEOUT(controller.getDeviceInfo().value("resolution").toSize(), QSize(1280, 720),
                                  kMediaTimeout);
    }

    // The facade goes while its back end's reads never return (the window closed, a quitting
    // signal): it goes at once, and the end of the program knows that a pipeline still stops.
    void destroyedWhileTheBackEndIsStuck()
    {
        const QString stuck = m_scratch.filePath("backend-stuck-at-the-end.mp4");
        QVERIFY(overwrite(stuck, "signed_h264"));
        auto controller = std::make_unique<PlayerController>(kHashingHeldForTheMediaPlayer);
        const StalledReads stall(stuck);
        controller->changeSource(QUrl::fromLocalFile(stuck));
        QTRY_VERIFY_WITH_TIMEOUT(StalledReads::heldReads() > 0, kMediaTimeout);
        QTest::ignoreMessage(QtInfoMsg, kPlayerLetGo);

        QElapsedTimer destroyed;
        destroyed.start();
        const std::chrono::milliseconds waited = waitedDuring([&] { controller.reset(); });
        qInfo() << "FIGURE the facade destroyed while its back end is stuck, in" << destroyed.elapsed()
                << "ms, of which" << waited.count() << "ms waiting";
        QVERIFY2(waited < kLongestWaitForABackEnd, qPrintable(QStringLiteral("waited %1 ms").arg(waited.count())));
        QVERIFY(Vestiq::workLeftRunning());
        // Nothing of its run's pace is left to wait for the media player.
        QTRY_VERIFY(pacerThreads().isEmpty());
        StalledReads::release();
        QTRY_VERIFY_WITH_TIMEOUT(!Vestiq::workLeftRunning(), kMediaTimeout);
    }

    // A back end given up on a file whose reads never return cannot be stopped: it is named in
    // the log, and the file, opened again under another name, is given to no back end and is
    // unsupported for that reason, its verdict still shown. A file given up on whose back end
    // stops in time is given again (fileTheBackEndNeverLoadsIsGivenUp).
    void aFileWhoseBackEndStaysStuckIsNotGivenAgain()
    {
        const QString file = m_scratch.filePath("stays-stuck.mp4");
        const QString link = m_scratch.filePath("stays-stuck-again.mp4");
        QVERIFY(overwrite(file, "signed_h264"));
        QFile::remove(link);
        QCOMPARE(::link(QFile::encodeName(file), QFile::encodeName(link)), 0);
        PlayerController controller(kHashingHeldForTheMediaPlayer);
        const StalledReads stall(file);
        QTest::ignoreMessage(QtWarningMsg, kGivenUp);
        QTest::ignoreMessage(QtInfoMsg, kPlayerLetGo);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(R"(^error: the media back end given up on ".*/stays-stuck\.mp4" still )"
                                                R"(works on it; the file is given to no media back end again$)"));
        controller.changeSource(QUrl::fromLocalFile(file));
        QTRY_COMPARE_WITH_TIMEOUT(controller.sourceStatus(), SourceStatusClass::Unsupported, 3 * kMediaTimeout);
        QCOMPARE(controller.playbackProblem(), PlaybackProblemClass::BackEndFailed);
        const int heldReads = StalledReads::heldReads();

        StatusLog log(controller);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(R"(^error: the media player is not given ".*/stays-stuck-again\.mp4" )"
                                                R"(again: a media back end given up on it still works on it$)"));
        controller.changeSource(QUrl::fromLocalFile(link));
        QTRY_VERIFY_WITH_TIMEOUT(log.sources.size() == 2 && log.verdictReached(), kMediaTimeout);
        QCOMPARE(log.sources, SourceStatuses({ SourceStatusClass::Checking, SourceStatusClass::Unsupported }));
        QCOMPARE(log.verifications.last(), VerificationStatusClass::Verified);
        QCOMPARE(controller.playbackProblem(), PlaybackProblemClass::BackEndStillBusy);
        QCOMPARE(StalledReads::heldReads(), heldReads);
        StalledReads::release();
        QTRY_VERIFY_WITH_TIMEOUT(!Vestiq::MediaPlayerRelease::stillStopping(), kMediaTimeout);
    }

    void takesOverTheStartupRun_data()
    {
        QTest::addColumn<StartupProgress>("progress");
        QTest::addColumn<bool>("writtenInPlace");
        QTest::addColumn<VerificationStatuses>("verifications");

        using V = VerificationStatusClass;
        const VerificationStatuses verified { V::Parsing, V::InProgress, V::Verified };
        const VerificationStatuses tampered { V::Parsing, V::InProgress, V::Tampered };
        QTest::newRow("while it runs") << StartupProgress::Running << false << verified;
        QTest::newRow("once it ended, its news still on the way")
            << StartupProgress::EndedNewsQueued << false << verified;
        QTest::newRow("once its news arrived, before the facade was there to hear it")
            << StartupProgress::NewsDelivered << false << verified;
        // Nothing watched the file before the facade took the run over: its verdict is of bytes
        // that are no longer there.
        QTest::newRow("once it ended, the file itself written to before the facade was there")
            << StartupProgress::EndedNewsQueued << true << tampered;
        QTest::newRow("once its news arrived, the file itself written to before the facade was there")
            << StartupProgress::NewsDelivered << true << tampered;
    }

    // The file given on the command line, verified since start-up: the facade that opens it shows
    // that run's statuses in order and its verdict, and plays the file. A run still under way
    // hashes once the facade's media player has loaded the file: the facade releases the run it
    // took over. Once the run has ended, another file is put in its path, which changes nothing
    // of the open file; or the open file itself is written to, and its verdict goes with the
    // bytes it was of.
    void takesOverTheStartupRun()
    {
        QFETCH(StartupProgress, progress);
        QFETCH(bool, writtenInPlace);
        QFETCH(VerificationStatuses, verifications);
        const QString file = m_scratch.filePath("startup.mp4");
        QVERIFY(overwrite(file, "signed_h264"));

        const bool running = progress == StartupProgress::Running;
        Vestiq::StartupVerification startup(QUrl::fromLocalFile(file),
                                            running ? kHashingHeldForTheMediaPlayer : std::chrono::hours::zero());
        if (!running)
        {
            TavroParser::VideoParser::runPool().waitForDone();
            QVERIFY(writtenInPlace ? writeInPlace(file, "tampered_signed_byte")
                                   : overwrite(file, "tampered_signed_byte"));
        }
        if (progress == StartupProgress::NewsDelivered)
            QCoreApplication::sendPostedEvents();
        PlayerController controller;
        StatusLog log(controller);
        controller.changeSource(QUrl::fromLocalFile(file));
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached() && log.sources.size() == 2, kMediaTimeout);
        QCOMPARE(log.sources, SourceStatuses({ SourceStatusClass::Checking, SourceStatusClass::Valid }));
        QCOMPARE(log.verifications, verifications);
        QTRY_VERIFY(controller.deviceInfoReady());
    }

    // Another file opened first lets the start-up run go: that file gets its own verdict, and the
    // start-up file, opened next, is read anew and found tampered with since start-up.
    void anotherFileFirstCancelsTheStartupRun()
    {
        using V = VerificationStatusClass;
        const QString file = m_scratch.filePath("startup.mp4");
        QVERIFY(overwrite(file, "signed_h264"));
        const Vestiq::StartupVerification startup(QUrl::fromLocalFile(file));
        PlayerController controller;
        StatusLog log(controller);

        controller.changeSource(fixtureUrl("tampered_signed_byte"));
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached(), kMediaTimeout);
        QCOMPARE(log.verifications, VerificationStatuses({ V::Parsing, V::InProgress, V::Tampered }));
        QVERIFY(overwrite(file, "tampered_signed_byte"));
        log.verifications.clear();
        controller.changeSource(QUrl::fromLocalFile(file));
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached(), kMediaTimeout);
        QCOMPARE(log.verifications, VerificationStatuses({ V::Idle, V::Parsing, V::InProgress, V::Tampered }));
    }

    // A program renames another clip over the path as soon as the player opens the file: a player
    // that opens the path again for the media back end shows the other clip, and under "Verified"
    // when the hash reads the file first opened. The verdict and the picture are both of the file
    // that was opened.
    void anotherFileRenamedOverThePathBetweenOpenings()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(QFile::copy(fixturePath("signed_h264"), path));
        QVERIFY(QFile::copy(fixturePath("h264_720p"), dir.filePath("other.mp4")));
        QProcess swapper;
        swapper.start(ZELVAR_SWAP_ON_OPEN, { path, dir.filePath("other.mp4") });
        QVERIFY(swapper.waitForReadyRead(kMediaTimeout));
        QCOMPARE(swapper.readLine(), "watching\n");

        Outputs outputs;
        PlayerController controller;
        StatusLog log(controller);
        controller.changeSource(QUrl::fromLocalFile(path));
        waitUntilLoaded(controller);
        controller.setOutputs(&outputs.sink, &outputs.audio);
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached() && outputs.sink.videoFrame().isValid(), kMediaTimeout);
        QVERIFY(swapper.readAll().startsWith("opened 1"));
        QCOMPARE(controller.verificationStatus(), VerificationStatusClass::Verified);
        QCOMPARE(outputs.sink.videoFrame().size(), QSize(320, 240));
        QCOMPARE(controller.mediaFileName(), "export.mp4");
    }

    void shownFileChanges_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<VerificationStatuses>("after");
        QTest::addColumn<SourceStatusClass::SourceStatus>("source");

        using V = VerificationStatusClass;
        QTest::newRow("a signed byte written into it: tampered")
            << Change::SignedByteWritten << VerificationStatuses { V::InProgress, V::Tampered }
            << SourceStatusClass::Valid;
        // The media back end gets only boxes the parser accepted: it lets the file go.
        QTest::newRow("cut short by a byte: its boxes are refused when read anew, unsupported and no verdict")
            << Change::CutShort << VerificationStatuses { V::InProgress, V::NotSigned }
            << SourceStatusClass::Unsupported;
        QTest::newRow("another file renamed over its path: no change of the shown file")
            << Change::AnotherFileRenamedOver << VerificationStatuses {} << SourceStatusClass::Valid;
    }

    // The shown file itself written to after its verdict: the badge goes back to "Verifying..."
    // at once, on the player page, and the same open file is read anew once it has stopped
    // changing; the log says why.
    void shownFileChanges()
    {
        QFETCH(Change, change);
        QFETCH(VerificationStatuses, after);
        QFETCH(SourceStatusClass::SourceStatus, source);

        using V = VerificationStatusClass;
        const QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(QFile::copy(fixturePath("signed_h264"), path));
        PlayerController controller;
        StatusLog log(controller);
        controller.changeSource(QUrl::fromLocalFile(path));
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached() && log.sources.size() == 2, kMediaTimeout);
        QCOMPARE(log.verifications, VerificationStatuses({ V::Parsing, V::InProgress, V::Verified }));
        log.verifications.clear();

        if (!after.isEmpty())
        {
            QTest::ignoreMessage(QtInfoMsg,
                                 qPrintable(QStringLiteral("The open file \"%1\" was written to, cut short or opened "
                                                           "for writing: it is verified again once it stops changing")
                                                .arg(path)));
            QTest::ignoreMessage(
                QtInfoMsg,
                qPrintable(QStringLiteral("Verifying the open file \"%1\" again: it has stopped changing").arg(path)));
        }
        if (change == Change::SignedByteWritten)
            QVERIFY(writeInPlace(path, "tampered_signed_byte"));
        if (change == Change::CutShort)
            QVERIFY(QFile::resize(path, QFileInfo(path).size() - 1));
        if (change == Change::AnotherFileRenamedOver)
            QVERIFY(QFile::copy(fixturePath("tampered_signed_byte"), dir.filePath("other.mp4"))
                    && ::rename(qPrintable(dir.filePath("other.mp4")), qPrintable(path)) == 0);
        if (!after.isEmpty())
            QTRY_COMPARE(log.verifications, VerificationStatuses { V::InProgress });
        // Verified again only once the file has been quiet for a second.
        QTest::qWait(500);
        QCOMPARE(log.verifications.size(), qsizetype(after.isEmpty() ? 0 : 1));
        QTRY_COMPARE_WITH_TIMEOUT(log.verifications, after, kMediaTimeout);
        QTest::qWait(1500);
        QCOMPARE(log.verifications, after);
        QCOMPARE(controller.sourceStatus(), source);
    }

    void writersHoldingTheShownFile_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<VerificationStatusClass::VerificationStatus>("verdict");

        QTest::newRow("held open for writing when the verdict comes, closed unwritten: verified once closed")
            << Writer::HeldOpenBefore << VerificationStatusClass::Verified;
        QTest::newRow("mapped and written before the opening, a signed byte written to the same page after the "
                      "verdict would have come: tampered once unmapped")
            << Writer::MappedBefore << VerificationStatusClass::Tampered;
        QTest::newRow("mapped after the verdict, written twice to one page, the second time a signed byte: "
                      "tampered once unmapped")
            << Writer::MappedAfter << VerificationStatusClass::Tampered;
    }

    // A program that holds the shown file open for writing, or mapped so that it can write, may
    // change it at any moment without a sign: a write through a shared mapping raises no inotify
    // event, and only its first write to a page dates the file. No verdict is shown while it does,
    // and the file is verified as it is once it lets go. Opening the file for writing never waits
    // for the player.
    void writersHoldingTheShownFile()
    {
        QFETCH(Writer, writer);
        QFETCH(VerificationStatusClass::VerificationStatus, verdict);

        using V = VerificationStatusClass;
        const SignedByte byte = signedByte();
        QVERIFY(byte.offset > 0);
        const QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(QFile::copy(fixturePath("signed_h264"), path));
        std::optional<QFile> heldOpen;
        std::optional<SharedMapping> mapping;
        if (writer == Writer::HeldOpenBefore)
        {
            heldOpen.emplace(path);
            QVERIFY(heldOpen->open(QIODevice::ReadWrite));
        }
        if (writer == Writer::MappedBefore)
        {
            mapping.emplace(path);
            QVERIFY(mapping->isMapped());
            mapping->write(byte.offset, byte.genuine);
        }

        PlayerController controller;
        StatusLog log(controller);
        controller.changeSource(QUrl::fromLocalFile(path));
        QTRY_COMPARE_WITH_TIMEOUT(log.sources.size(), 2, kMediaTimeout);
        if (writer == Writer::MappedAfter)
        {
            QTRY_COMPARE_WITH_TIMEOUT(controller.verificationStatus(), V::Verified, kMediaTimeout);
            log.verifications.clear();
            mapping.emplace(path);
            QVERIFY(mapping->isMapped());
            QVERIFY(mapping->openingTook() < std::chrono::seconds(5));
            mapping->write(byte.offset, byte.genuine);
            QTRY_COMPARE(controller.verificationStatus(), V::InProgress);
        }
        // Long enough for the small file's verdict, had it been shown.
        QTest::qWait(2000);
        if (mapping)
            mapping->write(byte.offset, byte.tampered);
        QTest::qWait(1500);
        QCOMPARE(controller.verificationStatus(), V::InProgress);
        QVERIFY(!log.verifications.contains(V::Verified));
        // Nor does a screenshot or a report name the verdict that was held back.
        QCOMPARE(controller.verificationRecord(), QVariantMap());

        heldOpen.reset();
        mapping.reset();
        QTRY_COMPARE_WITH_TIMEOUT(controller.verificationStatus(), verdict, kMediaTimeout);
        QCOMPARE(controller.sourceStatus(), SourceStatusClass::Valid);
    }

    void secondCheckShowsTheNewBytes_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<qint64>("shownAtUtc");
        QTest::addColumn<QString>("second");
        QTest::addColumn<qint64>("resumedAt");

        QTest::newRow("a tampered export three hours off rewritten with the genuine bytes: its time kept")
            << "tampered_three_hours_later" << kRecordingStart + 3 * 3600000 + 1000 << "signed_h264" << qint64(1000);
        QTest::newRow("another signed export written over a verified one: its time kept")
            << "signed_h264" << kRecordingStart + 1000 << "signed_h264_720p" << qint64(1000);
        QTest::newRow("a shorter export written over a longer one: back to its start")
            << "signed_three_fragments" << kRecordingStart + 7000 << "signed_h264" << qint64(0);
    }

    // A shown export rewritten in place with another export's bytes is verified again as a new
    // opening of the same open file: the verdict, the timeline and its dates, the device
    // information, the colours and the picture are all the new bytes', as a fresh opening of them
    // shows, and nothing of the earlier bytes stays beside the new verdict. The player page stays,
    // at the same time of the media while the new file still has it.
    void secondCheckShowsTheNewBytes()
    {
        QFETCH(QString, first);
        QFETCH(qint64, shownAtUtc);
        QFETCH(QString, second);
        QFETCH(qint64, resumedAt);

        using V = VerificationStatusClass;
        ShownFile reference(second);
        QTRY_VERIFY_WITH_TIMEOUT(reference.ready() && reference.controller.verificationStatus() == V::Verified
                                     && reference.controller.getDeviceInfo().contains("durationMs"),
                                 kMediaTimeout);

        const QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(QFile::copy(fixturePath(first), path));
        Outputs outputs;
        PlayerController controller;
        controller.changeSource(QUrl::fromLocalFile(path));
        waitUntilLoaded(controller);
        controller.setOutputs(&outputs.sink, &outputs.audio);
        QTRY_VERIFY_WITH_TIMEOUT(controller.deviceInfoReady() && outputs.sink.videoFrame().isValid()
                                     && controller.verificationStatus() != V::InProgress,
                                 kMediaTimeout);
        controller.timelineController()->seekTo(shownAtUtc);
        QTRY_COMPARE_WITH_TIMEOUT(controller.timelineController()->timestamp(), shownAtUtc, kMediaTimeout);

        StatusLog log(controller);
        QList<qint64> shownTimes;
        QObject::connect(&outputs.sink, &QVideoSink::videoFrameChanged, &log.context,
                         [&shownTimes](const QVideoFrame& frame) { shownTimes << frame.startTime(); });
        QVERIFY(writeInPlace(path, second, Rest::CutOff));
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached() && controller.deviceInfoReady()
                                     && controller.getDeviceInfo().contains("durationMs"),
                                 kMediaTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(outputs.sink.videoFrame().size(), reference.outputs.sink.videoFrame().size(),
                                  kMediaTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(mediaTime(controller), resumedAt, kMediaTimeout);
        QCOMPARE(log.verifications, VerificationStatuses({ V::InProgress, V::Verified }));
        QVERIFY(log.sources.isEmpty());
        QCOMPARE(controller.getDeviceInfo(), reference.controller.getDeviceInfo());
        QCOMPARE(controller.timelineController()->range(), reference.controller.timelineController()->range());
        QVERIFY(controller.fileColours() == reference.controller.fileColours());
        QCOMPARE(controller.mediaFileName(), "export.mp4");
        // The picture goes as the earlier bytes' player is let go, and the new bytes' comes at the
        // time kept, without their first frame on the way.
        const qsizetype letGo = shownTimes.indexOf(-1);
        QVERIFY(letGo >= 0);
        for (const qint64 time : shownTimes.mid(letGo + 1))
            QCOMPARE(time, resumedAt * 1000);
    }

    // The export written over while the run of its first opening still parses its millions of
    // boxes: that run's refusal of the bytes it found cut short is of bytes no longer there, and
    // the timeline, the description and the verdict of the new bytes arrive.
    void writtenOverWhileFirstRead()
    {
        using V = VerificationStatusClass;
        ShownFile reference("signed_h264_720p");
        QTRY_VERIFY_WITH_TIMEOUT(reference.ready() && reference.controller.verificationStatus() == V::Verified,
                                 kMediaTimeout);

        const QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(QFile::copy(fixturePath("signed_reference_time_per_ms"), path));
        PlayerController controller;
        controller.changeSource(QUrl::fromLocalFile(path));
        QTRY_COMPARE(controller.verificationStatus(), V::Parsing);
        // The parse of the whole file takes seconds: it is under way.
        QTest::qWait(300);
        QVERIFY(writeInPlace(path, "signed_h264_720p", Rest::CutOff));
        QTRY_VERIFY_WITH_TIMEOUT(controller.verificationStatus() == V::Verified && controller.deviceInfoReady()
                                     && controller.sourceStatus() == SourceStatusClass::Valid
                                     && controller.timelineController()->range()
                                         == reference.controller.timelineController()->range(),
                                 3 * kMediaTimeout);
        QCOMPARE(controller.getDeviceInfo().value("resolution"),
                 reference.controller.getDeviceInfo().value("resolution"));
    }

    void refusedFilesNeverReachTheMediaPlayer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("atStartup");

        QFile clip(fixturePath("h264"));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        const BoxBytes::Bytes nested = BoxBytes::Nested("udta", {}, 40);
        QFile deep(m_scratch.filePath("deep.mp4"));
        QVERIFY(deep.open(QIODevice::WriteOnly));
        deep.write(clip.readAll());
        deep.write(reinterpret_cast<const char*>(nested.data()), qint64(nested.size()));
        deep.close();

        QTest::newRow("a signed export reaches it") << fixturePath("signed_h264") << true << false;
        QTest::newRow("a clip that ends in boxes nested too deeply, which the back end would play")
            << deep.fileName() << false << false;
        QTest::newRow("a clip with 100,000 boxes nested in its user data, which would crash the back end")
            << fixturePath("hostile_udta_clip") << false << false;
        QTest::newRow("a signed export given at start-up reaches it") << fixturePath("signed_h264") << true << true;
        QTest::newRow("that crashing clip given at start-up") << fixturePath("hostile_udta_clip") << false << true;
    }

    // A file whose boxes the parser refuses is unsupported and never given to the media player.
    void refusedFilesNeverReachTheMediaPlayer()
    {
        QFETCH(QString, file);
        QFETCH(bool, reached);
        QFETCH(bool, atStartup);

        std::optional<Vestiq::StartupVerification> startup;
        if (atStartup)
            startup.emplace(QUrl::fromLocalFile(file));
        PlayerController controller;
        StatusLog log(controller);
        // The media player announces every new source to the timeline, which starts over: the
        // range of a timeline shown before goes back to a whole day.
        const TavroParser::TimelineData shown {
            { { quint64(kRecordingStart), 0, 1000, quint64(kRecordingStart) + 1000 } }, {}
        };
        controller.timelineController()->setTimelineData(shown);
        QSignalSpy ranges(controller.timelineController(), &Vestiq::TimelineController::rangeChanged);
        controller.changeSource(QUrl::fromLocalFile(file));
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached(), kMediaTimeout);
        QCOMPARE(!ranges.isEmpty(), reached);
        if (reached)
            return;
        QCOMPARE(log.sources, SourceStatuses({ SourceStatusClass::Checking, SourceStatusClass::Unsupported }));
        QCOMPARE(log.verifications,
                 VerificationStatuses({ VerificationStatusClass::Parsing, VerificationStatusClass::NotSigned }));
    }

    void sourcesThatAreNoLocalFile_data()
    {
        QTest::addColumn<QUrl>("source");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("logged");

        const QString noPath = "Failed to parse, path is empty";
        QTest::newRow("a dropped web address") << QUrl("https://example.com/exports/gate.mp4") << "gate.mp4" << noPath;
        QTest::newRow("a resource") << QUrl("qrc:/exports/elsewhere.mp4") << "elsewhere.mp4" << noPath;
        QTest::newRow("an empty URL") << QUrl() << "" << noPath;
    }

    // Only a local file can be verified: anything else is not played either, and neither the
    // earlier file's verdict nor its run outlives it. The log says why.
    void sourcesThatAreNoLocalFile()
    {
        QFETCH(QUrl, source);
        QFETCH(QString, fileName);
        QFETCH(QString, logged);

        PlayerController controller;
        StatusLog log(controller);
        QTest::ignoreMessage(QtWarningMsg, logged.toUtf8().constData());
        openAfterFilesUnderWay(controller, source);
        QCOMPARE(controller.verificationStatus(), VerificationStatusClass::NotSigned);
        QCOMPARE(controller.sourceStatus(), SourceStatusClass::Unsupported);
        QCOMPARE(controller.mediaFileName(), fileName);
        QTest::qWait(300);
        QCOMPARE(log.verifications.last(), VerificationStatusClass::NotSigned);
        QCOMPARE(log.sources.last(), SourceStatusClass::Unsupported);
        QVERIFY(!controller.playing());
        QVERIFY(controller.getDeviceInfo().isEmpty());
    }

    void localPathsThatCannotBeReadSayWhy_data()
    {
        QTest::addColumn<QUrl>("source");
        QTest::addColumn<QString>("fileName");
        // What the unsupported-file screen says of it, in English.
        QTest::addColumn<QString>("failure");

        const QString gone = m_scratch.filePath("gone.mp4");
        QTest::newRow("a local file that is not there") << QUrl::fromLocalFile(gone) << "gone.mp4"
                                                        << "The file cannot be opened: No such file or directory";
        const QByteArray goneBytes = QFile::encodeName(m_scratch.path()) + "/gone\xff.mp4";
        QTest::newRow("nor one whose name is not UTF-8")
            << TavroParser::localFileUrl(goneBytes) << QString::fromUtf8("gone\uFFFD.mp4")
            << "The file cannot be opened: No such file or directory";
        // No system reason: it can be opened, as no file that can be played.
        QTest::newRow("a folder") << QUrl::fromLocalFile(m_scratch.path()) << QFileInfo(m_scratch.path()).fileName()
                                  << QString();
        const QString pipe = m_scratch.filePath("pipe.mp4");
        QVERIFY(QFile::exists(pipe) || ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QTest::newRow("a named pipe, whose reader would wait for a writer for ever")
            << QUrl::fromLocalFile(pipe) << "pipe.mp4" << QString();
    }

    // A local path that names nothing, or no file that can be read, is read and refused as
    // --verify reads and refuses it: unsupported, unread, and where it cannot be opened the
    // system's reason for the unsupported-file screen, in the interface's language. Neither the
    // earlier file's verdict nor its run outlives it.
    void localPathsThatCannotBeReadSayWhy()
    {
        QFETCH(QUrl, source);
        QFETCH(QString, fileName);
        QFETCH(QString, failure);

        Vestiq::Translator english(":/translations/values-en.txt");
        QCoreApplication::installTranslator(&english);
        const auto uninstall = qScopeGuard([&english] { QCoreApplication::removeTranslator(&english); });
        PlayerController controller;
        StatusLog log(controller);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to parse file .* reason: "));
        openAfterFilesUnderWay(controller, source);
        QCOMPARE(controller.mediaFileName(), fileName);
        QTRY_VERIFY_WITH_TIMEOUT(controller.verificationRecordComplete(), kMediaTimeout);
        QCOMPARE(controller.verificationStatus(), VerificationStatusClass::ReadFailed);
        QCOMPARE(controller.sourceStatus(), SourceStatusClass::Unsupported);
        QCOMPARE(controller.screen(), Vestiq::ScreenClass::FileNotSupported);
        QCOMPARE(controller.openFailure(), failure);
        QTest::qWait(300);
        QCOMPARE(log.verifications.last(), VerificationStatusClass::ReadFailed);
        QCOMPARE(log.sources.last(), SourceStatusClass::Unsupported);
        QVERIFY(!controller.playing());
        QVERIFY(controller.getDeviceInfo().isEmpty());
        // The next file says nothing of this one.
        controller.changeSource(fixtureUrl("signed_h264"));
        QCOMPARE(controller.openFailure(), QString());
    }

    void aLocalFileIsNamedByItsBytes_data()
    {
        QTest::addColumn<QUrl>("source");
        QTest::addColumn<bool>("atStartup");

        const QByteArray path = QFile::encodeName(m_scratch.path()) + "/bad\xff.mp4";
        QTest::newRow("given on the command line, which start-up reads first")
            << TavroParser::localFileUrl(path) << true;
        QTest::newRow("dropped, as the text of its percent-encoded URL")
            << QUrl(QString::fromLatin1("file://" + path.toPercentEncoding("/"))) << false;
    }

    // A signed export whose name is not UTF-8 is opened by the bytes of its URL, played and verified,
    // and its record names it as --verify does.
    void aLocalFileIsNamedByItsBytes()
    {
        QFETCH(QUrl, source);
        QFETCH(bool, atStartup);

        const QByteArray path = TavroParser::localFileBytes(source);
        const CopyNamedByBytes file(fixturePath("signed_h264"), path);
        QVERIFY(file.made());
        std::optional<Vestiq::StartupVerification> startup;
        if (atStartup)
            startup.emplace(source);
        PlayerController controller;
        Outputs outputs;
        controller.changeSource(source);
        QCOMPARE(controller.mediaFileName(), QString::fromUtf8("bad\uFFFD.mp4"));
        waitUntilLoaded(controller);
        controller.setOutputs(&outputs.sink, &outputs.audio);
        QTRY_VERIFY_WITH_TIMEOUT(outputs.sink.videoFrame().isValid(), kMediaTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(controller.verificationRecordComplete(), kMediaTimeout);
        QCOMPARE(controller.verificationStatus(), VerificationStatusClass::Verified);
        const QVariantMap named = controller.verificationRecord().value("file").toMap();
        QCOMPARE(named.value("name").toString(), TavroParser::nameFromBytes(path));
        QCOMPARE(named.value("nameBytes").toString(), QString::fromLatin1(path.toHex()));
        controller.setOutputs(nullptr, nullptr);
    }

    void parserStatusesBecomeTheFacadesStatuses_data()
    {
        QTest::addColumn<QList<int>>("parserStatuses");
        QTest::addColumn<VerificationStatuses>("announced");

        using V = VerificationStatusClass;
        QTest::newRow("verified (parser 5) is Verified (5)")
            << QList<int> { 1, 3, 5 } << VerificationStatuses { V::Parsing, V::InProgress, V::Verified };
        QTest::newRow("tampered (parser 6) is Tampered (4)")
            << QList<int> { 1, 3, 6 } << VerificationStatuses { V::Parsing, V::InProgress, V::Tampered };
        QTest::newRow("not signed") << QList<int> { 1, 2 } << VerificationStatuses { V::Parsing, V::NotSigned };
        QTest::newRow("cancelled after parsing is Idle")
            << QList<int> { 1, 4 } << VerificationStatuses { V::Parsing, V::Idle };
        QTest::newRow("a repeated status is announced once")
            << QList<int> { 1, 1 } << VerificationStatuses { V::Parsing };
        QTest::newRow("below 1 is Idle, which it already is") << QList<int> { 0 } << VerificationStatuses {};
        QTest::newRow("a read that failed (parser 7) claims no verdict: ReadFailed (6)")
            << QList<int> { 1, 3, 7 } << VerificationStatuses { V::Parsing, V::InProgress, V::ReadFailed };
        QTest::newRow("above 7 is Idle") << QList<int> { 3, 8 } << VerificationStatuses { V::InProgress, V::Idle };
    }

    // A file whose bytes could not all be read for its verdict leaves the screen of a file the
    // player cannot use, not its pictures under "Verifying...".
    void readFailureEndsOnTheUnsupportedScreen()
    {
        PlayerController controller;
        controller.changeSource(fixtureUrl("signed_h264"));
        QTRY_VERIFY_WITH_TIMEOUT(controller.sourceStatus() == SourceStatusClass::Valid
                                     && controller.verificationStatus() == VerificationStatusClass::Verified,
                                 kMediaTimeout);
        StatusLog log(controller);
        QMetaObject::invokeMethod(controller.findChild<Vestiq::CheckSession*>(), "setVerificationStatus",
                                  Q_ARG(TavroParser::VerificationStatus, TavroParser::kReadFailed));
        QCOMPARE(log.sources, SourceStatuses { SourceStatusClass::Unsupported });
        QCOMPARE(controller.verificationStatus(), VerificationStatusClass::ReadFailed);
        QCoreApplication::processEvents();
        QCOMPARE(controller.sourceStatus(), SourceStatusClass::Unsupported);
    }

    void parserStatusesBecomeTheFacadesStatuses()
    {
        QFETCH(QList<int>, parserStatuses);
        QFETCH(VerificationStatuses, announced);

        PlayerController controller;
        StatusLog log(controller);
        for (const int status : parserStatuses)
            QMetaObject::invokeMethod(controller.findChild<Vestiq::CheckSession*>(), "setVerificationStatus",
                                      Q_ARG(TavroParser::VerificationStatus, TavroParser::VerificationStatus(status)));
        QCOMPARE(log.verifications, announced);
    }

    void deviceInformationArrivesWithTheRun()
    {
        PlayerController controller;
        QSignalSpy ready(&controller, &PlayerController::deviceInfoReadyChanged);
        QSignalSpy names(&controller, &PlayerController::mediaFileNameChanged);
        controller.changeSource(fixtureUrl("signed_device_text_words"));
        QTRY_VERIFY_WITH_TIMEOUT(controller.deviceInfoReady() && controller.getDeviceInfo().contains("durationMs")
                                     && controller.getDeviceInfo().contains("endingOn"),
                                 kMediaTimeout);
        const QVariantMap info = controller.getDeviceInfo();
        QCOMPARE(info.value("deviceID"), QStringLiteral("ZVNVR0042"));
        QCOMPARE(info.value("unitMAC"), QStringLiteral("00:1B:3C:5D:7E:9F"));
        QCOMPARE(info.value("cameraName"), QStringLiteral("Front entrance"));
        QCOMPARE(info.value("resolution").toSize(), QSize(320, 240));
        QCOMPARE(info.value("videoCodec"), QStringLiteral("H.264"));
        QCOMPARE(info.value("durationMs").toLongLong(), 2000);
        QCOMPARE(info.value("startingOn"), QStringLiteral("March 15, 11:00:00"));
        QCOMPARE(info.value("endingOn"), QStringLiteral("March 15, 11:00:02"));

        // The same file again starts from nothing, says so, and loads as it did the first time.
        ready.clear();
        names.clear();
        StatusLog log(controller);
        controller.changeSource(fixtureUrl("signed_device_text_words"));
        QVERIFY(controller.getDeviceInfo().isEmpty());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first(), false);
        QCOMPARE(names.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(controller.deviceInfoReady() && controller.getDeviceInfo().contains("durationMs")
                                     && controller.getDeviceInfo().contains("endingOn") && log.verdictReached(),
                                 kMediaTimeout);
        QCOMPARE(controller.getDeviceInfo(), info);
        QCOMPARE(log.sources, SourceStatuses({ SourceStatusClass::Checking, SourceStatusClass::Valid }));
        QCOMPARE(log.verifications,
                 VerificationStatuses({ VerificationStatusClass::Idle, VerificationStatusClass::Parsing,
                                        VerificationStatusClass::InProgress, VerificationStatusClass::Verified }));
    }

    void recordingDatesAreShownInTheRecordingsZone_data()
    {
        QTest::addColumn<quint64>("endMs");
        QTest::addColumn<int>("utcOffset");
        QTest::addColumn<QString>("startingOn");
        QTest::addColumn<QString>("endingOn");

        const quint64 start = kRecordingStart;
        QTest::newRow("a recording in UTC+01:00") << start + 2000 << 3600 << "March 15, 11:00:00"
                                                  << "March 15, 11:00:02";
        QTest::newRow("an end that wraps past the 64-bit range is the latest time there is")
            << quint64(0xFFFFFFFFFFFFFFFFull) << 0 << "March 15, 10:00:00"
            << "August 17, 07:12:54";
    }

    void recordingDatesAreShownInTheRecordingsZone()
    {
        QFETCH(quint64, endMs);
        QFETCH(int, utcOffset);
        QFETCH(QString, startingOn);
        QFETCH(QString, endingOn);

        PlayerController controller;
        controller.timelineController()->setTimelineData(
            { { { quint64(kRecordingStart), 0, 2000, endMs } }, { { 0, utcOffset } } });
        QCOMPARE(controller.getDeviceInfo().value("startingOn"), startingOn);
        QCOMPARE(controller.getDeviceInfo().value("endingOn"), endingOn);
    }

    void theDeviceIdIsTheFirstWordOfTheDeviceText_data()
    {
        QTest::addColumn<QString>("deviceText");
        QTest::addColumn<QString>("deviceId");

        QTest::newRow("the first word is the device ID") << "ABC123 Zelvar NVR-8"
                                                         << "ABC123";
        QTest::newRow("a text without blank is the device ID") << "ABC123"
                                                               << "ABC123";
        QTest::newRow("a leading blank gives an empty device ID") << " ABC123"
                                                                  << "";
    }

    void theDeviceIdIsTheFirstWordOfTheDeviceText()
    {
        QFETCH(QString, deviceText);
        QFETCH(QString, deviceId);

        PlayerController controller;
        QSignalSpy ready(&controller, &PlayerController::deviceInfoReadyChanged);
        TavroParser::OnvifMetaData device;
        device.deviceId = deviceText;
        device.cameras = { { 1, "Gate", {}, {}, {} } };
        const TavroParser::VideoData video { { 1920, 1080 }, "H.265", {} };
        QMetaObject::invokeMethod(&controller, "updateDeviceParsedMetaDataInfo",
                                  Q_ARG(TavroParser::OnvifMetaData, device), Q_ARG(TavroParser::VideoData, video));
        QCOMPARE(controller.getDeviceInfo().value("deviceID"), deviceId);

        // A second description replaces the first; one without cameras keeps the camera name.
        device.cameras.clear();
        device.unitMac = "00:00:5E:00:53:01";
        QMetaObject::invokeMethod(&controller, "updateDeviceParsedMetaDataInfo",
                                  Q_ARG(TavroParser::OnvifMetaData, device),
                                  Q_ARG(TavroParser::VideoData, TavroParser::VideoData {}));
        const QVariantMap info = controller.getDeviceInfo();
        QCOMPARE(info.value("unitMAC"), QStringLiteral("00:00:5E:00:53:01"));
        QCOMPARE(info.value("cameraName"), QStringLiteral("Gate"));
        QCOMPARE(info.value("resolution").toSize(), QSize(-1, -1));
        QCOMPARE(info.value("videoCodec"), QString());
        QCOMPARE(ready.count(), 2);
        QVERIFY(ready.at(1).first().toBool());
    }

    void endOfMediaShowsTheFirstFrame_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("muted");
        QTest::newRow("at 1x, muted by the user: it stays muted") << 1.0 << true;
        QTest::newRow("at 4x, with sound: the sound is on again") << 4.0 << false;
        QTest::newRow("at 8x") << 8.0 << false;
    }

    // At the end of the media the player stands paused at 0 on the first frame, and the time, the
    // playhead and a screenshot's name are the first frame's, at every speed; also when the GUI
    // thread is held right after the change of speed and after the rewind, as on a loaded machine:
    // the player played on silently from there, up to the last frame, behind a time of 0.
    void endOfMediaShowsTheFirstFrame()
    {
        QFETCH(double, speed);
        QFETCH(bool, muted);

        ShownFile shown("signed_counter");
        PlayerController& controller = shown.controller;
        const Outputs& outputs = shown.outputs;
        if (muted)
            controller.toggleMute();
        slow_seeks_hold(1000);
        const auto noMoreHolds = qScopeGuard([] { slow_seeks_hold(0); });
        controller.setPlaybackSpeed(speed);
        // A second of playing before the end, the whole export at 8x.
        const qint64 from = std::max<qint64>(0, kCounterDuration - qRound64(1000 * speed));
        controller.timelineController()->seekTo(kRecordingStart + from);
        QTRY_COMPARE_WITH_TIMEOUT(shownFrameNumber(outputs.sink), from / kCounterFrameMs, kMediaTimeout);

        controller.togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(controller.playing(), kMediaTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!controller.playing() && mediaTime(controller) == 0, kMediaTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(shownFrameNumber(outputs.sink), 0, kMediaTimeout);
        // The picture stands there: nothing plays on behind the time shown.
        QTest::qWait(1500);
        QCOMPARE(shownFrameNumber(outputs.sink), 0);
        QCOMPARE(mediaTime(controller), 0);
        QVERIFY(!controller.playing());
        const QString firstFrameTime = controller.timelineController()
                                           ->timeStringByUtcTime(kRecordingStart)
                                           .replace(QRegularExpression("[/:]"), "_");
        const QString screenshotName = controller.prepareScreenshot().fileName();
        controller.discardScreenshot();
        QVERIFY2(screenshotName.endsWith(firstFrameTime + ".png"), qPrintable(screenshotName));
        QCOMPARE(outputs.audio.isMuted(), muted);
        QCOMPARE(controller.muted(), muted);
    }

    void screenshotsWhilePlayingTellTheirFramesTime_data()
    {
        QTest::addColumn<double>("speed");
        QTest::newRow("at 1x") << 1.0;
        QTest::newRow("at 4x") << 4.0;
    }

    // While the video plays, the frame on screen is not the one at the playhead: each screenshot's
    // "Frame time" and "Position (ms)" are those of the frame it holds, which carries its number.
    void screenshotsWhilePlayingTellTheirFramesTime()
    {
        QFETCH(double, speed);

        ShownFile shown("signed_counter");
        PlayerController& controller = shown.controller;
        QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
        controller.setPlaybackSpeed(speed);
        controller.togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(controller.playing(), kMediaTimeout);
        // Six saves over 4.2 s of the 6 s of media, at times that fall between frames.
        QTemporaryDir folder;
        QStringList shots;
        for (int save = 0; save < 6; ++save)
        {
            QTest::qWait(qRound(700 / speed));
            controller.prepareScreenshot();
            shots << folder.filePath(QStringLiteral("shot-%1.png").arg(save));
            controller.saveScreenshot(QUrl::fromLocalFile(shots.last()));
        }
        for (const QString& shot : shots)
        {
            QTRY_VERIFY(QFile::exists(shot));
            const QImage saved(shot);
            const qint64 mediaMs = frameNumber(saved) * kCounterFrameMs;
            QVERIFY2(mediaMs > 0, qPrintable(shot));
            QCOMPARE(saved.text("Position (ms)"), QString::number(mediaMs));
            QCOMPARE(saved.text("Frame time"),
                     QDateTime::fromMSecsSinceEpoch(kRecordingStart + mediaMs, QTimeZone::utc())
                         .toUTC()
                         .toString(Qt::ISODateWithMs));
        }
    }

    void newFileShowsItsFirstFrame_data()
    {
        QTest::addColumn<bool>("muted");
        QTest::newRow("muted by the user, it stays muted") << true;
        QTest::newRow("with sound, the sound is on again") << false;
    }

    // The page of a newly opened file brings fresh outputs: they show its first frame, paused at
    // 0, with the mute choice the user made on the file before.
    void newFileShowsItsFirstFrame()
    {
        QFETCH(bool, muted);

        Outputs before;
        PlayerController controller;
        openWithMuteChoice(controller, before, muted);
        controller.setOutputs(nullptr, nullptr);

        controller.changeSource(fixtureUrl("signed_h265_audio"));
        waitUntilLoaded(controller);
        Outputs after;
        controller.setOutputs(&after.sink, &after.audio);
        QTRY_VERIFY_WITH_TIMEOUT(after.sink.videoFrame().isValid(), kMediaTimeout);
        QCOMPARE(mediaTime(controller), 0);
        QVERIFY(!controller.playing());
        QCOMPARE(after.audio.isMuted(), muted);
        QCOMPARE(controller.muted(), muted);
    }

    // The page comes once the file has loaded: the frame that the back end prerolled on is on the
    // outputs as they are lent, paused at 0. The next file shows nothing of the one before.
    void theFirstFrameIsThereAsThePageComes()
    {
        PlayerController controller;
        controller.changeSource(fixtureUrl("signed_h264"));
        waitUntilLoaded(controller);
        Outputs outputs;
        controller.setOutputs(&outputs.sink, &outputs.audio);
        QVERIFY(outputs.sink.videoFrame().isValid());
        QCOMPARE(outputs.sink.videoFrame().startTime(), 0);
        QVERIFY(!controller.playing());

        controller.changeSource(fixtureUrl("signed_h264_720p"));
        QVERIFY(!outputs.sink.videoFrame().isValid());
        QTRY_COMPARE_WITH_TIMEOUT(outputs.sink.videoFrame().size(), QSize(1280, 720), kMediaTimeout);
        QCOMPARE(outputs.sink.videoFrame().startTime(), 0);
    }

    void framesDroppedByABusyGuiThreadComeAgain_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("the first frame of a new page") << 0;
        QTest::newRow("the frame of a step while paused") << 1;
    }

    // The back end hands each frame to the GUI thread and drops it when that thread does not take
    // it within 300 ms, as while a page is made on a slow or loaded machine. A paused player sends
    // no other: the picture it was asked for is asked for again.
    void framesDroppedByABusyGuiThreadComeAgain()
    {
        QFETCH(int, step);

        ShownFile shown("signed_three_fragments");
        if (step)
        {
            QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
            shown.controller.advancePosition(step);
        }
        // Busy but for a moment every 400 ms: the back end's first hand-over may get through, the
        // frame it hands over next does not.
        for (int busy = 0; busy < 3; ++busy)
        {
            QCoreApplication::processEvents();
            QThread::msleep(400);
        }
        QTRY_VERIFY_WITH_TIMEOUT(shown.outputs.sink.videoFrame().isValid()
                                     && shown.outputs.sink.videoFrame().startTime() == step * 1'000'000,
                                 kMediaTimeout);
        QCOMPARE(mediaTime(shown.controller), step * 1000);
        QVERIFY(!shown.controller.playing());
    }

    void outputsGoBackOnlyFromTheViewThatHoldsThem_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("heldAtTheEnd");

        QTest::newRow("the view that lent them gives them back")
            << QStringList { "lend older", "release older" } << "none";
        QTest::newRow("an older view that goes after a newer one took the facade leaves the newer one's")
            << QStringList { "lend older", "lend newer", "release older" } << "newer";
        QTest::newRow("the newer view then gives its own back")
            << QStringList { "lend older", "lend newer", "release older", "release newer" } << "none";
        QTest::newRow("no outputs named: all are let go") << QStringList { "lend newer", "clear" } << "none";
    }

    // The root makes the next page before it deletes the one it replaces, so the old view gives
    // its outputs back after the new view has lent its own. Which audio output the facade holds
    // shows in which one its mute button reaches.
    void outputsGoBackOnlyFromTheViewThatHoldsThem()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, heldAtTheEnd);

        std::map<QString, Outputs> views;
        PlayerController controller;
        for (const QString& step : steps)
        {
            const QString view = step.section(' ', 1);
            if (step.startsWith("lend"))
                controller.setOutputs(&views[view].sink, &views[view].audio);
            else if (step.startsWith("release"))
                controller.releaseOutputs(&views[view].sink, &views[view].audio);
            else
                controller.setOutputs(nullptr, nullptr);
        }
        controller.toggleMute();
        for (const auto& [view, outputs] : views)
            QCOMPARE(outputs.audio.isMuted(), view == heldAtTheEnd);
        QCOMPARE(controller.muted(), heldAtTheEnd != "none");
    }

    void playbackCommandsDriveTheMediaPlayer()
    {
        Outputs outputs;
        PlayerController controller;
        controller.setOutputs(&outputs.sink, &outputs.audio);
        controller.changeSource(fixtureUrl("signed_h264"));
        waitUntilLoaded(controller);

        controller.timelineController()->seekTo(kRecordingStart + 1500);
        QTRY_VERIFY_WITH_TIMEOUT(mediaTime(controller) >= 1500, kMediaTimeout);
        controller.advancePosition(-5);
        QTRY_COMPARE_WITH_TIMEOUT(mediaTime(controller), 0, kMediaTimeout);
        controller.advancePosition(1);
        QTRY_COMPARE_WITH_TIMEOUT(mediaTime(controller), 1000, kMediaTimeout);

        // Only the speeds the player offers; the last one given wins.
        QSignalSpy speeds(&controller, &PlayerController::playbackSpeedChanged);
        for (const double refused : { 0.0, -1.0, 3.0, 64.0, qQNaN(), qInf() })
            controller.setPlaybackSpeed(refused);
        controller.setPlaybackSpeed(1.5);
        QTRY_COMPARE(controller.playbackSpeed(), 1.5);
        QCOMPARE(speeds.count(), 1);

        QSignalSpy mutes(&controller, &PlayerController::mutedChanged);
        controller.toggleMute();
        QVERIFY(controller.muted());
        QVERIFY(outputs.audio.isMuted());
        controller.toggleMute();
        QVERIFY(!controller.muted());
        QCOMPARE(mutes.count(), 2);

        // Detached outputs: no frame to keep, and the position stays.
        controller.setOutputs(nullptr, nullptr);
        QCOMPARE(controller.prepareScreenshot().scheme(), QString());
        controller.toggleMute();
        QCOMPARE(mutes.count(), 2);
        QTest::qWait(100);
        QCOMPARE(mediaTime(controller), 1000);
    }

    // A seek holds the GUI thread until the back end has finished the one before, so steps that
    // a held arrow key gives faster than that make one seek, to where they add up to, instead of
    // a queue of seeks that goes on after the key is let go.
    void stepsGivenAtOnceSeekOnce()
    {
        ShownFile shown("signed_three_fragments");
        QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
        QSignalSpy timestamps(shown.controller.timelineController(), &Vestiq::TimelineController::timestampChanged);

        for (int step = 0; step < 3; ++step)
            shown.controller.advancePosition(1);
        QTRY_COMPARE_WITH_TIMEOUT(mediaTime(shown.controller), 3000, kMediaTimeout);
        for (const QList<QVariant>& timestamp : timestamps)
            QCOMPARE(timestamp.at(0).toLongLong(), kRecordingStart + 3000);
    }

    void fileOpenRequestsOpenLocalFiles()
    {
        // A filter installed before the facade's sees the events after it.
        QList<QUrl> seenAfter;
        struct Recorder : QObject
        {
            QList<QUrl>* seen;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::FileOpen)
                    *seen << static_cast<QFileOpenEvent*>(event)->url();
                return false;
            }
        } recorder;
        recorder.seen = &seenAfter;
        qApp->installEventFilter(&recorder);

        PlayerController controller;
        QFileOpenEvent remote(QUrl("https://example.com/export.mp4"));
        QCoreApplication::sendEvent(qApp, &remote);
        QCOMPARE(controller.mediaFileName(), QString());

        QFileOpenEvent local(fixtureUrl("signed_h264"));
        QCoreApplication::sendEvent(qApp, &local);
        QCOMPARE(controller.mediaFileName(), QStringLiteral("signed_h264.mp4"));
        QCOMPARE(seenAfter, QList<QUrl>({ QUrl("https://example.com/export.mp4"), fixtureUrl("signed_h264") }));
        QTRY_COMPARE_WITH_TIMEOUT(controller.verificationStatus(), VerificationStatusClass::Verified, kMediaTimeout);
        qApp->removeEventFilter(&recorder);
    }

    void aScreenshotIsProposedAfterCameraAndTime()
    {
        ShownFile shown("signed_camera_slash");
        QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
        PlayerController& controller = shown.controller;

        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        const QUrl proposed = controller.prepareScreenshot();
        QVERIFY(proposed.isLocalFile());
        QCOMPARE(QFileInfo(proposed.toLocalFile()).dir(), QDir(pictures));
        QCOMPARE(proposed.fileName(), QStringLiteral("Gate_Front_15 Mar 2024 11_00_00.png"));

        // Without a frame: the folder, which survives being cut at its last slash, and nothing
        // kept to save.
        controller.setOutputs(nullptr, nullptr);
        const QString folder = controller.prepareScreenshot().toString();
        QCOMPARE(folder, pictures + "/");
        QCOMPARE(folder.left(folder.lastIndexOf('/')), pictures);
        QTemporaryDir target;
        controller.saveScreenshot(QUrl::fromLocalFile(target.filePath("nothing.png")));
        controller.setOutputs(&shown.outputs.sink, &shown.outputs.audio);
        QTRY_VERIFY_WITH_TIMEOUT(shown.outputs.sink.videoFrame().isValid(), kMediaTimeout);
        controller.prepareScreenshot();
        controller.saveScreenshot(QUrl::fromLocalFile(target.filePath("frame.png")));
        QTRY_VERIFY(QFile::exists(target.filePath("frame.png")));
        QVERIFY(!QFile::exists(target.filePath("nothing.png")));
    }

    // The save dialog opens in a folder that exists: given a missing one, Qt's dialog lists the
    // process's current folder, of every file type, and saves there.
    void screenshotFoldersExist_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("withFrame");
        QTest::addColumn<QString>("expectedFolder");

        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QTest::newRow("a missing Pictures folder is made") << "no Pictures" << true << pictures;
        QTest::newRow("without a frame too") << "no Pictures" << false << pictures;
        QTest::newRow("a remembered folder that is gone gives way to Pictures") << "gone" << true << pictures;
        QTest::newRow("a Pictures folder that cannot be made gives way to home")
            << "Pictures is a file" << true << QDir::homePath();
    }

    void screenshotFoldersExist()
    {
        QFETCH(QString, situation);
        QFETCH(bool, withFrame);
        QFETCH(QString, expectedFolder);

        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QDir(pictures).removeRecursively();
        QFile::remove(pictures);
        const auto restore = qScopeGuard([&pictures] {
            QFile::remove(pictures);
            QDir().mkpath(pictures);
        });
        if (situation == "gone")
        {
            QTemporaryDir remembered;
            Vestiq::SettingsController().saveScreenshotPath(QUrl::fromLocalFile(remembered.path() + "/"));
        }
        if (situation == "Pictures is a file")
        {
            QFile file(pictures);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ShownFile shown("signed_h264");
        QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
        if (!withFrame)
            shown.controller.setOutputs(nullptr, nullptr);
        if (situation == "Pictures is a file")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to make the Pictures folder"));

        const QString proposal = shown.controller.prepareScreenshot().toString(QUrl::PreferLocalFile);
        const QString folder = proposal.left(proposal.lastIndexOf('/'));
        QCOMPARE(QDir(folder), QDir(expectedFolder));
        QVERIFY(QFileInfo(folder).isDir());
    }

    // The open dialog too: a missing Videos folder, or a remembered one that is gone, gives way
    // to home.
    void videoFolderExists()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)).removeRecursively();
        PlayerController controller;
        QCOMPARE(QDir(controller.videoPath().toLocalFile()), QDir::home());
        controller.saveVideoPath(QUrl::fromLocalFile("/srv/exports/gate.mp4"));
        QCOMPARE(QDir(PlayerController().videoPath().toLocalFile()), QDir::home());
    }

    void cameraNamesInFileNames_data()
    {
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("nameStart");
        QTest::addColumn<int>("nameBytes");

        const QString tail = "_15 Mar 2024 11_00_00.png";
        QTest::newRow("folders and colons become underscores")
            << "Gate/Front: east"
            << "Gate_Front_ east_" << int(QString("Gate_Front_ east").size() + tail.size());
        QTest::newRow("control characters become underscores") << QString("Gate\nFront\tA") + QChar(0x7f)
                + QChar(0x85) << "Gate_Front_A__" << int(QString("Gate_Front_A__").size() + tail.size());
        QTest::newRow("a long name is cut to the file system's limit") << QString(300, 'x') << QString(230, 'x') << 255;
        QTest::newRow("a long name of wide characters is cut between characters")
            << QString(100, QChar(0x00e9)) + QString::fromUtf8("\xf0\x9f\x93\xb7").repeated(40)
            << QString(100, QChar(0x00e9)) << 253;
    }

    void cameraNamesInFileNames()
    {
        QFETCH(QString, camera);
        QFETCH(QString, nameStart);
        QFETCH(int, nameBytes);

        ShownFile shown("signed_h264");
        QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
        TavroParser::OnvifMetaData device;
        device.cameras = { { 1, camera, {}, {}, {} } };
        QMetaObject::invokeMethod(&shown.controller, "updateDeviceParsedMetaDataInfo",
                                  Q_ARG(TavroParser::OnvifMetaData, device), Q_ARG(TavroParser::VideoData, {}));

        const QString name = shown.controller.prepareScreenshot().fileName();
        QVERIFY2(name.startsWith(nameStart), qPrintable(name));
        QVERIFY2(name.endsWith("_15 Mar 2024 11_00_00.png"), qPrintable(name));
        QCOMPARE(name.toUtf8().size(), nameBytes);
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
    }

    void screenshotsTakeTheFormatOfTheirName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format");

        QTest::newRow("a .png name holds PNG data") << "shot.png" << QByteArray("png");
        QTest::newRow("a .jpg name holds JPEG data") << "shot.jpg" << QByteArray("jpeg");
        QTest::newRow("a .JPEG name holds JPEG data") << "shot.JPEG" << QByteArray("jpeg");
        QTest::newRow("a name without suffix holds PNG data") << "shot" << QByteArray("png");
        QTest::newRow("an unknown suffix holds PNG data") << "shot.frame" << QByteArray("png");
    }

    // The chosen file gets the frame in the format its name says, at the video's size, and its
    // folder is remembered in the settings database.
    void screenshotsTakeTheFormatOfTheirName()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);

        QTemporaryDir folder;
        ShownFile shown("signed_h264");
        QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
        shown.controller.prepareScreenshot();
        const QString chosen = folder.filePath(fileName);
        shown.controller.saveScreenshot(QUrl::fromLocalFile(chosen));
        QTRY_COMPARE(storedScreenshotFolder(), folder.path());

        QImageReader reader(chosen);
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.size(), QSize(320, 240));
        QVERIFY(!reader.read().isNull());
    }

    // One write after the other, the later one last; a failed write is logged and remembers no
    // folder.
    void screenshotWritesFollowEachOther()
    {
        QTemporaryDir folder;
        const QString shot = folder.filePath("shot.png");
        ShownFile shown("signed_h264");
        QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
        PlayerController& controller = shown.controller;

        const QImage first = shown.outputs.sink.videoFrame().toImage();
        controller.prepareScreenshot();
        controller.saveScreenshot(QUrl::fromLocalFile(shot));
        controller.advancePosition(1);
        QTRY_VERIFY_WITH_TIMEOUT(shown.outputs.sink.videoFrame().toImage() != first, kMediaTimeout);
        // The screenshot is the frame in its true colours.
        const QImage second = Vestiq::frameImage(shown.outputs.sink.videoFrame(), controller.fileColours());
        controller.prepareScreenshot();
        controller.saveScreenshot(QUrl::fromLocalFile(shot));
        // Once the folder is stored the second time, both writes are done.
        QTRY_COMPARE(storedScreenshotFolder(), folder.path());
        QTRY_COMPARE(QImage(shot).convertToFormat(QImage::Format_RGB32), second.convertToFormat(QImage::Format_RGB32));

        WarningLog warnings;
        WarningLog::warnings().clear();
        const QString missing = folder.filePath("gone/shot.png");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write the screenshot \".*gone/shot.png\""));
        controller.prepareScreenshot();
        controller.saveScreenshot(QUrl::fromLocalFile(missing));
        QTRY_COMPARE(WarningLog::warnings().size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(storedScreenshotFolder(), folder.path());
    }

    void screenshotFailuresSayWhy_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<int>("cause");

        QTest::newRow("a folder that is gone") << "gone/shot.png" << qint64(RLIM_INFINITY) << ENOENT;
        // The limit cuts a write short as a full disk does: part of the bytes land, with no
        // reason given, and only the next write fails with the system's error.
        QTest::newRow("a write cut short") << "shot.png" << qint64(1024) << EFBIG;
    }

    // The user is told the system's own reason, and the folder chosen keeps no partial file.
    void screenshotFailuresSayWhy()
    {
        QFETCH(QString, fileName);
        QFETCH(qint64, sizeLimit);
        QFETCH(int, cause);

        QTemporaryDir folder;
        ShownFile shown("signed_h264");
        QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
        QSignalSpy failures(&shown.controller, &PlayerController::screenshotSaveFailed);
        const QUrl chosen = QUrl::fromLocalFile(folder.filePath(fileName));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write the screenshot "));

        rlimit unlimited {};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &unlimited) == 0);
        rlimit limited = unlimited;
        limited.rlim_cur = static_cast<rlim_t>(sizeLimit);
        const auto oldAction = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
        shown.controller.prepareScreenshot();
        shown.controller.saveScreenshot(chosen);
        const bool failed = QTest::qWaitFor([&] { return failures.count() == 1; }, 5000);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        std::signal(SIGXFSZ, oldAction);

        QVERIFY(failed);
        QCOMPARE(failures.at(0).at(0).toUrl(), chosen);
        QCOMPARE(failures.at(0).at(1).toString(), QString::fromLocal8Bit(std::strerror(cause)));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }

    void aSaveOutlivesItsFacade_data()
    {
        QTest::addColumn<bool>("programEnds");
        // The program's end destroys nothing: it only tells the facade.
        QTest::newRow("the facade is destroyed right after a save") << false;
        QTest::newRow("the program ends right after a save, with the facade left as it is") << true;
    }

    // The file is whole once the facade is gone or the program's end is told, and the program's
    // end remembers its folder too.
    void aSaveOutlivesItsFacade()
    {
        QFETCH(bool, programEnds);
        QTemporaryDir folder;
        const QString shot = folder.filePath("last.png");
        {
            ShownFile shown("signed_h264");
            QTRY_VERIFY_WITH_TIMEOUT(shown.ready(), kMediaTimeout);
            shown.controller.prepareScreenshot();
            shown.controller.saveScreenshot(QUrl::fromLocalFile(shot));
            if (programEnds)
            {
                shown.controller.finishSaves();
                QCOMPARE(QImageReader(shot).size(), QSize(320, 240));
                QCOMPARE(storedScreenshotFolder(), folder.path());
            }
        }
        QCOMPARE(QImageReader(shot).size(), QSize(320, 240));
    }

    void theLastVideoFolderIsRemembered()
    {
        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        QVERIFY(QDir().mkpath(movies));
        PlayerController controller;
        QCOMPARE(controller.videoPath(), QUrl::fromLocalFile(movies));
        const QString exports = m_scratch.filePath("exports");
        QVERIFY(QDir().mkpath(exports));
        controller.saveVideoPath(QUrl::fromLocalFile(exports + "/gate.mp4"));
        QCOMPARE(PlayerController().videoPath(), QUrl::fromLocalFile(exports));
    }

    void destroyedWhileVerifying()
    {
        auto controller = std::make_unique<PlayerController>();
        controller->changeSource(fixtureUrl("signed_h265_audio"));
        controller.reset();
    }

    // Several GStreamer players in one process: each facade goes while playing into outputs
    // that outlive it, and the others play on.
    void destroyedWhilePlaying()
    {
        struct Playing
        {
            Outputs outputs;
            PlayerController controller;
        };
        std::vector<std::unique_ptr<Playing>> players;
        for (const char* fixture : { "signed_h265_audio", "signed_h264", "signed_gaps" })
        {
            players.push_back(std::make_unique<Playing>());
            players.back()->controller.setOutputs(&players.back()->outputs.sink, &players.back()->outputs.audio);
            players.back()->controller.changeSource(fixtureUrl(fixture));
            waitUntilLoaded(players.back()->controller);
            players.back()->controller.togglePlay();
        }
        QTRY_VERIFY_WITH_TIMEOUT(mediaTime(players.back()->controller) > 0, kMediaTimeout);
        players.erase(players.begin());
        players.pop_back();
        PlayerController& survivor = players.front()->controller;
        QTRY_VERIFY_WITH_TIMEOUT(survivor.playing() && mediaTime(survivor) > 0, kMediaTimeout);
    }

    // The QML face: the module's types and enumerations, and the preview provider that the
    // facade's timeline registers with the engine that created it.
    void qmlReachesTheFacadeAndItsPreviews()
    {
        QQmlEngine engine;
        engine.addImportPath("qrc:/qt/qml");
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import vestiq
            import vestiq as Vesq
            QtObject {
                readonly property PlayerController controller: PlayerController {}
                readonly property bool emptyAtFirst: controller.sourceStatus === Vesq.sourceStatus.Empty
                    && controller.verificationStatus === Vesq.verificationStatus.Idle
                readonly property bool verified: controller.verificationStatus === Vesq.verificationStatus.Verified
                readonly property var thumbnails: controller.timelineController.thumbnailController
            }
        )",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY(root->property("emptyAtFirst").toBool());

        auto* controller = root->property("controller").value<PlayerController*>();
        controller->changeSource(fixtureUrl("signed_h264"));
        QTRY_VERIFY_WITH_TIMEOUT(root->property("verified").toBool(), kMediaTimeout);
        auto* thumbnails = root->property("thumbnails").value<Vestiq::ThumbnailController*>();
        QVERIFY(thumbnails);
        QCOMPARE(engine.imageProvider("thumbnail"), thumbnails);
    }
};

QTEST_MAIN(PlayerControllerTest)
#include "tst_playercontroller.moc"
