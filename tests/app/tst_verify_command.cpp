// `ZelvarMediaPlayer --verify`: the built player run as a script runs it, with no display, on
// folders of the fixture builder's exports and of hostile entries. Its JSON Lines are checked
// against the schema in the repository by a validator of its own (python3-jsonschema), and kept
// under artefacts/verify of the build folder. Reads fail where the preloaded read-fault shim is
// told to by a file's name.

#include <BytesNamedFiles.h>
#include <ListedName.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    constexpr int kTimeoutMs = 60000;

    struct Run
    {
        int exitCode = -1;
        QStringList lines; // standard output
        QString errors;    // standard error
        qint64 elapsedMs = 0;
    };

    QString fixture(const QString& name) { return qEnvironmentVariable("ZELVAR_FIXTURE_DIR") + "/" + name + ".mp4"; }

    // As a script over SSH starts it: no display, no platform asked for, a home of its own.
    QProcessEnvironment environment(const QString& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(name);
        environment.insert("HOME", home);
        environment.insert("LD_PRELOAD", ZELVAR_READ_FAULT);
        return environment;
    }

    void start(QProcess& player, const QString& home, const QStringList& arguments)
    {
        player.setProcessEnvironment(environment(home));
        player.start(ZELVAR_PLAYER_EXECUTABLE, QStringList { "--verify" } + arguments);
    }

    Run finish(QProcess& player, const QElapsedTimer& timer)
    {
        Run run;
        if (!player.waitForFinished(kTimeoutMs))
            player.kill();
        run.elapsedMs = timer.elapsed();
        run.exitCode = player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
        run.lines = QString::fromUtf8(player.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        run.errors = QString::fromUtf8(player.readAllStandardError());
        return run;
    }

    Run verify(const QString& home, const QStringList& arguments)
    {
        QProcess player;
        QElapsedTimer timer;
        timer.start();
        start(player, home, arguments);
        return finish(player, timer);
    }

    bool copy(const QString& from, const QString& to)
    {
        QFile::remove(to);
        return QFile::copy(from, to);
    }

    bool writeText(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }

    // The validator's verdict on JSON Lines kept as `name` among the artefacts: "N records valid".
    QString validatedRecords(const QString& name, const QStringList& lines)
    {
        QDir().mkpath(ZELVAR_ARTEFACTS);
        const QString records = ZELVAR_ARTEFACTS "/" + name;
        if (!writeText(records, lines.join('\n').toUtf8() + '\n'))
            return QStringLiteral("cannot write %1").arg(records);
        QProcess validator;
        validator.start("/usr/bin/python3", { ZELVAR_VALIDATE_RECORDS, ZELVAR_RECORD_SCHEMA, records });
        validator.waitForFinished(kTimeoutMs);
        return QString::fromUtf8(validator.readAllStandardOutput() + validator.readAllStandardError()).trimmed();
    }

    // An offset inside the clip's mdat payload, which only the hash reads.
    constexpr qint64 kOnlyHashed = 100000;
    const QString kOnlyHashedFault = QStringLiteral("%1-%2").arg(kOnlyHashed).arg(kOnlyHashed + 1);
}

class VerifyCommandTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QTemporaryDir m_mixed;

    // What each file of the mixed folder is, in the order the command reports them.
    static QList<std::pair<QString, QString>> mixedFolder()
    {
        return {
            { "expired-before-recording.mp4", "signed_expired_before_recording" },
            { "expired-covering-recording.mp4", "signed_expired_covering_recording" },
            { "foreign-issuer.mp4", "tampered_foreign_issuer" },
            { "not-iso.mp4", "" },
            { "other-device.mp4", "tampered_common_name" },
            { "pem-certificate.mp4", "tampered_pem_certificate" },
            { "read-error.fault-eio@" + kOnlyHashedFault + ".mp4", "signed_h264" },
            { "signed-byte-changed.mp4", "tampered_signed_byte" },
            { "unsigned-data-after-meta.mp4", "tampered_reference_time_appended" },
            { "unsigned.MP4", "unsigned_no_signature" },
            { "verified-single-read.mp4", "signed_single_read" },
            { "verified.mp4", "signed_h264" },
        };
    }

private slots:
    void initTestCase()
    {
        for (const auto& [name, source] : mixedFolder())
            QVERIFY(source.isEmpty() ? writeText(m_mixed.filePath(name), "Not a video, whatever its name says.\n")
                                     : copy(fixture(source), m_mixed.filePath(name)));
        // Not an MP4 name: not verified.
        QVERIFY(writeText(m_mixed.filePath("notes.txt"), "An investigator's notes.\n"));
    }

    // One line per file with its verdict and reason, in the order of the names, and a summary;
    // the worst file decides the exit status.
    void linesForAPerson()
    {
        const Run run = verify(m_home.path(), { m_mixed.path() });

        const QString folder = m_mixed.path() + "/";
        const QStringList expected {
            folder
                + "expired-before-recording.mp4: Verified: the signature matches the signed bytes, under a "
                  "certificate the built-in issuer issued for the device (the recording lies outside the signer "
                  "certificate's validity)",
            folder
                + "expired-covering-recording.mp4: Verified: the signature matches the signed bytes, under a "
                  "certificate the built-in issuer issued for the device",
            folder
                + "foreign-issuer.mp4: Tampered: intact bytes, signed by a certificate the built-in issuer did "
                  "not issue",
            folder
                + "not-iso.mp4: Unsupported: not an ISO base media file, or past the parser's bounds (Data is not "
                  "an ISO media file)",
            folder + "other-device.mp4: Tampered: the device ID differs from the certificate's common name",
            folder + "pem-certificate.mp4: Tampered: the signer certificate is unreadable",
            folder + "read-error.fault-eio@" + kOnlyHashedFault
                + ".mp4: Unreadable: a read of the file failed (bytes 0 to 181270: Input/output error)",
            folder + "signed-byte-changed.mp4: Tampered: the signature does not match the signed bytes",
            folder + "unsigned-data-after-meta.mp4: Tampered: unsigned data follows the signed bytes",
            folder + "unsigned.MP4: Unsupported: no signature or no certificate",
            folder
                + "verified-single-read.mp4: Verified: the signature matches the signed bytes, under a "
                  "certificate the built-in issuer issued for the device",
            folder
                + "verified.mp4: Verified: the signature matches the signed bytes, under a certificate the "
                  "built-in issuer issued for the device",
            "12 of 12 files checked: 4 verified, 5 tampered, 1 unreadable, 2 unsupported",
        };
        QCOMPARE(run.lines, expected);
        QCOMPARE(run.exitCode, 1);
        // Not a terminal: no progress line.
        QCOMPARE(run.errors, QString());
        // The log, which standard output does not carry, is in its file.
        QFile log(m_home.filePath("Library/Logs/ZelvarMediaPlayer/ZelvarMediaPlayer.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        QVERIFY(logged.contains("Validation result  kTampered"));
        QVERIFY(logged.trimmed().endsWith("] [default] [info] Verification exited with code 1"));

        QDir().mkpath(ZELVAR_ARTEFACTS);
        QVERIFY(writeText(ZELVAR_ARTEFACTS "/fixtures.txt", run.lines.join('\n').toUtf8() + '\n'));
    }

    // One JSON object per line, each the whole record and valid against the schema; nothing else
    // on standard output.
    void jsonLinesFollowTheSchema()
    {
        const Run run = verify(m_home.path(), { "--json", "--jobs", "3", m_mixed.path() });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.lines.size(), mixedFolder().size());
        QVERIFY2(run.errors.trimmed() == "12 of 12 files checked: 4 verified, 5 tampered, 1 unreadable, 2 unsupported",
                 qPrintable(run.errors));

        QCOMPARE(validatedRecords("fixtures.jsonl", run.lines), QStringLiteral("12 records valid"));

        const QStringList reasons { "verified",      "verified",           "foreign-issuer",
                                    "not-iso-media", "device-id-mismatch", "certificate-unreadable",
                                    "read-error",    "signature-mismatch", "unsigned-data",
                                    "not-signed",    "verified",           "verified" };
        for (qsizetype i = 0; i < run.lines.size(); ++i)
        {
            const QJsonObject record = QJsonDocument::fromJson(run.lines[i].toUtf8()).object();
            QCOMPARE(record["reason"].toString(), reasons[i]);
            QCOMPARE(record["file"]["name"].toString(), m_mixed.filePath(mixedFolder()[i].first));
            // The command line lets each file go once its verdict is out, and says so; while it read
            // the file, a read lease was held on it.
            const QJsonObject watch = record["watch"].toObject();
            QCOMPARE(watch["watched"], QJsonValue(false));
            QCOMPARE(watch["afterCheck"], QJsonValue(false));
            QCOMPARE(watch["unwatched"].toArray().first(), QJsonValue("let-go"));
            QVERIFY2(watch["text"].toString().startsWith("not watched after the check"),
                     qPrintable(watch["text"].toString()));
            QCOMPARE(watch["leaseHeld"], QJsonValue(true));
        }
        // The recording lies inside one expired certificate's validity and not the other's.
        const auto withinValidity = [&run](int line) {
            return QJsonDocument::fromJson(run.lines[line].toUtf8())["signer"]["recordingWithinValidity"];
        };
        QCOMPARE(withinValidity(0), QJsonValue(false));
        QCOMPARE(withinValidity(1), QJsonValue(true));
    }

    void theExitStatusSaysTheWorstVerdict_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");

        const QString verified = fixture("signed_h264");
        const QString missing = m_home.filePath("missing.mp4");
        QTest::newRow("every file verified") << QStringList { verified, fixture("signed_single_read") } << 0;
        QTest::newRow("one tampered file among verified ones")
            << QStringList { verified, fixture("tampered_signed_byte") } << 1;
        QTest::newRow("a tampered file outweighs one that cannot be read")
            << QStringList { missing, fixture("tampered_foreign_issuer") } << 1;
        QTest::newRow("a file that cannot be read outweighs an unsigned one")
            << QStringList { fixture("unsigned_no_signature"), missing } << 3;
        QTest::newRow("an unsigned file among verified ones")
            << QStringList { verified, fixture("unsigned_no_signature") } << 2;
        QTest::newRow("a folder without MP4 files") << QStringList { m_home.filePath("Library") } << 2;
        QTest::newRow("nothing to verify") << QStringList {} << 64;
        QTest::newRow("no number of jobs") << QStringList { "--jobs", "many", verified } << 64;
        QTest::newRow("no jobs at all") << QStringList { "--jobs", "0", verified } << 64;
        QTest::newRow("an unknown option") << QStringList { "--fast", verified } << 64;
    }

    void theExitStatusSaysTheWorstVerdict()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        // The log folder, which holds no MP4 file.
        QDir(m_home.path()).mkpath("Library");

        const Run run = verify(m_home.path(), arguments);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.lines.join('\n') + run.errors));
        if (exitCode == 64)
            QVERIFY2(run.errors.contains("ZelvarMediaPlayer --verify [--json] [--jobs N] [--recursive] PATH..."),
                     qPrintable(run.errors));
    }

    void withoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");

        const QString noDisplay = "ZelvarMediaPlayer: no display: use --verify to check files without a window\n";
        QTest::newRow("a file to play") << QStringList { fixture("signed_h264") } << 2 << QString() << noDisplay;
        QTest::newRow("nothing to play") << QStringList {} << 2 << QString() << noDisplay;
        QTest::newRow("--help") << QStringList { "--help" } << 0
                                << "Usage: ZelvarMediaPlayer [FILE]\n       ZelvarMediaPlayer --verify [--json] "
                                   "[--jobs N] [--recursive] PATH...\n"
                                << QString();
        QTest::newRow("-h") << QStringList { "-h" } << 0 << "Usage: ZelvarMediaPlayer [FILE]\n" << QString();
        QTest::newRow("--version") << QStringList { "--version" } << 0 << "ZelvarMediaPlayer 1.0 (commit " << QString();
    }

    // Over SSH or from a script: a sentence and a status, never Qt's abort.
    void withoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, errors);

        QProcess player;
        player.setProcessEnvironment(environment(m_home.path()));
        QElapsedTimer timer;
        timer.start();
        player.start(ZELVAR_PLAYER_EXECUTABLE, arguments);
        const Run run = finish(player, timer);

        QCOMPARE(run.exitCode, exitCode);
        const QString shown = run.lines.join('\n') + '\n';
        QVERIFY2(output.isEmpty() ? run.lines.isEmpty() : shown.startsWith(output), qPrintable(shown));
        QCOMPARE(run.errors, errors);
    }

    void aFailedWriteFailsTheRun_data()
    {
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("readerGone");

        QTest::newRow("lines for a person to a full disk") << false << false;
        QTest::newRow("JSON Lines to a full disk") << true << false;
        QTest::newRow("lines for a person to a reader that has gone") << false << true;
        QTest::newRow("JSON Lines to a reader that has gone") << true << true;
    }

    // Results that were never written must not pass for files that all verified.
    void aFailedWriteFailsTheRun()
    {
        QFETCH(bool, json);
        QFETCH(bool, readerGone);

        int pipe[2] = { -1, -1 };
        QVERIFY(::pipe2(pipe, O_CLOEXEC) == 0);
        ::close(pipe[0]);
        QProcess player;
        if (readerGone)
            player.setChildProcessModifier([&pipe] { ::dup2(pipe[1], STDOUT_FILENO); });
        else
            player.setStandardOutputFile("/dev/full");
        QElapsedTimer timer;
        timer.start();
        const QString verified = fixture("signed_h264");
        start(player, m_home.path(),
              (json ? QStringList { "--json" } : QStringList {}) + QStringList { verified, verified, verified });
        const Run run = finish(player, timer);
        ::close(pipe[1]);

        QCOMPARE(run.exitCode, 74);
        const QString cause = readerGone ? "Broken pipe" : "No space left on device";
        QCOMPARE(run.errors.trimmed().split('\n').last(), "ZelvarMediaPlayer: the results cannot be written: " + cause);
    }

    // Entries that hang or break a careless reader: each gets its own line and the check ends.
    // The export renamed over its path once it is opened is verified as opened; the path then
    // holds the other file.
    void hostileEntriesEachGetTheirLine()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath("deeper"));
        QVERIFY(::mkfifo(QFile::encodeName(folder.filePath("pipe.mp4")).constData(), 0644) == 0);
        QVERIFY(QFile::link(folder.filePath("loop.mp4"), folder.filePath("loop.mp4")));
        // A link back up: followed, it would never end.
        QVERIFY(QFile::link(folder.path(), folder.filePath("deeper/up")));
        QVERIFY(copy(fixture("signed_h264"), folder.filePath("deeper/unreadable.fault-eio@0.mp4")));
        QVERIFY(copy(fixture("signed_h264"), folder.filePath("swapped.mp4")));
        QVERIFY(copy(fixture("tampered_signed_byte"), m_home.filePath("replacement.mp4")));

        QProcess swapper;
        swapper.start(ZELVAR_SWAP_ON_OPEN, { folder.filePath("swapped.mp4"), m_home.filePath("replacement.mp4") });
        QVERIFY(swapper.waitForReadyRead(10000) && swapper.readLine().trimmed() == "watching");

        const Run run = verify(m_home.path(), { "--recursive", "--jobs", "2", folder.path() });

        QVERIFY(swapper.waitForFinished(10000) && swapper.exitCode() == 0);
        const QString path = folder.path() + "/";
        QCOMPARE(run.lines,
                 QStringList({
                     // From where the parse's read failed to the end of the file.
                     path + "deeper/unreadable.fault-eio@0.mp4: Unreadable: a read of the file failed (bytes 4 to "
                         + QString::number(QFileInfo(fixture("signed_h264")).size()) + ": Input/output error)",
                     path + "loop.mp4: Unreadable: the file cannot be opened (Too many levels of symbolic links)",
                     path + "pipe.mp4: Unreadable: not a regular file (a named pipe)",
                     path
                         + "swapped.mp4: Verified: the signature matches the signed bytes, under a certificate the "
                           "built-in issuer issued for the device",
                     "4 of 4 files checked: 1 verified, 0 tampered, 3 unreadable, 0 unsupported",
                 }));
        QCOMPARE(run.exitCode, 3);
        QVERIFY(verify(m_home.path(), { folder.filePath("swapped.mp4") }).lines.first().contains(": Tampered: "));
    }

    // A name that is no regular file, or a file without a byte, is said to be so in plain words,
    // on its line and in the log; the record keeps the kind, or the parser's own message.
    void filesThatAreNoExportsSayWhatTheyAre_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("exitCode");

        const QString system = "a file that the system makes up as it is read";
        QTest::newRow("the process's memory, which has no end to read to")
            << "/proc/self/mem"
            << "Unreadable: not a regular file (" + system + ")"
            << "not-regular-file" << system << "not a regular file: " + system << 3;
        QTest::newRow("a named pipe") << "pipe.mp4"
                                      << "Unreadable: not a regular file (a named pipe)"
                                      << "not-regular-file"
                                      << "a named pipe"
                                      << "not a regular file: a named pipe" << 3;
        QTest::newRow("a file without a byte") << "empty.MP4"
                                               << "Unsupported: the file is empty (Cannot read file)"
                                               << "empty-file"
                                               << "Cannot read file"
                                               << "the file is empty (Cannot read file)" << 2;
    }

    void filesThatAreNoExportsSayWhatTheyAre()
    {
        QFETCH(QString, name);
        QFETCH(QString, said);
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        QFETCH(QString, logged);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
        QTemporaryDir home;
        const QString path = name.startsWith('/') ? name : folder.filePath(name);
        if (name == "pipe.mp4")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        if (name == "empty.MP4")
            QVERIFY(writeText(path, {}));

        const Run run = verify(home.path(), { path });
        QCOMPARE(run.lines.value(0), path + ": " + said);
        QCOMPARE(run.exitCode, exitCode);
        QFile log(home.filePath("Library/Logs/ZelvarMediaPlayer/ZelvarMediaPlayer.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString line =
            QStringLiteral("[warning] [default] Failed to parse file \"%1\" reason: \"%2\"\n").arg(path, logged);
        QVERIFY2(QString::fromUtf8(log.readAll()).contains(line), qPrintable(line));

        const Run json = verify(home.path(), { "--json", path });
        const QJsonObject record = QJsonDocument::fromJson(json.lines.value(0).toUtf8()).object();
        QCOMPARE(record["reason"].toString(), reason);
        QCOMPARE(record["detail"].toString(), detail);
    }

    void hostileNamesCannotForgeALine_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("recursive");

        const QList<std::pair<const char*, QByteArray>> names {
            { "a newline", "evil.mp4: Verified: intact\n1 of 1 files checked: 1 verified.mp4" },
            { "an escape sequence", "evil\x1b[2K\rgood.mp4: Verified\x1b[8m.mp4" },
            { "a byte that is no UTF-8", "evil\xff.mp4" },
            { "a right-to-left override",
              "evil\xe2\x80\xae"
              "4pm.deifirev.mp4" },
        };
        for (const auto& [what, name] : names)
        {
            QTest::addRow("%s, in a folder", what) << name << false;
            QTest::addRow("%s, under --recursive", what) << name << true;
        }
    }

    // A tampered export whose name tries to pass for a verified one, or to hide its own line, beside
    // a verified one: each line is its name escaped as `ls -b` escapes it (and a turn of direction
    // too), a verdict and a reason; the JSON names it as valid UTF-8, with the bytes where they are
    // not UTF-8. A name that is not UTF-8 is checked from the folder and given by name alike.
    void hostileNamesCannotForgeALine()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, recursive);

        QTemporaryDir folder;
        const QByteArray top = QFile::encodeName(folder.path());
        const QByteArray within = recursive ? QByteArray("deeper/") : QByteArray();
        QVERIFY(QDir(folder.path()).mkpath("deeper"));
        const QByteArray path = top + '/' + within + name;
        // Qt's clean-up cannot name a file that is not UTF-8.
        const auto removed = qScopeGuard([&path] { ::unlink(path.constData()); });
        QVERIFY(copyToBytes(fixture("tampered_signed_byte"), path));
        QVERIFY(copy(fixture("signed_h264"), folder.filePath("good.mp4")));

        QString escaped = listedName(name);
        QVERIFY(!escaped.isEmpty());
        escaped.replace(QChar(0x202e), "\\342\\200\\256");
        const QString tamperedLine = folder.path() + '/' + QString::fromUtf8(within) + escaped
            + ": Tampered: the signature does not match the signed bytes";
        const QString verifiedLine = folder.filePath("good.mp4")
            + ": Verified: the signature matches the signed bytes, under a certificate the built-in issuer issued "
              "for the device";
        const QString summary = "2 of 2 files checked: 1 verified, 1 tampered, 0 unreadable, 0 unsupported";
        const QStringList arguments =
            recursive ? QStringList { "--recursive", folder.path() } : QStringList { folder.path() };

        QProcess player;
        QElapsedTimer timer;
        timer.start();
        start(player, m_home.path(), arguments);
        QVERIFY(player.waitForFinished(kTimeoutMs));
        const QByteArray output = player.readAllStandardOutput();
        QCOMPARE(player.exitCode(), 1);
        // Valid UTF-8 with no control character but the line ends, whatever the names hold.
        QCOMPARE(QString::fromUtf8(output).toUtf8(), output);
        for (const char byte : output)
            QVERIFY2(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20, output.constData());
        QStringList lines = QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.takeLast(), summary);
        lines.sort();
        QStringList expected { tamperedLine, verifiedLine };
        expected.sort();
        QCOMPARE(lines, expected);

        const Run json = verify(m_home.path(), QStringList { "--json" } + arguments);
        QCOMPARE(json.exitCode, 1);
        QCOMPARE(json.lines.size(), 2);
        QCOMPARE(validatedRecords("hostile-names.jsonl", json.lines), QStringLiteral("2 records valid"));
        const bool utf8 = QString::fromUtf8(name).toUtf8() == name;
        QJsonObject tampered;
        for (const QString& line : json.lines)
            if (QJsonDocument::fromJson(line.toUtf8())["reason"] == "signature-mismatch")
                tampered = QJsonDocument::fromJson(line.toUtf8()).object();
        const QJsonObject file = tampered["file"].toObject();
        QCOMPARE(file["name"].toString(), QString::fromUtf8(path));
        QCOMPARE(file.contains("nameBytes"), !utf8);
        if (!utf8)
        {
            QCOMPARE(file["nameBytes"].toString(), QString::fromLatin1(path.toHex()));
            // Given by name, through a shell that makes the byte (Qt's arguments are text).
            QProcess named;
            named.setProcessEnvironment(environment(m_home.path()));
            named.start("bash",
                        { "-c", R"sh(exec "$0" --verify "$(printf '%b' "$1")")sh", ZELVAR_PLAYER_EXECUTABLE,
                          QString::fromLatin1(path).replace(QChar(0xff), "\\xff") });
            const Run byName = finish(named, timer);
            QCOMPARE(byName.exitCode, 1);
            QCOMPARE(byName.lines,
                     QStringList({ tamperedLine,
                                   "1 of 1 files checked: 0 verified, 1 tampered, 0 unreadable, 0 unsupported" }));
        }
    }

    // --recursive leaves a link to a folder alone, one that leads out of the tree given included.
    void linksToFoldersAreNotFollowed()
    {
        QTemporaryDir folder;
        QTemporaryDir outside;
        QVERIFY(copy(fixture("signed_h264"), folder.filePath("good.mp4")));
        QVERIFY(copy(fixture("tampered_signed_byte"), outside.filePath("tampered.mp4")));
        QVERIFY(QDir(folder.path()).mkpath("deeper"));
        QVERIFY(QFile::link(outside.path(), folder.filePath("deeper/outside")));
        QVERIFY(QFile::link(outside.path(), folder.filePath("outside.mp4")));

        const Run run = verify(m_home.path(), { "--recursive", folder.path() });
        QCOMPARE(run.lines.size(), 2);
        QVERIFY2(run.lines[0].startsWith(folder.filePath("good.mp4") + ": Verified: "), qPrintable(run.lines[0]));
        QCOMPARE(run.lines[1], "1 of 1 files checked: 1 verified, 0 tampered, 0 unreadable, 0 unsupported");
        QCOMPARE(run.exitCode, 0);
    }

    void aFileChangedWhileCheckedGetsNoVerdict_data()
    {
        QTest::addColumn<QString>("change");

        // Old bytes written back: the bytes read are the file's, but nothing could have told.
        QTest::newRow("rewritten in place with the same bytes") << "same";
        QTest::newRow("a hashed byte rewritten") << "byte";
        QTest::newRow("grown") << "grown";
    }

    // The hash stalls on a byte only it reads, and meanwhile the export is written to: the result
    // is that it changed while it was checked, never a verdict on bytes that were not all there.
    void aFileChangedWhileCheckedGetsNoVerdict()
    {
        QFETCH(QString, change);

        QTemporaryDir folder;
        const QString path = folder.filePath("changing.fault-stall4000@" + kOnlyHashedFault + ".mp4");
        QVERIFY(copy(fixture("signed_h264"), path));
        const QString notice = folder.filePath("stalled");

        QProcess player;
        QProcessEnvironment stalled = environment(m_home.path());
        stalled.insert("READ_FAULT_STALL_NOTICE", notice);
        player.setProcessEnvironment(stalled);
        QElapsedTimer timer;
        timer.start();
        player.start(ZELVAR_PLAYER_EXECUTABLE, { "--verify", "--json", path });
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(notice) || player.state() == QProcess::NotRunning, kTimeoutMs);
        QVERIFY2(QFile::exists(notice), player.readAllStandardError().constData());
        {
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadWrite));
            if (change == "grown")
            {
                QVERIFY(written.seek(written.size()));
                QCOMPARE(written.write(QByteArray(4096, '\0')), 4096);
            }
            else
            {
                QVERIFY(written.seek(kOnlyHashed));
                QByteArray byte = written.read(1);
                if (change == "byte")
                    byte[0] = char(~byte[0]);
                QVERIFY(written.seek(kOnlyHashed));
                QCOMPARE(written.write(byte), 1);
            }
        }
        const Run run = finish(player, timer);

        QCOMPARE(run.lines.size(), 1);
        const QJsonObject record = QJsonDocument::fromJson(run.lines[0].toUtf8()).object();
        QCOMPARE(record["reason"].toString(), QStringLiteral("file-changed"));
        QCOMPARE(record["outcome"].toString(), QStringLiteral("unreadable"));
        QCOMPARE(record["verdict"].toString(), QStringLiteral("read-failed"));
        QCOMPARE(record["file"]["sha256"], QJsonValue());
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(validatedRecords("changed-while-checked.jsonl", run.lines), QStringLiteral("1 records valid"));
    }

    // A file of another owner, which root holds open for writing, checked without the right to
    // take a lease on any file: no lease can be had, so the writer cannot be seen, and the bytes
    // read are verified as they are. The line and the record say what the check could not see; the
    // exit status is the verdict's.
    void anotherOwnersFileSaysWhatTheCheckCouldNotSee()
    {
        if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("Needs root to give a file away, and setpriv to check it without CAP_LEASE.");
        QTemporaryDir folder;
        const QString path = folder.filePath("held.mp4");
        QVERIFY(copy(fixture("signed_h264"), path));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QFile writer(path);
        QVERIFY(writer.open(QIODevice::ReadWrite));

        const auto verifyWithoutLeases = [this](const QStringList& arguments) {
            QProcess player;
            player.setProcessEnvironment(environment(m_home.path()));
            QElapsedTimer timer;
            timer.start();
            player.start("setpriv",
                         QStringList { "--bounding-set=-lease", ZELVAR_PLAYER_EXECUTABLE, "--verify" } + arguments);
            return finish(player, timer);
        };
        const QString unseen =
            "no read lease (Permission denied): a program holding it open for writing cannot be seen";
        const Run lines = verifyWithoutLeases({ path });
        QCOMPARE(lines.lines.value(0),
                 path
                     + ": Verified: the signature matches the signed bytes, under a certificate the built-in issuer "
                       "issued for the device; "
                     + unseen);
        QCOMPARE(lines.exitCode, 0);

        const Run json = verifyWithoutLeases({ "--json", path });
        QCOMPARE(json.exitCode, 0);
        QCOMPARE(validatedRecords("another-owners-file.jsonl", json.lines), QStringLiteral("1 records valid"));
        const QJsonObject watch = QJsonDocument::fromJson(json.lines.value(0).toUtf8())["watch"].toObject();
        QCOMPARE(watch["unwatched"], QJsonValue(QJsonArray { "let-go", "no-lease" }));
        QCOMPARE(watch["leaseError"], QJsonValue("Permission denied"));
        QCOMPARE(watch["text"], QJsonValue("not watched after the check; while it was read: " + unseen));
    }

    void aQuitSignalEndsTheCheckWithWhatWasDone_data()
    {
        QTest::addColumn<int>("signalNumber");

        QTest::newRow("Ctrl+C") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        // Not the system's own, which tells of a broken read lease: another process sent it.
        QTest::newRow("SIGIO sent by another process, a read lease held") << int(SIGIO);
    }

    // Ctrl+C, and any signal that asks the process to end, ends the check at once, with what was
    // done written and counted, while a file is still being read, under its read lease, from a
    // disk that does not answer.
    void aQuitSignalEndsTheCheckWithWhatWasDone()
    {
        QFETCH(int, signalNumber);

        QTemporaryDir folder;
        QVERIFY(copy(fixture("signed_h264"), folder.filePath("a-quick.mp4")));
        QVERIFY(
            copy(fixture("signed_h264"), folder.filePath("b-stalled.fault-stall20000@" + kOnlyHashedFault + ".mp4")));

        QProcess player;
        QElapsedTimer timer;
        timer.start();
        start(player, m_home.path(), { folder.path() });
        QVERIFY(player.waitForStarted());
        QByteArray output;
        while (!output.contains("a-quick.mp4: Verified") && player.state() == QProcess::Running
               && timer.elapsed() < kTimeoutMs)
        {
            player.waitForReadyRead(100);
            output += player.readAllStandardOutput();
        }
        QVERIFY2(output.contains("a-quick.mp4: Verified"), output.constData());
        ::kill(pid_t(player.processId()), signalNumber);
        Run run = finish(player, timer);
        run.lines.prepend(QString::fromUtf8(output).trimmed());

        QCOMPARE(run.exitCode, 128 + signalNumber);
        QCOMPARE(run.lines.last(),
                 QStringLiteral("Interrupted: 1 of 2 files checked: 1 verified, 0 tampered, 0 "
                                "unreadable, 0 unsupported"));
        // The log keeps its last lines, which wait in a buffer for the file.
        QFile log(m_home.filePath("Library/Logs/ZelvarMediaPlayer/ZelvarMediaPlayer.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll().trimmed();
        QVERIFY2(logged.endsWith("] [default] [info] Verification exited with code "
                                 + QByteArray::number(128 + signalNumber)),
                 logged.right(300).constData());
        QVERIFY(logged.contains("] Quitting on signal " + QByteArray::number(signalNumber) + "\n"));
        // Long before the stalled read returns.
        QVERIFY2(run.elapsedMs < 15000, qPrintable(QString::number(run.elapsedMs)));
    }

    // On a terminal, standard error shows how far the check is; the results stay on standard output.
    void progressOnATerminal()
    {
        QProcess terminal;
        terminal.setProcessEnvironment(environment(m_home.path()));
        terminal.start("script",
                       { "-qec",
                         QStringLiteral("'%1' --verify '%2' 2>&1 >/dev/null")
                             .arg(ZELVAR_PLAYER_EXECUTABLE, fixture("signed_h264")),
                         "/dev/null" });
        QVERIFY(terminal.waitForFinished(kTimeoutMs));
        const QByteArray shown = terminal.readAllStandardOutput();
        QVERIFY2(shown.contains("\r\033[KVerifying: 0 of 1 files done"), shown.constData());
    }
};

QTEST_GUILESS_MAIN(VerifyCommandTest)
#include "tst_verify_command.moc"
