// What a start without --verify asks for, read from its arguments.
#include <CommandLine.h>
#include <videoparser/FileNames.h>

#include <QTest>

using Vestiq::StartRequest;

// Runs tables of arguments through the readers of the command line. Arguments and files are byte
// arrays throughout, since a file name need not be valid text.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void argumentsAskFor_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<int>("kind");
        // Empty for each kind but Open, and for Open without a file.
        QTest::addColumn<QByteArray>("file");

        using Bytes = QList<QByteArray>;
        QTest::newRow("nothing: the first screen") << Bytes {} << int(StartRequest::Open) << QByteArray();
        QTest::newRow("a file") << Bytes { "a.mp4" } << int(StartRequest::Open) << QByteArray("a.mp4");
        // The byte 0xff occurs nowhere in UTF-8, so a detour through decoded text would lose it
        // and the file could not be found again.
        QTest::newRow("a name that is not UTF-8 keeps its bytes")
            << Bytes { "/exports/bad\xff.mp4" } << int(StartRequest::Open) << QByteArray("/exports/bad\xff.mp4");
        QTest::newRow("--help") << Bytes { "--help" } << int(StartRequest::Help) << QByteArray();
        QTest::newRow("-h") << Bytes { "-h" } << int(StartRequest::Help) << QByteArray();
        QTest::newRow("help after a file") << Bytes { "a.mp4", "--help" } << int(StartRequest::Help) << QByteArray();
        // Help wins over the unknown option, which without -h makes the request Unusable, as the
        // row with --fast and a.mp4 shows.
        QTest::newRow("help beside an unknown option")
            << Bytes { "--fast", "-h" } << int(StartRequest::Help) << QByteArray();
        QTest::newRow("--version") << Bytes { "--version" } << int(StartRequest::Version) << QByteArray();
        QTest::newRow("a file named --help, given as ./--help")
            << Bytes { "./--help" } << int(StartRequest::Open) << QByteArray("./--help");
        // The -- itself is no file; it makes the next argument one, even if that looks like an
        // option.
        QTest::newRow("a file named --help, given after --")
            << Bytes { "--", "--help" } << int(StartRequest::Open) << QByteArray("--help");
        QTest::newRow("a file named -") << Bytes { "-" } << int(StartRequest::Open) << QByteArray("-");
        QTest::newRow("an unknown option")
            << Bytes { "--fast", "a.mp4" } << int(StartRequest::Unusable) << QByteArray();
        QTest::newRow("two files") << Bytes { "a.mp4", "b.mp4" } << int(StartRequest::Unusable) << QByteArray();
        // Files on both sides of -- count together: one before and one after are two, and a start
        // opens one at most.
        QTest::newRow("a file before -- and one after")
            << Bytes { "a.mp4", "--", "b.mp4" } << int(StartRequest::Unusable) << QByteArray();
    }

    // The file to open is the bytes given, and its URL gives them back.
    void argumentsAskFor()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(int, kind);
        QFETCH(QByteArray, file);

        // The program's own name comes first, as in argv, and must not be taken for the file.
        const QList<QByteArray> command = QList<QByteArray> { "ZelvarMediaPlayer" } + arguments;
        const StartRequest request = Vestiq::startRequest(command);
        QCOMPARE(int(request.kind), kind);
        QCOMPARE(request.file, file);
        // A problem is worded exactly when the request is Unusable; help and version carry none.
        QCOMPARE(request.problem.isEmpty(), kind != StartRequest::Unusable);
        const QUrl initialFile = Vestiq::initialFileFromArguments(command);
        QCOMPARE(initialFile.isEmpty(), file.isEmpty());
        // The way through the URL must lose nothing: the 0xff in the name has to come back as the
        // same single byte.
        QCOMPARE(TavroParser::localFileBytes(initialFile), file);
    }

    void verifyArgumentsAskFor_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<int>("jobs"); // 0: not given
        QTest::addColumn<QList<QByteArray>>("paths");
        QTest::addColumn<QString>("problem");

        using Bytes = QList<QByteArray>;
        QTest::newRow("a file") << Bytes { "a.mp4" } << false << false << 0 << Bytes { "a.mp4" } << QString();
        QTest::newRow("a name that is not UTF-8 keeps its bytes")
            << Bytes { "evil\xff.mp4", "--json" } << true << false << 0 << Bytes { "evil\xff.mp4" } << QString();
        // --jobs takes the argument after it, so 3 is no path; a, b and the lone - stay in the
        // order given.
        QTest::newRow("options among the paths") << Bytes { "a", "--recursive", "--jobs", "3", "b", "-" } << false
                                                 << true << 3 << Bytes { "a", "b", "-" } << QString();
        QTest::newRow("--jobs=N") << Bytes { "--jobs=70", "a" } << false << false << 70 << Bytes { "a" } << QString();
        // json stays false here, since after -- the word --json is only a name.
        QTest::newRow("after --, an option is a path")
            << Bytes { "--", "--json", "-x" } << false << false << 0 << Bytes { "--json", "-x" } << QString();
        QTest::newRow("no path") << Bytes { "--json" } << true << false << 0 << Bytes {}
                                 << "no file or folder to verify";
        QTest::newRow("--jobs without its number") << Bytes { "a", "--jobs" } << false << false << 0 << Bytes { "a" }
                                                   << "--jobs takes a number of files at once, 1 or more";
        // Jobs and paths are not compared in a row with a problem, so their values here have no
        // effect.
        QTest::newRow("--jobs 0") << Bytes { "--jobs", "0", "a" } << false << false << 0 << Bytes {}
                                  << "--jobs takes a number of files at once, 1 or more";
        // The escape byte 0x1b is 27, octal 033, and has to show as the four characters \033;
        // written raw, it would make the terminal that prints the message obey it.
        QTest::newRow("an unknown option, shown escaped") << Bytes { "a", "--f\x1b[8mast" } << false << false << 0
                                                          << Bytes { "a" } << "unknown option --f\\033[8mast";
    }

    // The paths are the bytes given, whatever they are; options may stand anywhere before "--".
    void verifyArgumentsAskFor()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(bool, json);
        QFETCH(bool, recursive);
        QFETCH(int, jobs);
        QFETCH(QList<QByteArray>, paths);
        QFETCH(QString, problem);

        const Vestiq::VerifyRequest request =
            Vestiq::verifyRequest(QList<QByteArray> { "ZelvarMediaPlayer", "--verify" } + arguments);
        QCOMPARE(request.problem, problem);
        if (!problem.isEmpty())
            return;
        QCOMPARE(request.json, json);
        QCOMPARE(request.recursive, recursive);
        // value_or(0) turns a missing number into the 0 of the table; the two cannot be confused,
        // as a given 0 is refused with a problem.
        QCOMPARE(request.jobs.value_or(0), jobs);
        QCOMPARE(request.paths, paths);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
