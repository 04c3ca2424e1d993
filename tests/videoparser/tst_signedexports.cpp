// Real signed exports, made from ffmpeg clips by the project's fixture builder (an independent
// writer of the format), through the whole video parser.

#include "support/RunReceiver.h"

#include <videoparser/VideoParser.h>

#include <QTest>

namespace
{
    QString Fixture(const QString& name) { return qEnvironmentVariable("ZELVAR_FIXTURE_DIR") + "/" + name + ".mp4"; }

    const QStringList kVerified { "parsing", "accepted", "timeline", "in progress", "description", "verified" };
    const QStringList kTampered { "parsing", "accepted", "timeline", "in progress", "description", "tampered" };
    const QStringList kNotSigned { "parsing", "accepted", "timeline", "in progress", "description", "not signed" };
    const QStringList kUnreadable { "parsing", "not signed" };
}

class SignedExportsTest : public QObject
{
    Q_OBJECT

private:
    // Runs one file through a parser and waits for the run's last status.
    void process(Receiver& receiver, TavroParser::VideoParser& parser, const QString& name)
    {
        parser.parse(Fixture(name));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.ended(), 20000);
    }

private slots:
    // Pool threads that hashed keep OpenSSL's per-thread state until they exit: let them exit
    // before the process does, so that the leak checker sees it freed.
    void cleanupTestCase() { TavroParser::VideoParser::runPool().waitForDone(); }

    void eachExportGetsItsVerdict_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("events");

        for (const char* name :
             { "signed_h264", "signed_h265_audio", "signed_single_read", "signed_meta_before_timeline",
               "signed_end_at_meta_payload_end", "signed_end_inside_meta_payload", "signed_bare_ipro", "signed_gaps",
               "signed_before_1970", "signed_utc_minus_5", "signed_device_text_words", "signed_unsigned_byte_changed" })
            QTest::newRow(name) << name << kVerified;
        for (const char* name : { "tampered_common_name", "tampered_common_name_case", "tampered_foreign_issuer",
                                  "tampered_pem_certificate", "tampered_signed_byte",
                                  "tampered_signed_byte_single_read", "tampered_reference_time_appended" })
            QTest::newRow(name) << name << kTampered;
        for (const char* name : { "unsigned_no_signature", "unsigned_no_certificate" })
            QTest::newRow(name) << name << kNotSigned;
        QTest::newRow("broken_truncated") << "broken_truncated" << kUnreadable;
        // Refused by the parser: the media back end would inflate the compressed movie and walk it.
        QTest::newRow("signed, with a compressed movie in its movie") << "hostile_cmov" << kUnreadable;
        QTest::newRow("plain ffmpeg clip") << "h264" << kNotSigned;
        // Never opened, so never read: no verdict, and no refusal either.
        QTest::newRow("missing file") << "does_not_exist" << QStringList { "parsing", "read failed" };
    }

    void eachExportGetsItsVerdict()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, events);

        TavroParser::VideoParser parser;
        Receiver receiver(parser);
        process(receiver, parser, name);
        QCOMPARE(receiver.events, events);
        QVERIFY(receiver.allOnOwnerThread);
    }

    void anExportDescribesItsDeviceAndVideo()
    {
        TavroParser::VideoParser parser;
        Receiver receiver(parser);
        process(receiver, parser, "signed_device_text_words");
        QCOMPARE(receiver.onvifData.deviceId.split(' ').first(), QStringLiteral("ZVNVR0042"));
        QCOMPARE(receiver.videoData.resolution, QSize(320, 240));
        QCOMPARE(receiver.videoData.codec, QStringLiteral("H.264"));

        receiver.events.clear();
        process(receiver, parser, "signed_h265_audio");
        QCOMPARE(receiver.videoData.codec, QStringLiteral("H.265"));
    }

    void anExportsTimelineKeepsItsGapsAndItsZone()
    {
        TavroParser::VideoParser parser;
        Receiver receiver(parser);

        process(receiver, parser, "signed_gaps");
        QCOMPARE(receiver.timeline.fragments.size(), 3);
        for (qsizetype i = 1; i < receiver.timeline.fragments.size(); ++i)
        {
            const auto& previous = receiver.timeline.fragments[i - 1];
            const auto& fragment = receiver.timeline.fragments[i];
            QVERIFY(fragment.utcStartMs >= previous.utcEndMs + 600000);
            QVERIFY(fragment.mediaStartMs >= previous.mediaEndMs);
        }

        receiver.events.clear();
        process(receiver, parser, "signed_utc_minus_5");
        QVERIFY(!receiver.timeline.tzMap.isEmpty());
        QCOMPARE(receiver.timeline.tzMap.first(), -18000);

        // A recording that starts before 1970 is clamped to the epoch, never undefined.
        receiver.events.clear();
        process(receiver, parser, "signed_before_1970");
        QVERIFY(!receiver.timeline.fragments.isEmpty());
        QCOMPARE(receiver.timeline.fragments.first().utcStartMs, quint64(0));
    }

    void newerFileReplacesRun()
    {
        TavroParser::VideoParser parser;
        Receiver receiver(parser);
        parser.parse(Fixture("signed_gaps"));
        parser.parse(Fixture("tampered_signed_byte"));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.ended(), 20000);
        // Whatever of the first run arrived before it was replaced, the second run's own
        // sequence ends the list, with its own one-fragment timeline.
        QVERIFY(receiver.events.size() >= kTampered.size());
        QCOMPARE(receiver.events.mid(receiver.events.size() - kTampered.size()), kTampered);
        QCOMPARE(receiver.timeline.fragments.size(), 1);
    }
};

QTEST_GUILESS_MAIN(SignedExportsTest)
#include "tst_signedexports.moc"
