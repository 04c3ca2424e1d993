#include "MediaFixture.h"
#include "StalledReads.h"

#include <AnotherOwnersFile.h>
#include <BoxBytes.h>
#include <ColourStripes.h>
#include <SharedMapping.h>

#include <player/DecoderPolicy.h>
#include <player/MediaPlayerRelease.h>
#include <player/ThreadShutdown.h>
#include <player/ThumbnailController.h>
#include <videoparser/VerdictBasis.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <optional>

#include <unistd.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using ColourStripes::ffmpegFrame;
using TavroParser::OpenVideoFile;
using TavroParser::VerdictBasis;
using Lease = Vestiq::Platform::ReadLeases::Lease;
using Vestiq::ThumbnailController;

namespace
{
    constexpr int kFrameTimeout = 15000;
    constexpr int kImageReady = 1; // Image.Ready
    // The clips run at 25 frames per second, without B-frames: a sought frame is on time.
    constexpr qint64 kFrameMs = 40;

    bool showsFrameAt(const ThumbnailController& controller, qint64 mediaTs)
    {
        return !controller.preview().isEmpty() && std::abs(controller.previewMediaTs() - mediaTs) <= kFrameMs;
    }

    // Asks once for the frame at the media time and waits for it, as a pointer at rest does.
    bool frameAt(ThumbnailController& controller, qint64 mediaTs)
    {
        controller.showThumbnail(mediaTs);
        return QTest::qWaitFor([&] { return showsFrameAt(controller, mediaTs); }, kFrameTimeout);
    }

    // The mean difference of two pictures of one size, per colour channel, 0 to 255.
    double meanDifference(const QImage& a, const QImage& b)
    {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
            {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        return sum / (3.0 * a.width() * a.height());
    }

    constexpr qint64 kMiB = 1024 * 1024;
    // Keeps the compiler from leaving out blocks that are only written.
    void* volatile keptBlock = nullptr;

    qint64 residentBytes()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return -1;
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
    }

    // Writes and frees a block that the heap keeps: glibc maps a block of 24 MiB apart and, once
    // it is freed, keeps the blocks below that size on its heap after they are freed.
    void leaveFreedBlock(qint64 bytes)
    {
        for (const qint64 size : { 24 * kMiB, bytes })
        {
            keptBlock = std::malloc(std::size_t(size));
            std::memset(keptBlock, 1, std::size_t(size));
            std::free(keptBlock);
        }
    }
}

class ThumbnailControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // The preview player decodes as start-up sets it up.
    void initTestCase() { Vestiq::DecoderPolicy::install(); }

    void startsEmpty()
    {
        ThumbnailController controller("thumbnail");
        QCOMPARE(controller.getProviderId(), QStringLiteral("thumbnail"));
        QCOMPARE(controller.preview(), QString());
        QCOMPARE(controller.previewMediaTs(), 0);
        QCOMPARE(controller.previewSize(), QSize(-1, -1));
        QVERIFY(controller.requestImage("thumbnail-0", nullptr, {}).isNull());
    }

    void noFrameWithoutAPlayableFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<bool>>("players");

        const QByteArray text = QByteArray("no video\n").repeated(4096);
        using namespace BoxBytes;
        const Bytes boxes = Cat(
            { Box("ftyp", Cat({ Text("isom"), U32(512), Text("isommp41") })), Box("free", Text(text.toStdString())) });
        QFile hostile(fixturePath("hostile_udta_clip"));
        QVERIFY(hostile.open(QIODevice::ReadOnly));

        QTest::newRow("no source: no player either") << QByteArray() << QList<bool> {};
        QTest::newRow("boxes without a movie: the player that cannot open them is let go all the same")
            << QByteArray(reinterpret_cast<const char*>(boxes.data()), qsizetype(boxes.size()))
            << QList<bool> { true, false };
        QTest::newRow("a file that is no MP4: no player is made") << text << QList<bool> {};
        QTest::newRow("a clip with 100,000 boxes nested in its user data, which would crash the back end")
            << hostile.readAll() << QList<bool> {};
    }

    // Requests are dropped: nothing is announced, nothing hangs, and the controller goes at once.
    void noFrameWithoutAPlayableFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<bool>, players);

        QTemporaryDir dir;
        ThumbnailController controller("thumbnail", std::chrono::milliseconds(300));
        QSignalSpy previews(&controller, &ThumbnailController::previewChanged);
        QSignalSpy madePlayers(&controller, &ThumbnailController::previewPlayerChanged);
        if (!content.isNull())
        {
            QFile file(dir.filePath("clip.mp4"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
            file.close();
            controller.setVideoFile(OpenVideoFile::open(file.fileName()));
        }
        controller.showThumbnail(1000);
        controller.showThumbnail(1500);
        QVERIFY(!previews.wait(1000));
        const auto made = [&madePlayers] {
            QList<bool> made;
            for (const QList<QVariant>& signal : madePlayers)
                made << signal.first().toBool();
            return made;
        };
        QTRY_COMPARE_WITH_TIMEOUT(made(), players, kFrameTimeout);
        QVERIFY(controller.requestImage({}, nullptr, {}).isNull());
    }

    // The open file is checked again before each opening: overwritten, after its player was let
    // go, with bytes that would crash the media back end, it is not opened.
    void fileOverwrittenBetweenOpenings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(QFile::copy(fixturePath("signed_h264"), path));
        ThumbnailController controller("thumbnail", std::chrono::milliseconds(300));
        QSignalSpy players(&controller, &ThumbnailController::previewPlayerChanged);
        controller.setVideoFile(OpenVideoFile::open(path));
        QVERIFY(frameAt(controller, 1200));
        QTRY_COMPARE_WITH_TIMEOUT(players.count(), 2, kFrameTimeout);

        QFile hostile(fixturePath("hostile_udta_clip"));
        QFile shown(path);
        QVERIFY(hostile.open(QIODevice::ReadOnly) && shown.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(shown.write(hostile.readAll()) == hostile.size());
        shown.close();
        QSignalSpy previews(&controller, &ThumbnailController::previewChanged);
        controller.showThumbnail(400);
        QVERIFY(!previews.wait(1000));
        QCOMPARE(players.count(), 2);
    }

    void theBoxCheckIsSparedOnlyForAFileProvablyUnchanged_data()
    {
        QTest::addColumn<bool>("leasable");
        QTest::addColumn<bool>("rewritten");

        QTest::newRow("leased, untouched: opened without a check") << true << false;
        QTest::newRow("leased, rewritten through a shared mapping: the lease broke, checked and refused")
            << true << true;
        QTest::newRow("no lease to be had, rewritten through a page its mapping had dirtied: the state is as "
                      "it was, yet checked and refused")
            << false << true;
    }

    // The parser's check before an opening is spared only while the accepting run's basis proves
    // the file unchanged. A rewrite into boxes nested deeper than the parser allows, which the
    // back end would read without limits, is always caught: where no lease could be had, a write
    // through a shared mapping to a page already dirty leaves the file's state as it was.
    void theBoxCheckIsSparedOnlyForAFileProvablyUnchanged()
    {
        QFETCH(bool, leasable);
        QFETCH(bool, rewritten);

        QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(QFile::copy(fixturePath("signed_h264"), path));
        std::optional<AnotherOwnersFile> givenAway;
        std::optional<SharedMapping> mapping;
        if (!leasable)
        {
            givenAway.emplace(path);
            if (!givenAway->made)
                QSKIP("Only root can give a file away and drop its own capability.");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be had: Permission denied"));
            // The first page is dirtied before the basis is taken (a change of the ftyp's minor
            // version, which nothing reads): its rewrite dates the file no more.
            mapping.emplace(path);
            QVERIFY(mapping->isMapped());
            mapping->write(15, char(mapping->at(15) ^ 1));
        }
        const OpenVideoFile file = OpenVideoFile::open(path);
        const VerdictBasis basis = VerdictBasis::take(file);
        QCOMPARE(basis.lease.outcome, leasable ? Lease::Held : Lease::Unavailable);
        ThumbnailController controller("thumbnail", std::chrono::milliseconds(300));
        QSignalSpy players(&controller, &ThumbnailController::previewPlayerChanged);
        controller.setVideoFile(file);
        controller.setBasis({ file, basis, {} });

        if (!rewritten)
        {
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("unchanged since its boxes were accepted"));
            QVERIFY(frameAt(controller, 1200));
            return;
        }
        if (!mapping)
            mapping.emplace(path);
        QVERIFY(mapping->isMapped());
        // After the ftyp, a moov whose tracks nest deeper than the parser allows, up to the end.
        const qint64 at = (quint8(mapping->at(2)) << 8) | quint8(mapping->at(3));
        const qint64 size = QFileInfo(path).size();
        for (int level = 0; level < 40; ++level)
        {
            const qint64 boxAt = at + 8 * level;
            const qint64 boxSize = size - boxAt;
            for (int byte = 0; byte < 4; ++byte)
                mapping->write(boxAt + byte, char((boxSize >> (8 * (3 - byte))) & 0xff));
            const char* type = level == 0 ? "moov" : "trak";
            for (int byte = 0; byte < 4; ++byte)
                mapping->write(boxAt + 4 + byte, type[byte]);
        }
        QCOMPARE(basis.unchanged(file), !leasable);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The preview player refuses"));
        QSignalSpy previews(&controller, &ThumbnailController::previewChanged);
        controller.showThumbnail(1200);
        QVERIFY(!previews.wait(1000));
        QCOMPARE(players.count(), 0);
    }

    // A frame of the real clip, seeked to on the controller's own thread, reaches QML through
    // the preview URL and the image provider, kept no larger than twice the preview's box.
    void frameReachesQml()
    {
        QQmlEngine engine;
        auto* controller = new ThumbnailController("thumbnail");
        engine.addImageProvider(controller->getProviderId(), controller);

        controller->setVideoFile(OpenVideoFile::open(fixturePath("signed_h264")));
        QVERIFY(frameAt(*controller, 1000));
        QCOMPARE(controller->preview(),
                 QStringLiteral("image://thumbnail/thumbnail-%1").arg(controller->previewMediaTs()));
        QTRY_COMPARE_WITH_TIMEOUT(controller->previewSize(), QSize(106, 80), kFrameTimeout);

        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage { cache: false }", QUrl());
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        image->setProperty("source", controller->preview());
        QTRY_COMPARE(image->property("status").toInt(), kImageReady);
        QCOMPARE(image->property("sourceSize").toSize(), QSize(213, 160));

        // Hidden, then shown again by the next frame.
        controller->resetSource();
        QCOMPARE(controller->preview(), QString());
        QVERIFY(controller->requestImage("thumbnail-0", nullptr, {}).isNull());
        controller->showThumbnail(400);
        QTRY_VERIFY_WITH_TIMEOUT(!controller->preview().isEmpty(), kFrameTimeout);
        QVERIFY(!controller->requestImage("anything", nullptr, {}).isNull());
    }

    // A pointer back on the bars within 3 s of leaving them finds the preview player still open.
    // Once it has stayed away that long, the player goes, and what the process freed goes back to
    // the system with it; the next preview opens the file again.
    void thePreviewPlayerGoesOnceThePointerStaysAway()
    {
        ThumbnailController controller("thumbnail");
        QSignalSpy players(&controller, &ThumbnailController::previewPlayerChanged);
        controller.setVideoFile(OpenVideoFile::open(fixturePath("signed_h264")));
        QVERIFY(frameAt(controller, 1000));

        controller.resetSource();
        QTest::qWait(1000);
        QVERIFY(frameAt(controller, 1400));
        QCOMPARE(players.count(), 1);

        leaveFreedBlock(16 * kMiB);
        const qint64 kept = residentBytes();
        controller.resetSource();
        QTRY_COMPARE_WITH_TIMEOUT(players.count(), 2, kFrameTimeout);
        QCOMPARE(players.last().first().toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(residentBytes() < kept - 12 * kMiB, kFrameTimeout);
        QVERIFY(frameAt(controller, 400));
        QCOMPARE(players.count(), 3);
    }

    // The frame kept for a media time is the picture at that time: it looks like ffmpeg's own
    // decode of that moment, at the kept size, and unlike the one a second before; also where the
    // kept picture averages squares of 8 pixels of the frame.
    void frameIsThePictureAtTheRequestedTime_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("kept");
        // ffmpeg's conversion of untagged video, which players take as BT.601 up to 576 lines.
        QTest::addColumn<QString>("matrix");
        QTest::newRow("320 x 240") << "signed_h264" << QSize(213, 160) << "bt601";
        QTest::newRow("1080p") << "signed_h264_1080p_audio" << QSize(240, 135) << "bt709";
    }

    void frameIsThePictureAtTheRequestedTime()
    {
        QFETCH(QString, fixture);
        QFETCH(QSize, kept);
        QFETCH(QString, matrix);

        ThumbnailController controller("thumbnail");
        controller.setVideoFile(OpenVideoFile::open(fixturePath(fixture)));
        QVERIFY(frameAt(controller, 1200));
        const QImage frame = controller.requestImage({}, nullptr, {}).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(frame.size(), kept);
        const auto keptSize = [&frame](const QImage& decoded) {
            return decoded.scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const QString conversion = ColourStripes::conversion(matrix, "limited");
        const QImage sameMoment = keptSize(ffmpegFrame(fixturePath(fixture), 1200, conversion));
        const QImage secondBefore = keptSize(ffmpegFrame(fixturePath(fixture), 200, conversion));
        const double same = meanDifference(frame, sameMoment);
        const double other = meanDifference(frame, secondBefore);
        QVERIFY2(same < 3 && other > 3 * same, qPrintable(QStringLiteral("%1 %2").arg(same).arg(other)));
    }

    // The preview's colour stripes are ffmpeg's conversion with the clip's own colour tags, also
    // where Qt's video shader gets the matrix wrong, the media back end loses the full range, or
    // the decoder's frames are not 8-bit 4:2:0.
    void previewsAreDrawnInFfmpegsColours_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<QString>("range");

        QTest::newRow("BT.709 video range") << "signed_h264_bt709_tv"
                                            << "bt709"
                                            << "limited";
        QTest::newRow("BT.709 full range") << "signed_h264_bt709_pc"
                                           << "bt709"
                                           << "full";
        QTest::newRow("BT.601 full range") << "signed_h264_bt601_pc"
                                           << "bt601"
                                           << "full";
        QTest::newRow("untagged HD is BT.709") << "signed_h264_720p"
                                               << "bt709"
                                               << "limited";
        for (const ColourStripes::Export& colours : ColourStripes::kMatrixExports)
            QTest::newRow(colours.description) << colours.fixture << colours.matrix << colours.range;
        QTest::newRow("10-bit H.265") << "signed_h265_yuv420p10le_bt709_tv"
                                      << "bt709"
                                      << "limited";
        QTest::newRow("10-bit 4:2:2 H.264") << "signed_h264_yuv422p10le_bt709_tv"
                                            << "bt709"
                                            << "limited";
        QTest::newRow("8-bit 4:4:4 H.265") << "signed_h265_yuv444p_bt709_tv"
                                           << "bt709"
                                           << "limited";
    }

    void previewsAreDrawnInFfmpegsColours()
    {
        QFETCH(QString, clip);
        QFETCH(QString, matrix);
        QFETCH(QString, range);

        ThumbnailController controller("thumbnail");
        controller.setVideoFile(OpenVideoFile::open(fixturePath(clip)));
        // A moment when no moving part of the pattern crosses the stripes' foot.
        QVERIFY(frameAt(controller, 400));
        const QImage frame = controller.requestImage({}, nullptr, {}).convertToFormat(QImage::Format_RGB32);
        const QImage ffmpeg = ffmpegFrame(fixturePath(clip), 400, ColourStripes::conversion(matrix, range));
        QCOMPARE(ffmpeg.size().scaled(frame.size(), Qt::KeepAspectRatio), frame.size());
        const QStringList differing = ColourStripes::differingStripes(frame, frame.rect(), ffmpeg);
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join("; ")));
    }

    void thePreviewFitsItsBoxKeepingTheAspect_data()
    {
        QTest::addColumn<QSize>("videoSize");
        QTest::addColumn<QSize>("expected");

        QTest::newRow("a wide video fills the box") << QSize(1920, 1080) << QSize(120, 80);
        QTest::newRow("a 4:3 video keeps its aspect") << QSize(320, 240) << QSize(106, 80);
        QTest::newRow("a tall video is at least 80 wide") << QSize(1080, 1920) << QSize(80, 80);
        QTest::newRow("a size with a zero side gives the box") << QSize(0, 1080) << QSize(120, 80);
    }

    void thePreviewFitsItsBoxKeepingTheAspect()
    {
        QFETCH(QSize, videoSize);
        QFETCH(QSize, expected);

        ThumbnailController controller("thumbnail");
        QSignalSpy sizes(&controller, &ThumbnailController::previewSizeChanged);
        QMetaObject::invokeMethod(&controller, "setPreviewSize", Q_ARG(QSize, videoSize));
        QCOMPARE(controller.previewSize(), expected);
        QMetaObject::invokeMethod(&controller, "setPreviewSize", Q_ARG(QSize, videoSize));
        QCOMPARE(sizes.count(), 1);
    }

    // Two frames at one media time keep one URL: nothing to reload.
    void sameMediaTimeKeepsTheUrl()
    {
        ThumbnailController controller("thumbnail");
        QSignalSpy previews(&controller, &ThumbnailController::previewChanged);
        QImage frame(4, 4, QImage::Format_RGB32);
        QMetaObject::invokeMethod(&controller, "updateThumbnail", Q_ARG(QImage, frame), Q_ARG(qint64, 61000));
        frame.fill(Qt::red);
        QMetaObject::invokeMethod(&controller, "updateThumbnail", Q_ARG(QImage, frame), Q_ARG(qint64, 61000));
        QCOMPARE(previews.count(), 1);
        QCOMPARE(controller.preview(), QStringLiteral("image://thumbnail/thumbnail-61000"));
        QCOMPARE(controller.requestImage({}, nullptr, {}).pixelColor(0, 0), QColor(Qt::red));
    }

    // A pointer sweeping over the timeline asks for a frame at every move. Requests that arrive
    // while a frame is on its way wait for it and replace each other, instead of seeking at once:
    // the first request is answered, the frames shown are few, and the last one is that of the
    // last request.
    void onlyTheNewestRequestIsServed()
    {
        ThumbnailController controller("thumbnail");
        controller.setVideoFile(OpenVideoFile::open(fixturePath("signed_h264")));
        QVERIFY(frameAt(controller, 200));
        QSignalSpy frames(&controller, &ThumbnailController::previewMediaTsChanged);
        for (qint64 position = 240; position <= 1800; position += 40)
            controller.showThumbnail(position);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(controller.previewMediaTs() - 1800) <= kFrameMs, kFrameTimeout);
        QTest::qWait(300);
        QVERIFY2(frames.count() <= 3, qPrintable(QString::number(frames.count())));
        const qint64 firstShown = frames.first().first().toLongLong();
        QVERIFY2(std::abs(firstShown - 240) <= kFrameMs, qPrintable(QString::number(firstShown)));
        QVERIFY(std::abs(controller.previewMediaTs() - 1800) <= kFrameMs);

        // A seek past the end brings no frame; it holds back the next request for a while only.
        controller.showThumbnail(600000);
        controller.showThumbnail(600);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(controller.previewMediaTs() - 600) <= kFrameMs, kFrameTimeout);
    }

    void requestsWhileTheFileOpens_data()
    {
        QTest::addColumn<QList<qint64>>("requests");

        QTest::newRow("one request") << QList<qint64> { 1200 };
        QTest::newRow("several: the newest is answered") << QList<qint64> { 400, 1600 };
        QTest::newRow("the last frame") << QList<qint64> { 1960 };
    }

    // The first request of a pointer that comes to rest on a bar reaches the preview player
    // while it still opens the file. It is answered, once, with the frame at its own time, and
    // so is the request after it; no frame of another time is ever shown.
    void requestsWhileTheFileOpens()
    {
        QFETCH(QList<qint64>, requests);

        ThumbnailController controller("thumbnail");
        QSignalSpy times(&controller, &ThumbnailController::previewMediaTsChanged);
        controller.setVideoFile(OpenVideoFile::open(fixturePath("signed_h264")));
        for (const qint64 request : requests)
            controller.showThumbnail(request);
        QTRY_VERIFY_WITH_TIMEOUT(showsFrameAt(controller, requests.last()), kFrameTimeout);
        QVERIFY(frameAt(controller, 800));
        for (const QList<QVariant>& shown : times)
        {
            const qint64 ts = shown.first().toLongLong();
            QVERIFY2(std::abs(ts - requests.last()) <= kFrameMs || std::abs(ts - 800) <= kFrameMs,
                     qPrintable(QStringLiteral("a frame of %1 ms was shown").arg(ts)));
        }
    }

    void previewPlayerLivesWhileAskedFor_data()
    {
        QTest::addColumn<bool>("changeFile");
        QTest::addColumn<int>("idleMs");

        QTest::newRow("let go after a while without requests") << false << 400;
        QTest::newRow("let go when the file changes, long before it is idle") << true << 60000;
    }

    // No player before the first request: a timeline nobody hovers costs no decoder. Let go, the
    // player is opened again by the next request, which it answers.
    void previewPlayerLivesWhileAskedFor()
    {
        QFETCH(bool, changeFile);
        QFETCH(int, idleMs);

        ThumbnailController controller("thumbnail", std::chrono::milliseconds(idleMs));
        QSignalSpy players(&controller, &ThumbnailController::previewPlayerChanged);
        controller.setVideoFile(OpenVideoFile::open(fixturePath("signed_h264")));
        QVERIFY(!players.wait(300));

        QVERIFY(frameAt(controller, 1200));
        QCOMPARE(players.first().first().toBool(), true);
        if (changeFile)
            controller.setVideoFile(OpenVideoFile::open(fixturePath("h264")));
        QTRY_VERIFY_WITH_TIMEOUT(players.count() >= 2, kFrameTimeout);
        QCOMPARE(players.at(1).first().toBool(), false);

        QVERIFY(frameAt(controller, 400));
        QVERIFY(players.count() >= 3);
        QCOMPARE(players.at(2).first().toBool(), true);
    }

    // A thread that does not stop in time is left running rather than deleted (which would
    // abort), and goes away by itself once it finishes.
    void stuckThreadIsLeftRunning()
    {
        QSemaphore release;
        QPointer<QThread> stuck = QThread::create([&release] { release.acquire(); });
        stuck->setObjectName("stuck");
        stuck->start();
        QTest::ignoreMessage(QtWarningMsg, "Thread \"stuck\" did not stop within 50 ms; left running");
        Vestiq::finishThread(stuck, std::chrono::milliseconds(50));
        QVERIFY(stuck);
        QVERIFY(stuck->isRunning());
        QVERIFY(Vestiq::threadLeftRunning());
        release.release();
        QTRY_VERIFY(!stuck);
        QVERIFY(!Vestiq::threadLeftRunning());

        QPointer<QThread> quick = QThread::create([] {});
        quick->start();
        Vestiq::finishThread(quick, std::chrono::milliseconds(5000));
        QVERIFY(!quick);
    }

    // The preview player's back end held in a read of one file (a disk that stopped answering; a
    // demuxer busy for minutes holds it alike): the next file's previews come at once, and the
    // controller that goes leaves no thread behind, only a pipeline that stops once its read returns.
    void nextFilesPreviewsWhileTheBackEndIsStuck()
    {
        QTemporaryDir dir;
        const QString stuck = dir.filePath("stuck.mp4");
        QVERIFY(QFile::copy(fixturePath("signed_h264"), stuck));
        auto controller = std::make_unique<ThumbnailController>("thumbnail");
        const StalledReads stall(stuck);
        controller->setVideoFile(OpenVideoFile::open(stuck));
        controller->showThumbnail(1200);
        QTRY_VERIFY_WITH_TIMEOUT(StalledReads::heldReads() > 0, kFrameTimeout);

        controller->setVideoFile(OpenVideoFile::open(fixturePath("signed_h264")));
        QVERIFY(frameAt(*controller, 1200));
        controller.reset();
        QVERIFY(!Vestiq::threadLeftRunning());
        QVERIFY(Vestiq::MediaPlayerRelease::stillStopping());
        StalledReads::release();
        QTRY_VERIFY_WITH_TIMEOUT(!Vestiq::MediaPlayerRelease::stillStopping(), kFrameTimeout);
    }

    // A request still on its way when the controller goes neither hangs nor crashes.
    void destroyedWhileDecoding()
    {
        auto controller = std::make_unique<ThumbnailController>("thumbnail");
        controller->setVideoFile(OpenVideoFile::open(fixturePath("signed_h264")));
        controller->showThumbnail(1500);
        controller.reset();
    }

    // The box check before the preview player opens a file of millions of boxes takes seconds:
    // the controller that goes meanwhile stops it at its next box instead of waiting for it, and
    // no player is made for a file nobody wants any more.
    void destroyedDuringTheBoxCheck()
    {
        auto controller = std::make_unique<ThumbnailController>("thumbnail");
        QSignalSpy players(controller.get(), &ThumbnailController::previewPlayerChanged);
        controller->setVideoFile(OpenVideoFile::open(fixturePath("signed_reference_time_per_ms")));
        controller->showThumbnail(1500);
        QTest::qWait(300);
        QTest::failOnWarning(QRegularExpression("did not stop within"));
        controller.reset();
        QCOMPARE(players.count(), 0);
    }
};

QTEST_MAIN(ThumbnailControllerTest)
#include "tst_thumbnailcontroller.moc"
