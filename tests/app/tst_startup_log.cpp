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
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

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
    // What is done to the running player to end it.
    using Ending = std::function<void(QProcess& player)>;

    void send(const QProcess& player, int signalNumber)
    {
        if (player.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(player.processId()), signalNumber);
    }

    // Starts the player with a home folder of its own.
    void start(QProcess& player, const QString& home, const QStringList& arguments, const ChildSetup& childSetup)
    {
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
    }

    // Starts the player, waits until its console shows the awaited text (by default the report of
    // its initial file: the signal handlers are in place by then), ends it and waits for the end.
    Run runUntilEnded(const QString& home, const QStringList& arguments, const Ending& ending,
                      const QRegularExpression& awaited = QRegularExpression("initialFile:"),
                      const ChildSetup& childSetup = {})
    {
        QProcess player;
        start(player, home, arguments, childSetup);

        Run run;
        QDeadlineTimer deadline(30'000);
        while (!awaited.match(run.console).hasMatch() && player.state() != QProcess::NotRunning
               && !deadline.hasExpired())
        {
            player.waitForReadyRead(100);
            run.console += QString::fromUtf8(player.readAllStandardOutput());
        }
        ending(player);
        if (!player.waitForFinished(30'000))
            player.kill();
        run.console += QString::fromUtf8(player.readAllStandardOutput());
        run.errors = QString::fromUtf8(player.readAllStandardError());
        run.exitCode = player.exitCode();
        run.exitStatus = player.exitStatus();
        return run;
    }

    Run runUntilSignalled(const QString& home, const QStringList& arguments, int signalNumber,
                          const QRegularExpression& awaited = QRegularExpression("initialFile:"),
                          const ChildSetup& childSetup = {})
    {
        return runUntilEnded(
            home, arguments, [signalNumber](QProcess& player) { send(player, signalNumber); }, awaited, childSetup);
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

    // What a signal does to the player.
    enum class Course
    {
        Quit,
        Fatal,
        Ignored,
    };

    // How the signal reaches it.
    enum class Sending
    {
        Kill,
        // Sent, but the player was started with the signal ignored.
        IgnoredAtStart,
    };

}

Q_DECLARE_METATYPE(Course)
Q_DECLARE_METATYPE(Sending)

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
        QTest::addColumn<QString>("initialFile");

        const QString url = QUrl::fromLocalFile(m_clip).toString();
        QTest::newRow("one file") << QStringList { m_clip } << url;
        QTest::newRow("a file given after --") << QStringList { "--", m_clip } << url;
        QTest::newRow("no file") << QStringList {} << QString();
    }

    void logRecordsStartAndExit()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, initialFile);
        QTemporaryDir home;

        const Run run = runUntilSignalled(home.path(), arguments, SIGTERM);

        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        // Where the package's shared plugin registry is installed, the player says that it uses it.
        QStringList lines = logLines(home.path());
        lines.removeIf([](const QString& line) { return line.contains("] GStreamer uses the plugin registry "); });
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
            << "\\[warning\\] \\[default\\] Failed to parse file \"[^\"]+notes\\.mp4\" "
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

    // Every signal whose default action would end the player keeps the log, whose lines below
    // the error level wait in a buffer for the minute's flush: the signals that ask it to end, and
    // a SIGIO that another process sends, quit as the close button does; a fault, an abort and the others that dump
    // core write the last words and end the player by the same signal; a write to a closed console or beyond the file
    // size limit fails instead of ending it.
    void signalsKeepTheLog_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<Course>("course");
        QTest::addColumn<Sending>("sending");

        const std::pair<int, const char*> quits[] {
            { SIGTERM, "SIGTERM" },
            { SIGINT, "SIGINT of Ctrl+C" },
            { SIGHUP, "SIGHUP of a closed terminal" },
            { SIGUSR1, "SIGUSR1" },
            { SIGUSR2, "SIGUSR2" },
            { SIGALRM, "SIGALRM" },
            { SIGVTALRM, "SIGVTALRM" },
            { SIGPROF, "SIGPROF" },
            { SIGPWR, "SIGPWR of a power failure" },
            // The system's own tells of a broken read lease and ends nothing.
            { SIGIO, "SIGIO sent by another process" },
        };
        for (const auto& [number, name] : quits)
            QTest::newRow(name) << number << Course::Quit << Sending::Kill;
        const std::pair<int, const char*> fatal[] {
            { SIGSEGV, "SIGSEGV" }, { SIGBUS, "SIGBUS" },   { SIGILL, "SIGILL" },   { SIGFPE, "SIGFPE" },
            { SIGABRT, "SIGABRT" }, { SIGQUIT, "SIGQUIT" }, { SIGXCPU, "SIGXCPU" }, { SIGSTKFLT, "SIGSTKFLT" },
            { SIGSYS, "SIGSYS" },   { SIGTRAP, "SIGTRAP" },
        };
        for (const auto& [number, name] : fatal)
            QTest::newRow(name) << number << Course::Fatal << Sending::Kill;
        QTest::newRow("SIGPIPE") << SIGPIPE << Course::Ignored << Sending::Kill;
        QTest::newRow("SIGXFSZ") << SIGXFSZ << Course::Ignored << Sending::Kill;
        QTest::newRow("SIGHUP ignored by whoever started the player (nohup)")
            << SIGHUP << Course::Ignored << Sending::IgnoredAtStart;
    }

    void signalsKeepTheLog()
    {
        QFETCH(int, signalNumber);
        QFETCH(Course, course);
        QFETCH(Sending, sending);
        QTemporaryDir home;
        // As a player started from the desktop: every signal at its default, none blocked, no
        // core file; or with the one signal ignored.
        const auto asStarted = [signalNumber, sending] {
            sigset_t unblocked;
            sigemptyset(&unblocked);
            ::sigprocmask(SIG_SETMASK, &unblocked, nullptr);
            for (int number = 1; number < SIGRTMIN; ++number)
                ::signal(number, SIG_DFL);
            if (sending == Sending::IgnoredAtStart)
                ::signal(signalNumber, SIG_IGN);
            const rlimit noCoreFile {};
            ::setrlimit(RLIMIT_CORE, &noCoreFile);
        };
        const auto end = [signalNumber, course](QProcess& player) {
            send(player, signalNumber);
            if (course != Course::Ignored)
                return;
            // Had the signal ended it, it would have done so by now.
            player.waitForFinished(500);
            send(player, SIGTERM);
        };

        const Run run = runUntilEnded(home.path(), { m_clip }, end, QRegularExpression("initialFile:"), asStarted);

        // The line being written when a fatal signal came may be cut short or missing, or follow
        // the last words: a signal sent from elsewhere lets the player's threads go on until the
        // speaker ends the process. Only the first line and the last words count then.
        const QStringList lines = logLines(home.path());
        QVERIFY2(lines.size() >= 2, qPrintable(run.console + run.errors));
        QVERIFY2(lines.first().contains("] [default] [info] Application commit version: "), qPrintable(lines.first()));
        const QString quitting = QStringLiteral("] [qt] [info] [default] Quitting on signal %1");
        if (course == Course::Fatal)
        {
            QCOMPARE(run.exitStatus, QProcess::CrashExit);
            QCOMPARE(run.exitCode, signalNumber);
            const QRegularExpression lastWords(
                QString(R"(\] \[default\] \[critical\] Ending on fatal signal %1$)").arg(signalNumber));
            QVERIFY2(lines.filter(lastWords).size() == 1, qPrintable(lines.join(u'\n')));
            return;
        }
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines.filter("] [qt] [debug] [default] initialFile: ").size(), 1);
        const int quitSignal = course == Course::Quit ? signalNumber : SIGTERM;
        QCOMPARE(lines.filter(QRegularExpression(R"(\] Quitting on signal \d+$)")),
                 lines.filter(quitting.arg(quitSignal)));
        QCOMPARE(lines.filter(quitting.arg(quitSignal)).size(), 1);
        QVERIFY2(lines.last().endsWith("] [default] [info] App exited with code 0"), qPrintable(lines.last()));
    }

    // The reader of the player's console goes (a pipe to another program that ended): the next
    // line there fails instead of ending the player with SIGPIPE, and the log file keeps it all.
    void aConsoleWhoseReaderIsGone()
    {
        QTemporaryDir home;
        int console[2];
        QVERIFY(::pipe2(console, O_CLOEXEC) == 0);
        const int writeEnd = console[1];
        QProcess player;
        start(player, home.path(), { m_clip }, [writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
        ::close(console[1]);
        QVERIFY(player.waitForStarted());
        QByteArray shown;
        QDeadlineTimer deadline(30'000);
        while (!shown.contains("initialFile:") && !deadline.hasExpired())
        {
            pollfd readable { console[0], POLLIN, 0 };
            if (::poll(&readable, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t count = ::read(console[0], buffer, sizeof buffer);
            if (count <= 0)
                break;
            shown.append(buffer, count);
        }
        ::close(console[0]);
        QVERIFY2(shown.contains("initialFile:"), shown.constData());

        // Its quit writes a line to the console.
        send(player, SIGTERM);
        QVERIFY(player.waitForFinished(30'000));

        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.exitCode(), 0);
        const QStringList lines = logLines(home.path());
        QCOMPARE(lines.filter("] [qt] [info] [default] Quitting on signal 15").size(), 1);
        QVERIFY2(!lines.isEmpty() && lines.last().endsWith("] [default] [info] App exited with code 0"),
                 qPrintable(lines.join('\n')));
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
        // The player itself ignores the limit's signal, so that the write fails instead.
        const auto limitFileSize = [sizeLimit] {
            if (sizeLimit < 0)
                return;
            ::signal(SIGXFSZ, SIG_DFL);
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
