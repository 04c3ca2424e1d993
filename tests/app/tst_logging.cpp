/*
 * Checks the logging set-up against real spdlog loggers. Before each test, init installs a default
 * logger that writes into a string, so that what becomes of a Qt message can be read back line by
 * line; the flush test swaps in a sink that watches threads instead. The tests of the log file let
 * createDefaultLogger replace the default logger. spdlog's registry is global to the process, so
 * the tests rely on init to replace what the last one left.
 */
#include "LogSetup.h"
#include "QtMessageLog.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <csignal>
#include <latch>
#include <sstream>
#include <thread>

namespace
{
    // Notes whether a flush from another thread than the test's ran with a signal stack.
    class FlushWatch : public spdlog::sinks::base_sink<std::mutex>
    {
    public:
        std::atomic<int> flushesElsewhere = 0;
        std::atomic<bool> allWithSignalStack = true;

    protected:
        void sink_it_(const spdlog::details::log_msg&) override {}
        void flush_() override
        {
            if (std::this_thread::get_id() == m_testThread)
                return;
            // With a null first argument sigaltstack changes nothing and reports the calling
            // thread's own stack, so the question has to be asked here, on the flushing thread.
            stack_t stack = {};
            if (::sigaltstack(nullptr, &stack) != 0 || (stack.ss_flags & SS_DISABLE))
                allWithSignalStack = false;
            // Counted last, so that a test that sees the count also sees the verdict of that
            // flush.
            ++flushesElsewhere;
        }

    private:
        const std::thread::id m_testThread = std::this_thread::get_id();
    };
}

class LoggingTest : public QObject
{
    Q_OBJECT

private:
    std::ostringstream m_output;

    QStringList outputLines() const { return QString::fromStdString(m_output.str()).split(u'\n', Qt::SkipEmptyParts); }

private slots:
    void init()
    {
        // Every test starts with a default logger that writes into m_output and no "qt" logger.
        m_output.str({});
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("default", std::make_shared<spdlog::sinks::ostream_sink_mt>(m_output)));
        // spdlog keeps a logger under its name until it is dropped; one from an earlier test would
        // still write to that test's sinks.
        spdlog::drop("qt");
        Vestiq::configureLogging();
    }

    void loggerPathCreatesMissingFolders()
    {
        const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        QDir(home + "/Library").removeRecursively();

        const std::string path = Vestiq::getLoggerPath("SomeApp");

        // The name serves twice, as folder and as file: SomeApp gives SomeApp/SomeApp.log. The
        // folder must exist once the call has returned.
        QCOMPARE(QString::fromStdString(path), home + "/Library/Logs/SomeApp/SomeApp.log");
        QVERIFY(QFileInfo(home + "/Library/Logs/SomeApp").isDir());
    }

    void messageHandlerWritesQtLogger_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<QString>("expectedEnd");

        QTest::newRow("debug") << int(QtDebugMsg) << QByteArray("default") << "[qt] [debug] [default] text ÿ";
        QTest::newRow("info") << int(QtInfoMsg) << QByteArray("default") << "[qt] [info] [default] text ÿ";
        QTest::newRow("warning") << int(QtWarningMsg) << QByteArray("default") << "[qt] [warning] [default] text ÿ";
        QTest::newRow("critical") << int(QtCriticalMsg) << QByteArray("qml") << "[qt] [critical] [qml] text ÿ";
        // The level written is critical. Called directly, the handler returns and the test goes
        // on; Qt's own abort comes only after a real fatal message.
        QTest::newRow("fatal") << int(QtFatalMsg) << QByteArray("default") << "[qt] [critical] [default] text ÿ";
        QTest::newRow("no category") << int(QtWarningMsg) << QByteArray() << "[qt] [warning] [] text ÿ";
        QTest::newRow("unknown type") << 7 << QByteArray("default") << QString();
    }

    void messageHandlerWritesQtLogger()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, category);
        QFETCH(QString, expectedEnd);

        // An absent category has to reach the handler as a null pointer; constData() alone would
        // give a pointer to an empty string.
        const QMessageLogContext context("file.cpp", 1, "function", category.isNull() ? nullptr : category.constData());
        Vestiq::logQtMessageHandler(static_cast<QtMsgType>(type), context, QStringLiteral("text ÿ"));

        const QStringList lines = outputLines();
        if (expectedEnd.isEmpty())
        {
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
            return;
        }
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(expectedEnd), qPrintable(lines.first()));
        QVERIFY(QRegularExpression(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] )").match(lines.first()).hasMatch());
    }

    void qtLoggerSharesTheDefaultSinks()
    {
        const QtMessageHandler testHandler = qInstallMessageHandler(Vestiq::logQtMessageHandler);
        qWarning() << "through qWarning";
        // Put back before the first check, since a failed check leaves the function at once.
        qInstallMessageHandler(testHandler);

        QCOMPARE(spdlog::get("qt")->sinks(), spdlog::default_logger()->sinks());
        QCOMPARE(outputLines().size(), 1);
        QVERIFY(outputLines().first().endsWith("[qt] [warning] [default] through qWarning"));
    }

    void firstMessagesFromManyThreadsAtOnce()
    {
        constexpr int kThreads = 8;
        constexpr int kRounds = 200;
        for (int round = 0; round < kRounds; ++round)
        {
            // Each round starts without a "qt" logger, so eight threads race to make it. spdlog
            // throws when a name is registered twice, and an exception leaving a thread would end
            // the program.
            spdlog::drop("qt");
            std::latch start(kThreads);
            // Declared after the latch and so destroyed before it: each jthread joins there, and
            // the round is over before the next one drops the logger.
            std::vector<std::jthread> threads;
            for (int i = 0; i < kThreads; ++i)
            {
                threads.emplace_back([&start] {
                    start.arrive_and_wait();
                    Vestiq::logQtMessageHandler(QtInfoMsg, QMessageLogContext(), QStringLiteral("first"));
                });
            }
        }
        // Each message must arrive once and on a line of its own: 8 threads times 200 rounds make
        // 1600 lines.
        QCOMPARE(outputLines().size(), kThreads * kRounds);
    }

    // The periodic flush runs on a thread of its own, which takes a signal stack like every
    // thread of the player.
    void periodicFlushRunsWithASignalStack()
    {
        const auto watch = std::make_shared<FlushWatch>();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("default", watch));
        Vestiq::configureLogging(std::chrono::seconds(1));
        // Flushes one second apart should make two in about two seconds, well within the ten
        // allowed; waiting for the second shows that the flush repeats.
        QTRY_VERIFY_WITH_TIMEOUT(watch->flushesElsewhere >= 2, 10000);
        QVERIFY(watch->allWithSignalStack);
    }

    void existingLogFileIsAppendedTo()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("app.log");
        QFile previous(path);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous run\n");
        previous.close();

        const auto logger = Vestiq::createDefaultLogger(path.toStdString());
        QCOMPARE(logger->sinks().size(), 2u);
        QCOMPARE(spdlog::default_logger(), logger);
        logger->info("this run");
        // The file is read while the logger still exists, so buffered text has to be written out
        // first.
        logger->flush();

        QFile log(path);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray content = log.readAll();
        QVERIFY2(content.startsWith("previous run\n") && content.contains("[default] [info] this run"),
                 content.constData());
    }

    void unopenableLogFileLeavesTheConsole()
    {
        // A regular file where the log folder should be: opening fails even for root.
        QTemporaryDir folder;
        QFile blocker(folder.filePath("Logs"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        std::shared_ptr<spdlog::logger> logger;
        // A log file that cannot be opened must not throw out of the set-up: an exception here
        // fails the test and shows its text.
        try
        {
            logger = Vestiq::createDefaultLogger(folder.filePath("Logs/app.log").toStdString());
        }
        catch (const std::exception& error)
        {
            QFAIL(error.what());
        }
        QCOMPARE(logger->sinks().size(), 1u);
        QCOMPARE(spdlog::default_logger(), logger);
    }
};

QTEST_GUILESS_MAIN(LoggingTest)
#include "tst_logging.moc"
