// Files of millions of boxes, checked by the real player's command line (`--verify`, the parser
// that the window uses too), each from the process start until the player has given its verdict:
// hostile files of empty 8-byte boxes side by side at the top level (15.7 million, 120 MiB; 14.5
// million, 116 MB; 4 million, 32 MB), inside a movie box (4 million) and inside a meta box (3
// million), against the same player refusing a small file of the same kind, whose peak resident
// memory is the player's own; movie boxes nested 8 million deep (64 MB), and 30 of them around a
// box of 64 MiB; and a signed export of six million reference times, one every millisecond, until
// it is verified. Rounds alternate between the files. Goals: every hostile file refused or judged
// within 10 s on a quiet machine, at a peak within 300 MiB of the player's own, the nested ones
// within 5 s at a peak of 300 MiB in all; the export verified, no slower than before: --before
// gives another build's player, whose runs alternate with this one's in every round.
// bench_many_boxes [--folder DIR] [--rounds N] [--player PROGRAM] [--before PROGRAM]

#include "FacadeBenchEnvironment.h"
#include "ProcessStart.h"

#include <BoxBytes.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#ifndef ZELVAR_PLAYER
#error "ZELVAR_PLAYER must name the player's program"
#endif
#ifndef ZELVAR_MAKE_HOSTILE_FILE
#error "ZELVAR_MAKE_HOSTILE_FILE must name the maker of hostile files"
#endif

namespace
{
    constexpr qint64 kExportMilliseconds = 6'000'000;

    // What one round of a file gave: -1 when the player could not be run.
    struct Figures
    {
        qint64 ms = -1;
        qint64 peakMiB = -1;
        int exitCode = -1;
        QByteArray verdict;
    };

    // The player's --verify on the file, from its start until it ends: its wall time, its peak
    // resident memory as the kernel counted it, its exit status and the line it printed.
    Figures verify(const QString& player, const QString& path, const QString& home, const QString& output)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("LANGUAGE", "en");
        std::vector<std::string> variables;
        for (const QString& variable : environment.toStringList())
            variables.push_back(variable.toStdString());
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = player.toStdString();
        std::string option = "--verify";
        std::string file = path.toStdString();
        char* argv[] = { program.data(), option.data(), file.data(), nullptr };

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.toStdString().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        QElapsedTimer timer;
        timer.start();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return {};
        int status = 0;
        rusage usage {};
        if (::wait4(pid, &status, 0, &usage) != pid)
            return {};
        Figures figures { timer.elapsed(), usage.ru_maxrss / 1024, WIFEXITED(status) ? WEXITSTATUS(status) : -1, {} };
        QFile printed(output);
        if (printed.open(QIODevice::ReadOnly))
            figures.verdict = printed.readLine().trimmed();
        return figures;
    }

    // The head, then the bytes of `boxes` empty boxes, then the tail, written in blocks.
    bool writeEmptyBoxes(const QString& path, const BoxBytes::Bytes& head, qint64 boxes, const BoxBytes::Bytes& tail)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block = QByteArray("\0\0\0\x08"
                                            "free",
                                            8)
                                     .repeated(1 << 16);
        bool written = file.write(reinterpret_cast<const char*>(head.data()), qint64(head.size())) > 0;
        for (qint64 left = boxes; written && left > 0; left -= block.size() / 8)
            written = file.write(block.constData(), std::min<qint64>(left * 8, block.size())) > 0;
        return written && file.write(reinterpret_cast<const char*>(tail.data()), qint64(tail.size())) >= 0;
    }

    // A file that the tests' maker of hostile files writes.
    bool writeHostileFile(const QString& path, const QString& kind)
    {
        return QProcess::execute(QStringLiteral(ZELVAR_MAKE_HOSTILE_FILE), { kind, path }) == 0;
    }

    struct Row
    {
        const char* what;
        QString path;
        // The exit status the player should end with: 0 verified, 2 unsupported.
        int expectedExit;
        // The rounds of each player.
        std::vector<std::vector<Figures>> rounds;
    };

    std::vector<qint64> column(const std::vector<Figures>& rounds, qint64 Figures::*figure)
    {
        std::vector<qint64> values;
        for (const Figures& round : rounds)
            values.push_back(round.*figure);
        return values;
    }
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.addOption({ "folder", "where the files are written", "DIR" });
    options.addOption({ "rounds", "rounds (default 3)", "N", "3" });
    options.addOption({ "player", "another build's player program", "PROGRAM" });
    options.addOption({ "before", "a player to compare with, run in turn with the other", "PROGRAM" });
    options.process(application);
    QStringList players;
    if (options.isSet("before"))
        players << options.value("before");
    players << (options.value("player").isEmpty() ? QStringLiteral(ZELVAR_PLAYER) : options.value("player"));
    const int rounds = options.value("rounds").toInt();

    using namespace BoxBytes;
    QTemporaryDir folder(options.isSet("folder") ? options.value("folder") + "/bench-XXXXXX" : QString());
    const QTemporaryDir home;
    const QString output = folder.filePath("verdict.txt");
    std::printf("writing the files; load average %.2f\n", Bench::loadAverage());
    std::fflush(stdout);
    const Bytes ftyp = Box("ftyp", Cat({ Text("isom"), U32(0) }));
    const auto movieOf = [&](uint32_t boxes) { return Cat({ ftyp, Header(8 + 8 * boxes, "moov") }); };
    const auto metaOf = [&](uint32_t boxes) { return Cat({ ftyp, Header(12 + 8 * boxes, "meta"), U32(0) }); };
    std::vector<Row> rows {
        // Refused the same way, for a framing fault after a thousand boxes.
        { "small file refused (the player's own)", folder.filePath("small.mp4"), 2, {} },
        { "15.7 million free boxes, 120 MiB", folder.filePath("free-15.7M.mp4"), 2, {} },
        { "14.5 million free boxes, 116 MB", folder.filePath("free-14.5M.mp4"), 2, {} },
        { "4 million free boxes, 32 MB", folder.filePath("free-4M.mp4"), 2, {} },
        { "4 million boxes in moov", folder.filePath("moov-4M.mp4"), 2, {} },
        { "3 million boxes in meta", folder.filePath("meta-3M.mp4"), 2, {} },
        { "8 million nested movie boxes, 64 MB", folder.filePath("deep-top.mp4"), 2, {} },
        { "30 movie boxes around 64 MiB", folder.filePath("moov-64mib.mp4"), 2, {} },
        { "six-million-reference export verified", {}, 0, {} },
    };
    rows.back().path = Bench::makeMillisecondReferenceExport(folder.path(), kExportMilliseconds);
    if (!folder.isValid() || rows.back().path.isEmpty() || !writeEmptyBoxes(rows[0].path, ftyp, 1000, Header(5, "free"))
        || !writeEmptyBoxes(rows[1].path, ftyp, 15'728'640, {}) || !writeEmptyBoxes(rows[2].path, ftyp, 14'500'000, {})
        || !writeEmptyBoxes(rows[3].path, ftyp, 4'000'000, {})
        || !writeEmptyBoxes(rows[4].path, movieOf(4'000'000), 4'000'000, {})
        || !writeEmptyBoxes(rows[5].path, metaOf(3'000'000), 3'000'000, {})
        || !writeHostileFile(rows[6].path, "deep-top") || !writeHostileFile(rows[7].path, "moov-64mib"))
        return 1;
    for (const QString& player : players)
        std::printf("player: %s\n", qPrintable(player));

    // Once each, to bring the files into the page cache and the players' libraries into memory.
    for (const QString& player : players)
        for (const Row& row : rows)
            if (verify(player, row.path, home.path(), output).ms < 0)
                return 1;
    for (Row& row : rows)
        row.rounds.resize(std::size_t(players.size()));
    for (int round = 0; round < rounds; ++round)
    {
        for (Row& row : rows)
        {
            for (qsizetype player = 0; player < players.size(); ++player)
            {
                const Figures figures = verify(players[player], row.path, home.path(), output);
                row.rounds[std::size_t(player)].push_back(figures);
                if (figures.exitCode != row.expectedExit)
                {
                    std::fprintf(stderr, "%s: exit status %d, not %d: %s\n", row.what, figures.exitCode,
                                 row.expectedExit, figures.verdict.constData());
                    return 1;
                }
            }
        }
        std::printf("round %d done; load average %.2f\n", round + 1, Bench::loadAverage());
        std::fflush(stdout);
    }

    for (qsizetype player = 0; player < players.size(); ++player)
    {
        std::printf("%s:\n", qPrintable(players[player]));
        const qint64 ownPeak = Bench::median(column(rows.front().rounds[std::size_t(player)], &Figures::peakMiB));
        for (const Row& row : rows)
        {
            const std::vector<Figures>& figures = row.rounds[std::size_t(player)];
            const qint64 ms = Bench::median(column(figures, &Figures::ms));
            const qint64 peak = Bench::median(column(figures, &Figures::peakMiB));
            std::printf("%-40s ms: %s; peak MiB: %s\n", row.what,
                        qPrintable(Bench::joined(column(figures, &Figures::ms))),
                        qPrintable(Bench::joined(column(figures, &Figures::peakMiB))));
            std::printf("    median %lld ms, peak %lld MiB (%lld above the player's own): %s\n", ms, peak,
                        peak - ownPeak, figures.back().verdict.constData());
        }
    }
    std::printf("goals: every hostile file within 10000 ms on a quiet machine and 300 MiB above the player's own, "
                "the nested movie boxes within 5000 ms and 300 MiB in all; the export no slower than before; load "
                "average %.2f\n",
                Bench::loadAverage());
    return 0;
}
