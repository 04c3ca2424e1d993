#include "MediaFixture.h"

#include <player/PlayerController.h>

#include <QAudioOutput>
#include <QDir>
#include <QFileOpenEvent>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QVideoSink>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

using Vestiq::PlayerController;
using Vestiq::SourceStatusClass;
using Vestiq::VerificationStatusClass;
using SourceStatuses = QList<SourceStatusClass::SourceStatus>;
using VerificationStatuses = QList<VerificationStatusClass::VerificationStatus>;

namespace
{
    constexpr int kMediaTimeout = 20000;
    // The fixture builder's recordings start at 2024-03-15 10:00 UTC, shown in UTC+01:00.
    constexpr qint64 kRecordingStart = 1710496800000;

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
            static const VerificationStatuses verdicts { VerificationStatusClass::NotSigned, VerificationStatusClass::Tampered,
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

    qint64 mediaTime(const PlayerController& controller) { return controller.timelineController()->timestamp() - kRecordingStart; }
}

Q_DECLARE_METATYPE(SourceStatuses)
Q_DECLARE_METATYPE(VerificationStatuses)

class PlayerControllerTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;

private slots:
    // Every test starts with the default folders.
    void init() { QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively(); }
    void cleanupTestCase() { QThreadPool::globalInstance()->waitForDone(); }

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

        using S = SourceStatusClass;
        using V = VerificationStatusClass;
        QTest::newRow("a signed export plays and is verified")
            << fixturePath("signed_h264") << SourceStatuses { S::Checking, S::Valid }
            << VerificationStatuses { V::Parsing, V::InProgress, V::Verified };
        QTest::newRow("a changed byte plays and is tampered")
            << fixturePath("tampered_signed_byte") << SourceStatuses { S::Checking, S::Valid }
            << VerificationStatuses { V::Parsing, V::InProgress, V::Tampered };
        QTest::newRow("a plain clip plays but is not signed")
            << fixturePath("h264") << SourceStatuses { S::Checking, S::Valid }
            << VerificationStatuses { V::Parsing, V::InProgress, V::NotSigned };
        QFile text(scratch.filePath("notes.mp4"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("Not a video, whatever its name says.\n") > 0);
        QTest::newRow("a text file is unsupported and not signed")
            << text.fileName() << SourceStatuses { S::Checking, S::Unsupported }
            << VerificationStatuses { V::Parsing, V::NotSigned };
    }

    void opensFiles()
    {
        QFETCH(QString, file);
        QFETCH(SourceStatuses, sources);
        QFETCH(VerificationStatuses, verifications);

        // The media player's complaint about a file it cannot play is only logged.
        if (sources.contains(SourceStatusClass::Unsupported))
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^error:  QMediaPlayer::\\w+Error  desc: \".+\"$"));
        PlayerController controller;
        StatusLog log(controller);
        controller.changeSource(QUrl::fromLocalFile(file));
        QCOMPARE(controller.mediaFileName(), QFileInfo(file).fileName());
        QTRY_VERIFY_WITH_TIMEOUT(log.verdictReached() && log.sources.size() == sources.size(), kMediaTimeout);
        QCOMPARE(log.sources, sources);
        QCOMPARE(log.verifications, verifications);
    }

    // A dropped item that is no local file cannot be verified: the verdict of the file before
    // does not stay for it.
    void nonLocalSourceIsNotSigned()
    {
        QTest::ignoreMessage(QtDebugMsg, "Failed to parse, path is empty");
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^error: "));
        PlayerController controller;
        StatusLog log(controller);
        controller.changeSource(fixtureUrl("signed_gaps"));
        controller.changeSource(QUrl("qrc:/exports/elsewhere.mp4"));
        QCOMPARE(controller.verificationStatus(), VerificationStatusClass::NotSigned);
        QCOMPARE(controller.mediaFileName(), QStringLiteral("elsewhere.mp4"));
        QTRY_COMPARE_WITH_TIMEOUT(controller.sourceStatus(), SourceStatusClass::Unsupported, kMediaTimeout);
        QTest::qWait(200);
        QCOMPARE(log.verifications.last(), VerificationStatusClass::NotSigned);
    }

    void verificationStatusMapping_data()
    {
        QTest::addColumn<QList<int>>("parserStatuses");
        QTest::addColumn<VerificationStatuses>("announced");

        using V = VerificationStatusClass;
        QTest::newRow("verified (parser 5) is Verified (5)") << QList<int> { 1, 3, 5 } << VerificationStatuses { V::Parsing, V::InProgress, V::Verified };
        QTest::newRow("tampered (parser 6) is Tampered (4)") << QList<int> { 1, 3, 6 } << VerificationStatuses { V::Parsing, V::InProgress, V::Tampered };
        QTest::newRow("not signed") << QList<int> { 1, 2 } << VerificationStatuses { V::Parsing, V::NotSigned };
        QTest::newRow("cancelled after parsing is Idle") << QList<int> { 1, 4 } << VerificationStatuses { V::Parsing, V::Idle };
        QTest::newRow("a repeated status is announced once") << QList<int> { 1, 1 } << VerificationStatuses { V::Parsing };
        QTest::newRow("below 1 is Idle, which it already is") << QList<int> { 0 } << VerificationStatuses {};
        QTest::newRow("above 6 is Idle") << QList<int> { 3, 7 } << VerificationStatuses { V::InProgress, V::Idle };
    }

    void verificationStatusMapping()
    {
        QFETCH(QList<int>, parserStatuses);
        QFETCH(VerificationStatuses, announced);

        PlayerController controller;
        StatusLog log(controller);
        for (const int status : parserStatuses)
            QMetaObject::invokeMethod(&controller, "setVerificationStatus",
                                      Q_ARG(TavroParser::VerificationStatus, TavroParser::VerificationStatus(status)));
        QCOMPARE(log.verifications, announced);
    }

    void deviceInformation()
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

        // The same file again starts from nothing, and says so.
        ready.clear();
        names.clear();
        controller.changeSource(fixtureUrl("signed_device_text_words"));
        QVERIFY(controller.getDeviceInfo().isEmpty());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first(), false);
        QCOMPARE(names.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(controller.deviceInfoReady(), kMediaTimeout);
    }

    void deviceDescription_data()
    {
        QTest::addColumn<QString>("deviceText");
        QTest::addColumn<QString>("deviceId");

        QTest::newRow("the first word is the device ID") << "ABC123 Zelvar NVR-8" << "ABC123";
        QTest::newRow("a text without blank is the device ID") << "ABC123" << "ABC123";
        QTest::newRow("a leading blank gives an empty device ID") << " ABC123" << "";
    }

    void deviceDescription()
    {
        QFETCH(QString, deviceText);
        QFETCH(QString, deviceId);

        PlayerController controller;
        QSignalSpy ready(&controller, &PlayerController::deviceInfoReadyChanged);
        TavroParser::OnvifMetaData device;
        device.deviceId = deviceText;
        device.cameras = { { 1, "Gate", {}, {}, {} } };
        const TavroParser::VideoData video { { 1920, 1080 }, "H.265" };
        QMetaObject::invokeMethod(&controller, "updateDeviceParsedMetaDataInfo", Q_ARG(TavroParser::OnvifMetaData, device),
                                  Q_ARG(TavroParser::VideoData, video));
        QCOMPARE(controller.getDeviceInfo().value("deviceID"), deviceId);

        // A second description replaces the first; one without cameras keeps the camera name.
        device.cameras.clear();
        device.unitMac = "00:00:5E:00:53:01";
        QMetaObject::invokeMethod(&controller, "updateDeviceParsedMetaDataInfo", Q_ARG(TavroParser::OnvifMetaData, device),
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
        QTest::addColumn<bool>("muted");
        QTest::newRow("muted by the user, it stays muted") << true;
        QTest::newRow("with sound, the sound is on again") << false;
    }

    void endOfMediaShowsTheFirstFrame()
    {
        QFETCH(bool, muted);

        Outputs outputs;
        PlayerController controller;
        controller.setOutputs(&outputs.sink, &outputs.audio);
        controller.changeSource(fixtureUrl("signed_h264"));
        waitUntilLoaded(controller);
        if (muted)
            controller.toggleMute();
        controller.timelineController()->seekTo(kRecordingStart + 1500);
        QTRY_VERIFY_WITH_TIMEOUT(mediaTime(controller) >= 1500, kMediaTimeout);

        controller.togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(controller.playing(), kMediaTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!controller.playing() && mediaTime(controller) == 0, kMediaTimeout);
        QCOMPARE(outputs.audio.isMuted(), muted);
        QCOMPARE(controller.muted(), muted);
        QVERIFY(outputs.sink.videoFrame().isValid());
    }

    void playbackCommands()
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

        QSignalSpy speeds(&controller, &PlayerController::playbackSpeedChanged);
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

    void fileOpenRequests()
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

    void screenshots()
    {
        QTemporaryDir folder;
        Outputs outputs;
        PlayerController controller;
        const QUrl pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        QCOMPARE(controller.prepareScreenshot(), pictures);

        // As the player page does: the video view hands over its outputs once the file loaded.
        controller.changeSource(fixtureUrl("signed_camera_slash"));
        waitUntilLoaded(controller);
        controller.setOutputs(&outputs.sink, &outputs.audio);
        QTRY_VERIFY_WITH_TIMEOUT(controller.deviceInfoReady() && outputs.sink.videoFrame().isValid(), kMediaTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(controller.timelineController()->timestamp(), kRecordingStart, kMediaTimeout);

        const QUrl proposed = controller.prepareScreenshot();
        QVERIFY(proposed.isLocalFile());
        QCOMPARE(QFileInfo(proposed.toLocalFile()).dir(), QDir(pictures.toString()));
        QCOMPARE(proposed.fileName(), QStringLiteral("Gate_Front_15 Mar 2024 11_00_00.png"));

        // PNG data under the JPEG name the user chose; the folder is remembered.
        const QString chosen = folder.filePath("shot.jpg");
        controller.saveScreenshot(QUrl::fromLocalFile(chosen));
        QTRY_VERIFY(QImageReader(chosen).canRead());
        QCOMPARE(QImageReader(chosen).format(), QByteArray("png"));
        QCOMPARE(QImageReader(chosen).size(), QSize(320, 240));
        QCOMPARE(QFileInfo(controller.prepareScreenshot().toLocalFile()).dir(), QDir(folder.path()));

        // One kept frame, one file.
        controller.saveScreenshot(QUrl::fromLocalFile(folder.filePath("first.png")));
        controller.saveScreenshot(QUrl::fromLocalFile(folder.filePath("second.png")));
        controller.prepareScreenshot();
        controller.discardScreenshot();
        controller.saveScreenshot(QUrl::fromLocalFile(folder.filePath("discarded.png")));
        controller.prepareScreenshot();
        controller.saveScreenshot(QUrl());
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(QFile::exists(folder.filePath("first.png")));
        QVERIFY(!QFile::exists(folder.filePath("second.png")));
        QVERIFY(!QFile::exists(folder.filePath("discarded.png")));
    }

    void videoFolders()
    {
        PlayerController controller;
        QCOMPARE(controller.videoPath(), QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)));
        controller.saveVideoPath(QUrl::fromLocalFile("/srv/exports/gate.mp4"));
        QCOMPARE(PlayerController().videoPath(), QUrl::fromLocalFile("/srv/exports"));
    }

    void destroyedWhileVerifying()
    {
        auto controller = std::make_unique<PlayerController>();
        controller->changeSource(fixtureUrl("signed_h265_audio"));
        controller.reset();
    }

    // The QML face: the module's types and enumerations, and the preview provider that the
    // facade's timeline registers with the engine that created it.
    void fromQml()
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
        )", QUrl());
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
