// Runs the built player with a home folder of its own on a small generated clip, stops it with
// a termination signal and reads what it logged.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace
{

    const QString kLogFile = QStringLiteral("Library/Logs/ZelvarMediaPlayer/ZelvarMediaPlayer.log");

    struct Run
    {
        int exitCode = -100;
        QProcess::ExitStatus exitStatus = QProcess::CrashExit;
        QString console;
    };

    // Starts the player, waits until its console shows the awaited text (by default the report of
    // its initial file: the signal handlers are in place by then), sends the signal and waits for
    // the end.
    Run runUntilSignalled(const QString& home, const QStringList& arguments, int signalNumber,
                          const QRegularExpression& awaited = QRegularExpression("initialFile:"))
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
        player.setProcessChannelMode(QProcess::MergedChannels);
        player.start(ZELVAR_PLAYER_EXECUTABLE, arguments);

        Run run;
        QDeadlineTimer deadline(30'000);
        while (!awaited.match(run.console).hasMatch() && player.state() != QProcess::NotRunning
               && !deadline.hasExpired())
        {
            player.waitForReadyRead(100);
            run.console += QString::fromUtf8(player.readAll());
        }
        if (player.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(player.processId()), signalNumber);
        if (!player.waitForFinished(30'000))
            player.kill();
        run.console += QString::fromUtf8(player.readAll());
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
        QTest::newRow("a plain clip has no signature") << fixtures + "/h264.mp4"
                                                       << R"(\[debug\] \[default\] Meta box not found\.)";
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

    void unwritableLogFolderKeepsTheConsole()
    {
        // A regular file where the log folders should be: the log file cannot be opened, even by root.
        QTemporaryDir home;
        QFile blocker(home.filePath("Library"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        const Run run = runUntilSignalled(home.path(), { m_clip }, SIGTERM);

        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.console.contains("Cannot open the log file, logging to the console only"),
                 qPrintable(run.console));
        QVERIFY2(run.console.contains("App exited with code 0"), qPrintable(run.console));
    }
};

QTEST_GUILESS_MAIN(TestStartupLog)
#include "tst_startup_log.moc"
