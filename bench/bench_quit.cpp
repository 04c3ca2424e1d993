// How soon the real player ends once asked to: started on a signed export, a second after its
// first frame (paused there as it opens, or playing after a click on the picture), sent SIGTERM,
// or its close button clicked (xdotool, under the window manager); each from the signal or the
// click until the process has ended, with its exit code.
// mpv, sent SIGTERM in the same rounds, stands beside it. --before gives another build's player,
// whose runs alternate with this one's in every round. Goal: the player ends within 300 ms.
// Needs an X server with a window manager:
// tests/support/with-window-manager.sh bench_quit [--folder DIR] [--rounds N] [--player PROGRAM]
//     [--before PROGRAM] [--file FILE | MiB (default 2048)]

#include "FacadeBenchEnvironment.h"
#include "LargeSignedExport.h"
#include "ProcessStart.h"
#include "ProgramWindow.h"
#include "ScreenFrame.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <signal.h>

#ifndef ZELVAR_PLAYER
#error "ZELVAR_PLAYER must name the player's program"
#endif

namespace
{
    constexpr int kEndTimeoutMs = 30000;
    // The close button's middle in the player's window: its title bar is 32 pixels high, the
    // button 14 wide at 16 from the left edge.
    constexpr int kCloseX = 23, kCloseY = 16;

    struct Ending
    {
        qint64 ms = -1;
        int exitCode = -1;
    };

    // Starts the program in the home, waits until its frame has been on screen for a second,
    // asks it to end with `ask` and times from then until the process has ended.
    Ending timeEnd(const QString& program, const QStringList& arguments, const QTemporaryDir& home,
                   const std::function<bool(qint64 pid)>& ask, bool play)
    {
        if (!Bench::waitUntilScreenClear())
            return {};
        Bench::StartedProgram started(program, arguments, home);
        started.process.setStandardOutputFile(QProcess::nullDevice());
        if (!started.start() || !Bench::waitForFrame(started.process, 60000))
        {
            std::fprintf(stderr, "no frame on screen from %s\n", qPrintable(program));
            return {};
        }
        const qint64 pid = started.process.processId();
        if (play && !Bench::clickPicture(pid))
        {
            std::fprintf(stderr, "the picture of %s could not be clicked\n", qPrintable(program));
            return {};
        }
        Bench::waitFor([] { return false; }, 1000);
        QElapsedTimer timer;
        timer.start();
        if (!ask(pid) || !started.process.waitForFinished(kEndTimeoutMs))
        {
            std::fprintf(stderr, "%s did not end when asked\n", qPrintable(program));
            return {};
        }
        return { timer.elapsed(),
                 started.process.exitStatus() == QProcess::NormalExit ? started.process.exitCode() : -1 };
    }

    bool terminate(qint64 pid) { return ::kill(pid_t(pid), SIGTERM) == 0; }

    bool clickClose(qint64 pid)
    {
        const QString window = Bench::windowOf(pid);
        return !window.isEmpty()
            && Bench::xdotool({ "mousemove", "--window", window, QString::number(kCloseX), QString::number(kCloseY),
                                "click", "1" })
                   .has_value();
    }

    struct Row
    {
        QString name;
        QString program;
        QStringList arguments;
        std::function<bool(qint64)> ask;
        bool play = false;
        std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
        std::vector<qint64> ms {};
        bool exitCodesZero = true;
    };
}

int main(int argc, char* argv[])
{
    const auto application = Bench::startScreenBench(argc, argv, "bench_quit");
    if (!application || !Bench::mpvInstalled())
        return 2;
    QCommandLineParser options;
    options.addPositionalArgument("MiB", "size of the export (default 2048)");
    options.addOption({ "folder", "where the export is written", "DIR" });
    options.addOption({ "file", "a signed export to use instead of writing one", "FILE" });
    options.addOption({ "rounds", "rounds (default 7)", "N", "7" });
    options.addOption({ "player", "another build's player program", "PROGRAM" });
    options.addOption({ "before", "a player to compare with, run in turn with the other", "PROGRAM" });
    options.process(*application);
    const int rounds = options.value("rounds").toInt();

    QString path = options.value("file");
    std::unique_ptr<QTemporaryDir> folder;
    if (path.isEmpty())
    {
        folder = std::make_unique<QTemporaryDir>(options.isSet("folder") ? options.value("folder") + "/bench-XXXXXX"
                                                                         : QString());
        const qint64 mib = options.positionalArguments().value(0, "2048").toLongLong();
        std::printf("writing a signed export of %lld MiB\n", mib);
        std::fflush(stdout);
        if (folder->isValid())
            path = Bench::makeLargeSignedExport(folder->path(), mib, Bench::Stream::CameraH264);
        if (path.isEmpty())
            return 1;
    }
    std::printf("file: %s, %lld bytes; load average %.2f\n", qPrintable(path), QFileInfo(path).size(),
                Bench::loadAverage());

    QStringList players;
    if (options.isSet("before"))
        players << options.value("before");
    players << (options.value("player").isEmpty() ? QStringLiteral(ZELVAR_PLAYER) : options.value("player"));
    std::vector<Row> rows;
    rows.push_back({ "mpv, SIGTERM", "mpv", { "--no-terminal", path }, &terminate });
    for (qsizetype i = 0; i < players.size(); ++i)
    {
        const QString which = players.size() > 1 ? (i == 0 ? "before, " : "after, ") : QString();
        rows.push_back({ "player, " + which + "SIGTERM, paused", players[i], { path }, &terminate });
        rows.push_back({ "player, " + which + "SIGTERM, playing", players[i], { path }, &terminate, true });
        rows.push_back({ "player, " + which + "close button, playing", players[i], { path }, &clickClose, true });
    }
    // Once each, to bring the file's head, the libraries and the plugins into memory, and to fill
    // each program's home.
    for (const Row& row : rows)
        if (timeEnd(row.program, row.arguments, *row.home, row.ask, row.play).ms < 0)
            return 1;
    for (int round = 0; round < rounds; ++round)
    {
        QStringList line;
        for (Row& row : rows)
        {
            const Ending ending = timeEnd(row.program, row.arguments, *row.home, row.ask, row.play);
            if (ending.ms < 0)
                return 1;
            row.ms.push_back(ending.ms);
            row.exitCodesZero = row.exitCodesZero && ending.exitCode == 0;
            line << QStringLiteral("%1 %2").arg(row.name).arg(ending.ms);
        }
        std::printf("round %d, ms to the end: %s; load average %.2f\n", round, qPrintable(line.join(", ")),
                    Bench::loadAverage());
        std::fflush(stdout);
    }
    std::printf("asked to end until the process ended, ms:\n");
    for (const Row& row : rows)
        std::printf("%-44s median %5lld%s (%s)%s\n", qPrintable(row.name), Bench::median(row.ms),
                    row.program == "mpv" ? "" : " (goal <= 300)", qPrintable(Bench::joined(row.ms)),
                    row.exitCodesZero ? "" : ", an exit code other than 0");
    std::printf("%d rounds; load average %.2f\n", rounds, Bench::loadAverage());
    return 0;
}
