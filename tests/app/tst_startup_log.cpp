// Runs the built player with a home folder of its own on a small generated clip, stops it with
// a termination signal and reads what it logged.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace
{

    const QString kLogFile = QStringLiteral("Library/Logs/ZelvarMediaPlayer/ZelvarMediaPlayer.log");
    // An earlier run's log, larger than the settings database, caches and anything else the
    // player writes into its home folder.
    constexpr qint64 kFilledLogSize = 1024 * 1024;

    struct Run
    {
        int exitCode = -100;
        QProcess::ExitStatus exitStatus = QProcess::CrashExit;
        QString console;
        QString errors; // standard error
    };

    // What the player process is given besides its home folder, applied between fork and exec.
    using ChildSetup = std::function<void()>;

    // Starts the player, waits until its console shows the awaited text (by default the report of
    // its initial file: the signal handlers are in place by then), sends the signal and waits for
    // the end.
    Run runUntilSignalled(const QString& home, const QStringList& arguments, int signalNumber,
                          const QRegularExpression& awaited = QRegularExpression("initialFile:"),
                          const ChildSetup& childSetup = {})
    {
        QProcess player;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // As in a desktop session; without it Qt warns about the missing folder at start-up.
        const QString runtimeFolder = QDir(home).filePath("runtime");
        QDir().mkpath(runtimeFolder);
        QFile::setPermissions(runtimeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
        player.setProcessEnvironment(environment);
        if (childSetup)
            player.setChildProcessModifier(childSetup);
        player.start(ZELVAR_PLAYER_EXECUTABLE, arguments);

        Run run;
        QDeadlineTimer deadline(30'000);
        while (!awaited.match(run.console).hasMatch() && player.state() != QProcess::NotRunning
               && !deadline.hasExpired())
        {
            player.waitForReadyRead(100);
            run.console += QString::fromUtf8(player.readAllStandardOutput());
        }
        if (player.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(player.processId()), signalNumber);
        if (!player.waitForFinished(30'000))
            player.kill();
        run.console += QString::fromUtf8(player.readAllStandardOutput());
        run.errors = QString::fromUtf8(player.readAllStandardError());
        run.exitCode = player.exitCode();
        run.exitStatus = player.exitStatus();
        return run;
    }

    QStringList logLines(const QString& home)
    {
        QFile log(QDir(home).filePath(kLogFile));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    bool matches(const QString& line, const QString& pattern)
    {
        return QRegularExpression(pattern).match(line).hasMatch();
    }

}

class TestStartupLog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_clips;
    QString m_clip;
    QString m_secondClip;

    static QString makeClip(const QString& path)
    {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg",
                     { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=10", "-c:v",
                       "libx264", "-bf", "0", "-pix_fmt", "yuv420p", path });
        return ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0 ? path : QString();
    }

private slots:
    void initTestCase()
    {
        m_clip = makeClip(m_clips.filePath("clip one.mp4"));
        m_secondClip = makeClip(m_clips.filePath("clip two.mp4"));
        QVERIFY(!m_clip.isEmpty() && !m_secondClip.isEmpty());
    }

    void logRecordsStartAndExit_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("initialFile");

        const QString url = QUrl::fromLocalFile(m_clip).toString();
        QTest::newRow("one file, SIGTERM") << QStringList { m_clip } << SIGTERM << url;
        QTest::newRow("one file, SIGINT") << QStringList { m_clip } << SIGINT << url;
        QTest::newRow("one file, SIGHUP of a closed terminal") << QStringList { m_clip } << SIGHUP << url;
        QTest::newRow("two files") << QStringList { m_clip, m_secondClip } << SIGTERM << url;
        QTest::newRow("no file") << QStringList {} << SIGTERM << QString();
    }

    void logRecordsStartAndExit()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, signalNumber);
        QFETCH(QString, initialFile);
        QTemporaryDir home;

        const Run run = runUntilSignalled(home.path(), arguments, signalNumber);

        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = logLines(home.path());
        QVERIFY2(lines.size() >= 3, qPrintable(run.console));
        QVERIFY2(matches(lines.first(), R"(\] \[default\] \[info\] Application commit version: [0-9a-f]{40}$)"),
                 qPrintable(lines.first()));
        QVERIFY2(lines.at(1).endsWith("] [qt] [debug] [default] initialFile: QUrl(\"" + initialFile + "\")"),
                 qPrintable(lines.at(1)));
        QVERIFY2(lines.last().endsWith("] [default] [info] App exited with code 0"), qPrintable(lines.last()));
    }

    void verdictsAreLogged_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("verdict");

        const QString fixtures = qEnvironmentVariable("ZELVAR_FIXTURE_DIR");
        QTest::newRow("a signed export is verified") << fixtures + "/signed_h264.mp4"
                                                     << R"(\[debug\] \[default\] Validation result  kVerified)";
        QTest::newRow("a changed byte is tampered") << fixtures + "/tampered_signed_byte.mp4"
                                                    << R"(\[debug\] \[default\] Validation result  kTampered)";
        QTest::newRow("a plain clip has no signature, and the line that says so names it")
            << fixtures + "/h264.mp4"
            << "\\[debug\\] \\[default\\] Meta box not found\\. \"[^\"\\n]+/h264\\.mp4\"";
        QTest::newRow("a text file is refused by the reader, which says why")
            << m_clips.filePath("notes.mp4")
            << "\\[debug\\] \\[default\\] Failed to parse file \"[^\"]+notes\\.mp4\" "
               "reason: \"Data is not an ISO media file\"";
    }

    // The verdict of the file given on the command line reaches the log, and the player still
    // ends normally when it is asked to.
    void verdictsAreLogged()
    {
        QFETCH(QString, file);
        QFETCH(QString, verdict);
        QTemporaryDir home;
        QFile text(m_clips.filePath("notes.mp4"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("Not a video, whatever its name says.\n") > 0);
        text.close();

        const QRegularExpression awaited(verdict);
        const Run run = runUntilSignalled(home.path(), { file }, SIGTERM, awaited);

        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = logLines(home.path());
        QVERIFY2(awaited.match(lines.join('\n')).hasMatch(), qPrintable(run.console));
        QVERIFY2(lines.last().endsWith("] [default] [info] App exited with code 0"), qPrintable(lines.last()));
    }

    void laterRunsAppendToTheLog()
    {
        QTemporaryDir home;

        runUntilSignalled(home.path(), { m_clip }, SIGTERM);
        runUntilSignalled(home.path(), { m_clip }, SIGTERM);

        const QStringList lines = logLines(home.path());
        QCOMPARE(lines.filter("Application commit version:").size(), 2);
        QCOMPARE(lines.filter("App exited with code 0").size(), 2);
    }

    // Lines below the error level wait in a buffer for the minute's flush: a fatal signal writes
    // them out with its own line, and still ends the player as it would have.
    void fatalSignalLeavesTheBufferedLines_data()
    {
        QTest::addColumn<int>("signalNumber");

        QTest::newRow("a segmentation fault") << SIGSEGV;
        QTest::newRow("an abort") << SIGABRT;
    }

    void fatalSignalLeavesTheBufferedLines()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir home;
        const auto withoutCoreFile = [] {
            const rlimit none {};
            setrlimit(RLIMIT_CORE, &none);
        };

        const Run run = runUntilSignalled(home.path(), { m_clip }, signalNumber, QRegularExpression("initialFile:"),
                                          withoutCoreFile);

        QCOMPARE(run.exitStatus, QProcess::CrashExit);
        const QStringList lines = logLines(home.path());
        // The line being written when the signal came may be cut short: only those before it count.
        QVERIFY2(lines.size() >= 2, qPrintable(run.console));
        QVERIFY2(lines.first().contains("] [default] [info] Application commit version: "), qPrintable(lines.first()));
        QVERIFY2(lines.last().endsWith(QString("] [default] [critical] Ending on fatal signal %1").arg(signalNumber)),
                 qPrintable(lines.last()));
    }

    void logFileFailures_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<QString>("report");

        // A regular file where the log folders should be: the log file cannot be opened, even by root.
        QTest::newRow("a log folder that cannot be made")
            << "Library" << qint64(-1) << "Cannot open the log file, logging to the console only: ";
        // The size limit fails writes as a full disk does, also for root; the log file is already
        // larger than anything else the player writes.
        QTest::newRow("a log file whose disk is full")
            << QString() << qint64(kFilledLogSize + 64) << "The log file is no longer written: ";
    }

    // A log that cannot be kept is said once on standard error, and the player runs and ends as
    // usual, its console still showing everything.
    void logFileFailures()
    {
        QFETCH(QString, blocker);
        QFETCH(qint64, sizeLimit);
        QFETCH(QString, report);
        QTemporaryDir home;
        if (!blocker.isEmpty())
        {
            QFile file(home.filePath(blocker));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        else
        {
            QVERIFY(QDir(home.path()).mkpath(QFileInfo(kLogFile).path()));
            QFile log(home.filePath(kLogFile));
            QVERIFY(log.open(QIODevice::WriteOnly));
            QVERIFY(log.write(QByteArray(kFilledLogSize, 'x')) == kFilledLogSize);
        }
        const auto limitFileSize = [sizeLimit] {
            if (sizeLimit < 0)
                return;
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit { rlim_t(sizeLimit), rlim_t(sizeLimit) };
            setrlimit(RLIMIT_FSIZE, &limit);
        };

        const Run run =
            runUntilSignalled(home.path(), { m_clip }, SIGTERM, QRegularExpression("initialFile:"), limitFileSize);

        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.console.contains("App exited with code 0"), qPrintable(run.console));
        const QStringList reports = run.errors.split(u'\n').filter("log file", Qt::CaseInsensitive);
        QVERIFY2(reports.size() == 1, qPrintable(run.errors));
        QVERIFY2(reports.first().startsWith(report), qPrintable(reports.first()));
    }
};

QTEST_GUILESS_MAIN(TestStartupLog)
#include "tst_startup_log.moc"
