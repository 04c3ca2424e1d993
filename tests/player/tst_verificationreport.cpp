// What the player facade keeps of a check as evidence: the record of the verdict shown, which
// never outlives that verdict; the report it saves, a PDF in the interface's language read back by
// poppler's own tools and its JSON checked against the record's schema by a validator of its own,
// records written before the schema's last optional fields included; and the text that a
// saved screenshot carries, read back by ImageMagick and by Qt's reader. Real signed exports from
// the fixture builder, a real media player and real files; the PDF pages as pictures, and the
// screenshots' text as `identify -verbose` prints it, stay in artefacts/report.

#include "MediaFixture.h"

#include <Translator.h>

#include <player/PlayerController.h>
#include <player/SettingsController.h>

#include <app/Translator.h>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoSink>

using Vestiq::PlayerController;
using Vestiq::VerificationStatusClass;

namespace
{
    constexpr int kMediaTimeout = 20000;
    constexpr int kToolTimeout = 30000;
    // The fixture builder's recordings start at 2024-03-15 10:00 UTC, shown in UTC+01:00.
    constexpr qint64 kRecordingStart = 1710496800000;
    const QString kVersion = QStringLiteral("1.0 (commit 0123abc)");

    // When the shown file changes, if at all, beside the frame of a screenshot.
    enum class FileChange
    {
        None,
        BeforeTheFrame,
        AfterTheFrame,
    };

    // A fixture shown by a facade with real outputs, once its record is complete.
    struct ShownExport
    {
        explicit ShownExport(const QString& path = {})
        {
            if (!path.isEmpty())
                open(path);
        }

        // The view lends its outputs once the file is loaded, as the player page does.
        void open(const QString& path)
        {
            controller.changeSource(QUrl::fromLocalFile(path));
            QTRY_COMPARE_WITH_TIMEOUT(controller.sourceStatus(), Vestiq::SourceStatusClass::Valid, kMediaTimeout);
            controller.setOutputs(&sink, &audio);
        }

        bool complete() const
        {
            return controller.verificationRecordComplete() && sink.videoFrame().isValid()
                && controller.timelineController()->timestamp() == kRecordingStart;
        }

        // Const, so that its fields read as values: record()["file"]["sha256"].
        const QJsonObject record() const { return QJsonObject::fromVariantMap(controller.verificationRecord()); }

        QVideoSink sink;
        QAudioOutput audio;
        PlayerController controller;
    };

    // Runs a tool; its standard output, or a failed test.
    QByteArray run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(kToolTimeout) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
        {
            qWarning() << program << arguments << process.readAllStandardError();
            return {};
        }
        return process.readAllStandardOutput();
    }

    // Every number and text of a JSON value, as text.
    QStringList leaves(const QJsonValue& value)
    {
        if (value.isObject())
        {
            QStringList found;
            for (const QJsonValue& field : value.toObject())
                found << leaves(field);
            return found;
        }
        if (value.isArray())
        {
            QStringList found;
            for (const QJsonValue& item : value.toArray())
                found << leaves(item);
            return found;
        }
        if (value.isDouble())
            return { QString::number(value.toInteger()) };
        if (value.isString())
            return { value.toString() };
        return {};
    }

    QString withoutBlanks(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

    // The record's names for things, which a person reads as words: its field names and the
    // values of its closed lists.
    QStringList recordTokens(const QJsonValue& value)
    {
        static const QStringList kTokenFields { "verdict", "outcome", "reason", "digestMode", "content" };
        QStringList found;
        if (value.isArray())
        {
            for (const QJsonValue& item : value.toArray())
                found << recordTokens(item);
        }
        if (!value.isObject())
            return found;
        const QJsonObject object = value.toObject();
        for (auto field = object.begin(); field != object.end(); ++field)
        {
            // One word in lower case ("size", "issuer") may stand in a sentence; a name in camel
            // case may not.
            if (field.key() != field.key().toLower())
                found << field.key();
            if (kTokenFields.contains(field.key()))
                found << field.value().toString();
            found << recordTokens(field.value());
        }
        return found;
    }

    // The facts of the record that the PDF shows as they stand: numbers, names, digests and
    // times (in UTC, without the "T" and "Z" of ISO 8601); not its tokens, its English words, nor
    // what it shows in other units (the time zone as UTC+01:00, the length in hours to seconds).
    QStringList shownFacts(const QJsonValue& value)
    {
        static const QStringList kWordedFields { "verdict",    "outcome",          "reason",    "reasonText",
                                                 "digestMode", "content",          "holds",     "algorithm",
                                                 "text",       "utcOffsetSeconds", "durationMs" };
        static const QRegularExpression kIsoTime(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d)T(.*)Z$"));
        if (value.isObject())
        {
            QStringList found;
            const QJsonObject object = value.toObject();
            for (auto field = object.begin(); field != object.end(); ++field)
            {
                if (!kWordedFields.contains(field.key()))
                    found << shownFacts(field.value());
            }
            return found;
        }
        if (value.isArray())
        {
            QStringList found;
            for (const QJsonValue& item : value.toArray())
                found << shownFacts(item);
            return found;
        }
        if (value.isString())
        {
            QString text = value.toString();
            return { text.replace(kIsoTime, QStringLiteral("\\1 \\2 UTC")) };
        }
        return leaves(value);
    }

    // The comment segments of a JPEG file, in file order.
    QStringList jpegComments(const QByteArray& jpeg)
    {
        QStringList comments;
        for (qsizetype at = 2; at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff;)
        {
            const uchar marker = uchar(jpeg[at + 1]);
            if (marker == 0xda) // the picture's data begins
                break;
            const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
            if (marker == 0xfe)
                comments << QString::fromUtf8(jpeg.mid(at + 4, length - 2));
            at += 2 + length;
        }
        return comments;
    }

    QString artefacts()
    {
        const QString folder = qEnvironmentVariable("ZELVAR_ARTEFACTS");
        if (!folder.isEmpty())
            QDir().mkpath(folder);
        return folder;
    }
}

Q_DECLARE_METATYPE(FileChange)

class VerificationReportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;

    // A copy of the fixture under `name`, which the test may change.
    QString copyOf(const QString& fixture, const QString& name)
    {
        const QString path = m_scratch.filePath(name);
        QFile::remove(path);
        return QFile::copy(fixturePath(fixture), path) ? path : QString();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(kVersion);
        QVERIFY(m_scratch.isValid());
    }

    void init() { QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively(); }

    // The record comes a moment after its verdict, first without the whole file's digest; it goes
    // at once when the verdict is withdrawn (the file is written to), and the new verdict brings
    // its own: whenever QML looks, the record is none or the shown verdict's.
    void theRecordNeverOutlivesItsVerdict()
    {
        const QString path = copyOf("signed_single_read", "changing.mp4");
        ShownExport shown;
        PlayerController& controller = shown.controller;
        QStringList seen;
        // With the dialog's text: a dialog opened before the record says what the record brings.
        const auto look = [&controller, &seen] {
            const QString verdict = controller.verificationRecord().value("verdict").toString();
            const QString text = controller.wordedVerdict().value("dialogText").toString();
            seen << QStringLiteral("%1:%2:%3").arg(int(controller.verificationStatus())).arg(verdict, text);
        };
        connect(&controller, &PlayerController::verificationStatusChanged, this, look);
        connect(&controller, &PlayerController::verificationRecordChanged, this, look);
        shown.open(path);
        QTRY_VERIFY_WITH_TIMEOUT(shown.complete(), kMediaTimeout);
        QCOMPARE(shown.record()["reason"].toString(), QStringLiteral("verified"));
        QCOMPARE(shown.record()["player"]["version"].toString(), kVersion);
        const QByteArray digest = QCryptographicHash::hash(
            [&path] {
                QFile file(path);
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }(),
            QCryptographicHash::Sha256);
        QCOMPARE(shown.record()["file"]["sha256"].toString(), QString::fromLatin1(digest.toHex()));

        // A box after the meta box is no part of a single-read export's signature.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        const QByteArray freeBox = QByteArray::fromHex("00000010") + "free" + QByteArray(8, '\0');
        QCOMPARE(file.write(freeBox), qint64(freeBox.size()));
        file.close();
        QTRY_COMPARE_WITH_TIMEOUT(controller.verificationStatus(), VerificationStatusClass::Tampered, kMediaTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(controller.verificationRecordComplete(), kMediaTimeout);
        QCOMPARE(shown.record()["reason"].toString(), QStringLiteral("unsigned-data"));

        // Status, record and dialog text as each announcement leaves them: "5:verified:…" is
        // Verified with a record of a verified file, "5::…" Verified without a record. The texts are
        // the interface's keys: no translator is installed.
        const auto state = [](VerificationStatusClass::VerificationStatus status, const QString& record = {},
                              const QString& text = {}) {
            return QStringLiteral("%1:%2:%3").arg(int(status)).arg(record, text);
        };
        const QString original = "file_is_original_descr";
        const QString unsignedData = "reason_unsigned_data";
        const QStringList expected {
            state(VerificationStatusClass::Parsing),
            state(VerificationStatusClass::InProgress),
            state(VerificationStatusClass::Verified, {}, original),
            state(VerificationStatusClass::Verified, "verified", original),
            // complete
            state(VerificationStatusClass::Verified, "verified", original),
            // withdrawn: the record goes first
            state(VerificationStatusClass::Verified, {}, original),
            state(VerificationStatusClass::InProgress),
            // held between the verdict and its record: nothing to say yet of what was found
            state(VerificationStatusClass::Tampered),
            state(VerificationStatusClass::Tampered, "tampered", unsignedData),
            state(VerificationStatusClass::Tampered, "tampered", unsignedData),
        };
        QCOMPARE(seen, expected);
    }

    void reportFiles_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("json");

        QTest::newRow("a PDF name gets its JSON beside") << "case 12.pdf"
                                                         << "case 12.pdf"
                                                         << "case 12.json";
        QTest::newRow("a name without suffix becomes a PDF") << "case 12"
                                                             << "case 12.pdf"
                                                             << "case 12.json";
        QTest::newRow("the suffix in any letter case") << "CASE.PDF"
                                                       << "CASE.PDF"
                                                       << "CASE.json";
        QTest::newRow("another suffix stays part of the name") << "notes.txt"
                                                               << "notes.txt.pdf"
                                                               << "notes.txt.json";
    }

    void reportFiles()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, pdf);
        QFETCH(QString, json);

        const QList<QUrl> files = PlayerController().reportFiles(QUrl::fromLocalFile("/cases/" + chosen));
        QCOMPARE(files, QList<QUrl>({ QUrl::fromLocalFile("/cases/" + pdf), QUrl::fromLocalFile("/cases/" + json) }));
    }

    void savedReport_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("reason");

        QTest::newRow("verified, read at once") << "en"
                                                << "signed_single_read"
                                                << "Вход №2 front door.mp4"
                                                << "Verified"
                                                << "The signature matches the signed bytes, and the built-in issuer "
                                                   "issued the certificate for this device.";
        QTest::newRow("a byte changed") << "en"
                                        << "tampered_signed_byte"
                                        << "tampered.mp4"
                                        << "Tampered"
                                        << "The signature does not match the signed bytes.";
        QTest::newRow("a foreign issuer") << "en"
                                          << "tampered_foreign_issuer"
                                          << "foreign.mp4"
                                          << "Tampered"
                                          << "The signed bytes are intact, but the built-in issuer did not issue the "
                                             "signer's certificate.";
        QTest::newRow("de: verified, read at once")
            << "de"
            << "signed_single_read"
            << "Вход №2 Haustür.mp4"
            << "Verifiziert"
            << "Die Signatur passt zu den signierten Bytes, und der integrierte Aussteller hat das Zertifikat "
               "für dieses Gerät ausgestellt.";
        QTest::newRow("de: a byte changed") << "de"
                                            << "tampered_signed_byte"
                                            << "manipuliert.mp4"
                                            << "Manipuliert"
                                            << "Die Signatur passt nicht zu den signierten Bytes.";
        QTest::newRow("de: a foreign issuer")
            << "de"
            << "tampered_foreign_issuer"
            << "fremd.mp4"
            << "Manipuliert"
            << "Die signierten Bytes sind unverändert, aber der integrierte Aussteller hat das Zertifikat des "
               "Signierers nicht ausgestellt.";
    }

    // The PDF opens with the file, its verdict and the reason, and holds every field of the record
    // on one or two A4 pages; the JSON beside it is the record, valid against its schema; the
    // report's folder is remembered and proposed for the next one.
    void savedReport()
    {
        QFETCH(QString, language);
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(QString, verdict);
        QFETCH(QString, reason);

        // The interface's language, as start-up installs it.
        Vestiq::Translator translator(":/translations/values-" + language + ".txt");
        QCoreApplication::installTranslator(&translator);
        const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

        const QString path = copyOf(fixture, name);
        ShownExport shown(path);
        QTRY_VERIFY_WITH_TIMEOUT(shown.complete(), kMediaTimeout);
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        const QString baseName = QFileInfo(name).completeBaseName();
        QCOMPARE(shown.controller.reportProposal(), QUrl::fromLocalFile(pictures + "/" + baseName + ".pdf"));

        QTemporaryDir folder;
        shown.controller.saveReport(QUrl::fromLocalFile(folder.filePath(baseName)));
        const QString pdf = folder.filePath(baseName + ".pdf");
        const QString json = folder.filePath(baseName + ".json");
        QTRY_COMPARE(Vestiq::SettingsController().reportPath(), QDir(folder.path()));
        QCOMPARE(shown.controller.reportProposal(), QUrl::fromLocalFile(folder.filePath(baseName + ".pdf")));

        // The pages as a person sees them, kept before they are judged.
        if (const QString kept = artefacts(); !kept.isEmpty())
        {
            const QString prefix =
                kept + "/" + QString(QTest::currentDataTag()).replace(QRegularExpression("[ :,]+"), "-");
            run("pdftoppm", { "-png", "-r", "100", pdf, prefix });
            QVERIFY(QFile::exists(prefix + "-1.png"));
            QFile::remove(prefix + ".pdf");
            QVERIFY(QFile::copy(pdf, prefix + ".pdf"));
        }

        // The JSON is the record, in whatever language the PDF is; a record written before the
        // key identifiers and the watch were added validates still, and so does one whose watch
        // was written before devices were followed.
        QFile jsonFile(json);
        QVERIFY(jsonFile.open(QIODevice::ReadOnly));
        const QByteArray line = jsonFile.readAll();
        QCOMPARE(line.count('\n'), 1);
        const QJsonObject record = shown.record();
        QCOMPARE(QJsonDocument::fromJson(line).object(), record);
        QJsonObject before = record;
        QJsonObject signer = before["signer"].toObject();
        QJsonObject issuer = before["builtInIssuer"].toObject();
        QVERIFY(signer.contains("authorityKeyId") && issuer.contains("keyId") && before.contains("watch"));
        before.remove("watch");
        signer.remove("authorityKeyId");
        issuer.remove("keyId");
        before["signer"] = signer;
        before["builtInIssuer"] = issuer;
        const QString beforeJson = folder.filePath("before.json");
        QFile beforeFile(beforeJson);
        QVERIFY(beforeFile.open(QIODevice::WriteOnly));
        beforeFile.write(QJsonDocument(before).toJson(QJsonDocument::Compact) + '\n');
        QJsonObject earlierWatch = record;
        earlierWatch["watch"] = QJsonObject {
            { "watched", true },
            { "text", "watched (a read lease is held)" },
            { "leaseHeld", true },
            { "leaseError", QJsonValue() },
            { "inotify", true },
            { "fileSystem", "ext2/ext3/ext4" },
            { "datesMappedWrites", true },
            { "mappedWritesSeen", true },
            { "bytesComparedAgain", false },
        };
        beforeFile.write(QJsonDocument(earlierWatch).toJson(QJsonDocument::Compact) + '\n');
        beforeFile.close();
        for (const QString& records : { json, beforeJson })
        {
            const QByteArray validation =
                run("/usr/bin/python3", { ZELVAR_VALIDATE_RECORDS, ZELVAR_RECORD_SCHEMA, records }).trimmed();
            QCOMPARE(validation, records == json ? QByteArray("1 records valid") : QByteArray("2 records valid"));
        }

        const QByteArray info = run("pdfinfo", { pdf });
        QVERIFY2(info.contains("(A4)"), info.constData());
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY2(pages >= 1 && pages <= 3, info.constData());
        QVERIFY2(info.contains(("Zelvar Media Player " + kVersion).toUtf8()), info.constData());

        // The file, its verdict and the reason first, in the interface's words.
        const QString text = QString::fromUtf8(run("pdftotext", { "-enc", "UTF-8", pdf, "-" }));
        const QString dense = withoutBlanks(text);
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() > 4, qPrintable(text));
        QCOMPARE(lines.at(0), language == "de" ? QStringLiteral("Prüfbericht") : QStringLiteral("Verification report"));
        QCOMPARE(withoutBlanks(lines.at(1)), withoutBlanks(path));
        QCOMPARE(lines.at(2), verdict);
        QVERIFY2(dense.startsWith(withoutBlanks(lines.mid(0, 3).join("") + reason)), qPrintable(text));

        // Every fact of the record, and none of its names for things: no field name, no token of a
        // closed list, no key of the interface's texts.
        for (const QString& fact : shownFacts(record))
            QVERIFY2(dense.contains(withoutBlanks(fact)), qPrintable("not in the PDF: " + fact));
        // (The file's own name may hold any word.)
        const QString words = QString(text).remove(QFileInfo(name).fileName());
        for (const QString& token : recordTokens(record))
        {
            const QRegularExpression word(
                QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(token)));
            QVERIFY2(!words.contains(word), qPrintable("a token of the record in the PDF: " + token));
        }
        QFile english(":/translations/values-en.txt");
        QVERIFY(english.open(QIODevice::ReadOnly));
        for (const QByteArray& entry : english.readAll().split('\n'))
        {
            const QString key = QString::fromUtf8(entry.left(entry.indexOf('=')));
            if (key.contains('_'))
                QVERIFY2(!text.contains(key), qPrintable("a text key in the PDF: " + key));
        }

        // The recording's times as the screen shows them, in its own time zone (UTC+01:00), and in
        // UTC.
        const QString shownStart = shown.controller.timelineController()->timeStringByUtcTime(kRecordingStart);
        QVERIFY2(shownStart.contains("11:00:00"), qPrintable(shownStart));
        QVERIFY2(dense.contains(withoutBlanks(qtTrId("recording_local_time").arg(shownStart))), qPrintable(text));
        QVERIFY2(dense.contains(withoutBlanks("2024-03-15 10:00:00.000 UTC")), qPrintable(text));
        QVERIFY2(dense.contains("UTC+01:00"), qPrintable(text));

        // What the device box that a single-read export leaves unsigned holds, as "Information"
        // shows it.
        const bool deviceBoxUnsigned = fixture == "signed_single_read";
        QCOMPARE(dense.contains(withoutBlanks(qtTrId("device_mac_address") + ": 00:1B:3C:5D:7E:9F")),
                 deviceBoxUnsigned);
        QCOMPARE(dense.contains(withoutBlanks(qtTrId("camera_name") + ": Front entrance")), deviceBoxUnsigned);

        // The name the signer's certificate gives its issuer stands beside the built-in issuer's:
        // the same name, and only the key identifier and the built-in key's "no" tell an issuer
        // that copied it.
        const QString issuerName = QStringLiteral("CN=Zelvar Sample Device Issuer,O=Zelvar");
        const QString builtInKeyId = QStringLiteral("4c:f8:00:37:03:dd:a7:43:dc:cd:81:17:7a:54:cd:b6:0e:3c:52:09");
        QCOMPARE(dense.count(withoutBlanks(issuerName)), 2);
        const QString signerKeyId = record["signer"]["authorityKeyId"].toString();
        QVERIFY2(dense.contains(builtInKeyId) && dense.contains(signerKeyId), qPrintable(text));
        const bool foreign = fixture == "tampered_foreign_issuer";
        QCOMPARE(signerKeyId == builtInKeyId, !foreign);
        const QString layout = QString::fromUtf8(run("pdftotext", { "-layout", "-enc", "UTF-8", pdf, "-" }));
        // The row as it is laid out: its label, which may run on below, and its value on the
        // label's first line.
        const QString issuedLabel = qtTrId("builtin_issuer_verified_title");
        const QString issuedValue = qtTrId(foreign ? "no_text" : "yes_text");
        static const QRegularExpression kRow(QStringLiteral("^\\s*(\\S.*?)\\s{2,}(\\S+)\\s*$"),
                                             QRegularExpression::MultilineOption);
        bool issuedRowFound = false;
        for (const QRegularExpressionMatch& row : kRow.globalMatch(layout))
        {
            if (row.captured(1).size() >= 10 && issuedLabel.startsWith(row.captured(1)))
            {
                QCOMPARE(row.captured(2), issuedValue);
                issuedRowFound = true;
            }
        }
        QVERIFY2(issuedRowFound, qPrintable(layout));

        // Each page names the file and its number.
        for (int page = 1; page <= pages; ++page)
        {
            const QString pageText = withoutBlanks(QString::fromUtf8(run(
                "pdftotext", { "-f", QString::number(page), "-l", QString::number(page), "-enc", "UTF-8", pdf, "-" })));
            QVERIFY2(pageText.contains(withoutBlanks(name)), qPrintable(pageText));
            QVERIFY2(pageText.contains(withoutBlanks(qtTrId("page_of").arg(page).arg(pages))), qPrintable(pageText));
        }
    }

    void reportFailures_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("failed");

        QTest::newRow("a folder that is gone") << "gone/case.pdf"
                                               << "gone/case.pdf";
        // A folder in the JSON's place: neither file is written, not even the PDF.
        QTest::newRow("the JSON cannot be written") << "case.pdf"
                                                    << "case.json";
    }

    // Both files or neither, the user told which file failed and why, no folder remembered.
    void reportFailures()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, failed);

        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("case.json"));
        ShownExport shown(fixturePath("signed_h264"));
        QTRY_VERIFY_WITH_TIMEOUT(shown.complete(), kMediaTimeout);
        QSignalSpy failures(&shown.controller, &PlayerController::reportSaveFailed);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write the report "));
        shown.controller.saveReport(QUrl::fromLocalFile(folder.filePath(chosen)));
        QTRY_COMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toUrl(), QUrl::fromLocalFile(folder.filePath(failed)));
        QVERIFY(!failures.at(0).at(1).toString().isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        QCoreApplication::processEvents();
        QCOMPARE(Vestiq::SettingsController().reportPath(),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
    }

    // Nothing to save until the whole file's digest is in the record.
    void noReportWithoutACompleteRecord()
    {
        QTemporaryDir folder;
        PlayerController controller;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^No complete verification record to save"));
        controller.saveReport(QUrl::fromLocalFile(folder.filePath("case.pdf")));
        QTest::qWait(100);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }

    void screenshotNamesTheVerdictShown_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<FileChange>("change");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("reason");

        QTest::newRow("verified") << "signed_single_read" << FileChange::None << "Verified"
                                  << "the signature matches the signed bytes, under a certificate the built-in issuer "
                                     "issued for the device";
        QTest::newRow("tampered: a foreign issuer")
            << "tampered_foreign_issuer" << FileChange::None << "Tampered"
            << "intact bytes, signed by a certificate the built-in issuer did not issue";
        // Written to after its verdict: the verdict is withdrawn while the frame stays.
        QTest::newRow("verifying again") << "signed_single_read" << FileChange::BeforeTheFrame << "Verifying..."
                                         << QString();
        // The new verdict reads the same, but its record is of bytes that the frame was not decoded
        // from.
        QTest::newRow("rewritten with another genuine export after the frame was kept: no verdict")
            << "signed_single_read" << FileChange::AfterTheFrame << "Verifying..." << QString();
    }

    // The verdict beside a saved frame is the one shown with it, in English, with its reason and
    // digests once there are some; while the check runs there are none, nor when the file has been
    // read anew between the frame and the save.
    void screenshotNamesTheVerdictShown()
    {
        QFETCH(QString, fixture);
        QFETCH(FileChange, change);
        QFETCH(QString, verdict);
        QFETCH(QString, reason);

        const QString path = copyOf(fixture, fixture + ".mp4");
        ShownExport shown(path);
        QTRY_VERIFY_WITH_TIMEOUT(shown.complete(), kMediaTimeout);
        const QJsonObject framesRecord = shown.record();
        if (change == FileChange::BeforeTheFrame)
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write(QByteArray::fromHex("00000010") + "free" + QByteArray(8, '\0')) == 16);
            file.close();
            QTRY_COMPARE_WITH_TIMEOUT(shown.controller.verificationStatus(), VerificationStatusClass::InProgress,
                                      kMediaTimeout);
        }
        QTemporaryDir folder;
        const QString shot = folder.filePath("shot.png");
        shown.controller.prepareScreenshot(QRectF());
        if (change == FileChange::AfterTheFrame)
        {
            QFile other(fixturePath("signed_h264"));
            QFile file(path);
            QVERIFY(other.open(QIODevice::ReadOnly) && file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.write(other.readAll()) == other.size());
            file.close();
            QTRY_COMPARE_WITH_TIMEOUT(shown.controller.verificationStatus(), VerificationStatusClass::InProgress,
                                      kMediaTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(shown.controller.verificationStatus() == VerificationStatusClass::Verified
                                         && shown.controller.verificationRecordComplete(),
                                     kMediaTimeout);
            QVERIFY(shown.record()["file"]["sha256"] != framesRecord["file"]["sha256"]);
        }
        shown.controller.saveScreenshot(QUrl::fromLocalFile(shot));
        QTRY_VERIFY(QFile::exists(shot));

        const QImage image(shot);
        QCOMPARE(image.text("Verdict"), verdict);
        QCOMPARE(image.text("Reason"), reason);
        const bool recorded = !reason.isEmpty();
        QCOMPARE(image.text("Video SHA-256"), recorded ? framesRecord["file"]["sha256"].toString() : QString());
        QCOMPARE(image.text("Signed bytes SHA-256"),
                 recorded ? framesRecord["signature"]["signedDigest"].toString() : QString());
    }

    void screenshotText_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("videoName");
        QTest::addColumn<QString>("shownVideoName");

        QTest::newRow("PNG text chunks") << "shot.png"
                                         << "signed_single_read.mp4"
                                         << "signed_single_read.mp4";
        QTest::newRow("one JPEG comment") << "shot.jpg"
                                          << "signed_single_read.mp4"
                                          << "signed_single_read.mp4";
        // A line break would start a line, a field, of its own.
        QTest::newRow("one JPEG comment, a line break in the video's name") << "shot.jpg"
                                                                            << "night\nshift.mp4"
                                                                            << "night\uFFFDshift.mp4";
    }

    // A saved screenshot names its video, the verdict and reason, both digests, the frame's time
    // and place in the video, the part of it on screen and the player: PNG in text chunks, JPEG in
    // one comment of "key: value" lines.
    void screenshotText()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, videoName);
        QFETCH(QString, shownVideoName);

        QTemporaryDir folder;
        const QString video = folder.filePath(videoName);
        QVERIFY(QFile::copy(fixturePath("signed_single_read"), video));
        ShownExport shown(video);
        QTRY_VERIFY_WITH_TIMEOUT(shown.complete(), kMediaTimeout);
        const QJsonObject record = shown.record();
        QVERIFY(record["watch"]["afterCheck"].toBool());
        QVERIFY(!record["watch"]["text"].toString().isEmpty());
        const QString shot = folder.filePath(fileName);
        // The lower right quarter of the 320 x 240 frame, with parts outside it.
        shown.controller.prepareScreenshot(QRectF(159.6, 120.2, 200, 150));
        shown.controller.saveScreenshot(QUrl::fromLocalFile(shot));
        QTRY_VERIFY(QFile::exists(shot));

        const QList<std::pair<QString, QString>> expected {
            { "Video file", shownVideoName },
            { "Verdict", "Verified" },
            { "Reason",
              "the signature matches the signed bytes, under a certificate the built-in issuer issued "
              "for the device" },
            // What this machine's temporary folder lets the player watch.
            { "Watch", record["watch"]["text"].toString() },
            { "Video SHA-256", record["file"]["sha256"].toString() },
            { "Signed bytes SHA-256", record["signature"]["signedDigest"].toString() },
            { "Frame time", "2024-03-15T10:00:00.000Z" },
            { "Time zone offset", "+01:00" },
            { "Position (ms)", "0" },
            { "Zoom rectangle", "160x120+160+120" },
            { "Software", "Zelvar Media Player " + kVersion },
        };
        // As other programs read them: ImageMagick lists PNG text chunks; a JPEG holds one comment
        // segment of "key: value" lines, which ImageMagick and ExifTool show whole. (Qt's own
        // reader takes a key with a blank for part of a description.)
        const QByteArray identified = run("identify", { "-verbose", shot });
        QFile file(shot);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList comments = jpegComments(file.readAll());
        if (fileName.endsWith(".png"))
        {
            QVERIFY(identified.contains(
                QStringLiteral("png:text: %1 tEXt/zTXt/iTXt chunks").arg(expected.size()).toUtf8()));
            for (const auto& [key, value] : expected)
            {
                const QString line = key + ": " + value;
                QVERIFY2(identified.contains(("    " + line + "\n").toUtf8()), qPrintable(line));
            }
        }
        else
        {
            QStringList lines;
            for (const auto& [key, value] : expected)
                lines << key + ": " + value;
            const QString block = lines.join('\n');
            QCOMPARE(comments, QStringList { block });
            QVERIFY2(identified.contains(("    comment: " + block + "\n").toUtf8()), identified.constData());
            const QJsonArray exif = QJsonDocument::fromJson(run("exiftool", { "-json", "-Comment", shot })).array();
            QCOMPARE(exif.size(), 1);
            QCOMPARE(exif.at(0)["Comment"].toString(), block);
        }
        if (const QString kept = artefacts(); !kept.isEmpty())
        {
            QFile listing(kept + "/" + fileName + ".identify.txt");
            QVERIFY(listing.open(QIODevice::WriteOnly));
            listing.write(identified);
            if (!comments.isEmpty())
                listing.write("\nJPEG comment segments:\n" + comments.join('\n').toUtf8() + '\n');
        }
    }
};

QTEST_MAIN(VerificationReportTest)
#include "tst_verificationreport.moc"
