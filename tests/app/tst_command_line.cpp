// What a start without --verify asks for, read from its arguments.
#include <CommandLine.h>

#include <QTest>

using Vestiq::StartRequest;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void argumentsAskFor_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");

        QTest::newRow("nothing: the first screen") << QStringList {} << int(StartRequest::Open) << QString();
        QTest::newRow("a file") << QStringList { "a.mp4" } << int(StartRequest::Open) << "a.mp4";
        QTest::newRow("--help") << QStringList { "--help" } << int(StartRequest::Help) << QString();
        QTest::newRow("-h") << QStringList { "-h" } << int(StartRequest::Help) << QString();
        QTest::newRow("help after a file") << QStringList { "a.mp4", "--help" } << int(StartRequest::Help) << QString();
        QTest::newRow("help beside an unknown option")
            << QStringList { "--fast", "-h" } << int(StartRequest::Help) << QString();
        QTest::newRow("--version") << QStringList { "--version" } << int(StartRequest::Version) << QString();
        QTest::newRow("a file named --help, given as ./--help")
            << QStringList { "./--help" } << int(StartRequest::Open) << "./--help";
        QTest::newRow("a file named --help, given after --")
            << QStringList { "--", "--help" } << int(StartRequest::Open) << "--help";
        QTest::newRow("a file named -") << QStringList { "-" } << int(StartRequest::Open) << "-";
        QTest::newRow("an unknown option")
            << QStringList { "--fast", "a.mp4" } << int(StartRequest::Unusable) << QString();
        QTest::newRow("two files") << QStringList { "a.mp4", "b.mp4" } << int(StartRequest::Unusable) << QString();
        QTest::newRow("a file before -- and one after")
            << QStringList { "a.mp4", "--", "b.mp4" } << int(StartRequest::Unusable) << QString();
    }

    void argumentsAskFor()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, kind);
        QFETCH(QString, file);

        const StartRequest request = Vestiq::startRequest(QStringList { "ZelvarMediaPlayer" } + arguments);
        QCOMPARE(int(request.kind), kind);
        QCOMPARE(request.file, file);
        QCOMPARE(request.problem.isEmpty(), kind != StartRequest::Unusable);
        QCOMPARE(Vestiq::initialFileFromArguments(QStringList { "ZelvarMediaPlayer" } + arguments),
                 file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
