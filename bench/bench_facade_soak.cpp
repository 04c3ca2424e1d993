// Soak of the player facade: many changeSource calls in quick succession across the fixture
// catalogue (most of them before the previous file's verdict), with video outputs attached as on
// the player page. Checks that nothing crashes or hangs, that the statuses the facade shows after
// each call belong to that call's file only, and prints the resident memory after the first 20
// calls and after the last (goal: within 10 MB).
// Needs the media fixtures: run `ctest -R fixture_` in the build folder first.
// bench_facade_soak [--fixtures DIR] [--calls N] [--seed S]

#include "FacadeBenchEnvironment.h"
#include "LargeSignedExport.h"

#include <ResidentMemory.h>

#include <player/PlayerController.h>

#include <QAudioOutput>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVideoSink>

#include <cstdio>

namespace
{
    using Vestiq::PlayerController;
    using Source = Vestiq::SourceStatusClass;
    using Verification = Vestiq::VerificationStatusClass;

    // Limit for one wait, not for the whole run: waitUntilSettled starts its own timer on every
    // call.
    constexpr int kSettleTimeoutMs = 30000;

    struct Outcome
    {
        Source::SourceStatus source = Source::Empty;
        Verification::VerificationStatus verification = Verification::Idle;
    };

    // The four statuses that end a verification; any other counts as still under way. A new final
    // status has to be added here, or waits on it run to the timeout and the checks below let it
    // pass for any file.
    bool isVerdict(Verification::VerificationStatus status)
    {
        return status == Verification::NotSigned || status == Verification::ReadFailed
            || status == Verification::Tampered || status == Verification::Verified;
    }

    // A verdict alone is not enough: the source must also have left Empty and Checking, so that
    // both halves of an Outcome are final when they are read.
    bool settled(const PlayerController& controller)
    {
        return isVerdict(controller.verificationStatus())
            && (controller.sourceStatus() == Source::Valid || controller.sourceStatus() == Source::Unsupported);
    }

    // Runs the event loop by hand, as main never calls exec(). For the same reason deferred
    // deletions are sent explicitly here; spin() does not do that, so memory is read only after
    // this function.
    bool waitUntilSettled(const PlayerController& controller)
    {
        QElapsedTimer timer;
        timer.start();
        while (!settled(controller) && timer.elapsed() < kSettleTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // Let what the replaced runs left behind be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Asked again rather than remembered from the loop, which also ends on the timeout, and
        // events have been delivered since.
        return settled(controller);
    }

    void spin(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        // processEvents returns as soon as nothing is pending, so it is repeated until the time is
        // up; the body runs at least once.
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
        while (timer.elapsed() < ms);
    }

    QList<QUrl> catalogue(const QString& fixtures, const QString& scratch)
    {
        QList<QUrl> files;
        // Sorted by name, so that a seed picks the same files again from an unchanged folder.
        for (const QFileInfo& file : QDir(fixtures).entryInfoList({ "*.mp4" }, QDir::Files, QDir::Name))
            if (!file.fileName().contains("partial"))
                files << QUrl::fromLocalFile(file.absoluteFilePath());
        // The text is flushed when this local file object is destroyed on return, before anyone
        // opens the URL.
        QFile text(QDir(scratch).filePath("notes.mp4"));
        if (text.open(QIODevice::WriteOnly))
            text.write("Not a video, whatever its name says.\n");
        // Three sources that are no playable local file: text named as a video, a path that is
        // never created, and a remote URL.
        files << QUrl::fromLocalFile(text.fileName()) << QUrl::fromLocalFile(QDir(scratch).filePath("gone.mp4"))
              << QUrl("https://example.com/export.mp4");
        return files;
    }
}

int main(int argc, char* argv[])
{
    // Declared before the application, so the folder is removed only after it; it also holds the
    // catalogue's notes.mp4.
    const QTemporaryDir home;
    const auto application = Bench::startFacadeBench(argc, argv, home);

    QCommandLineParser options;
    options.addOption({ "fixtures", "the media fixtures' folder", "DIR", ZELVAR_FIXTURE_DIR });
    options.addOption({ "calls", "changeSource calls (default 200)", "N", "200" });
    options.addOption({ "seed", "seed of the call order and pauses", "S", "11" });
    options.process(*application);

    const QList<QUrl> files = catalogue(options.value("fixtures"), home.path());
    // Three entries are always added, so this asks for at least seven fixtures: six would give 9
    // and stop here.
    if (files.size() < 10)
    {
        std::fprintf(stderr, "too few fixtures in %s: run ctest -R fixture_ first\n",
                     qPrintable(options.value("fixtures")));
        return 1;
    }

    // The outputs come before the controller, which is therefore destroyed first, while they still
    // exist.
    QVideoSink sink;
    QAudioOutput audio;
    PlayerController controller;
    controller.setOutputs(&sink, &audio);

    // What each file ends in when it is given the time.
    QHash<QUrl, Outcome> expected;
    // This pass runs before the handlers are connected, so its own announcements are not checked.
    for (const QUrl& file : files)
    {
        controller.changeSource(file);
        waitUntilSettled(controller);
        expected.insert(file, { controller.sourceStatus(), controller.verificationStatus() });
        std::printf("%-40s source %d, verification %d\n", qPrintable(file.fileName()), expected[file].source,
                    expected[file].verification);
    }

    // Every status announced while a call's file is current, and the state right after the call.
    int current = -1;
    QList<QUrl> calls;
    QStringList faults;
    // Records a fault and carries on, so one run reports them all. It reads calls.at(current), so
    // it may be called only once current is 0 or more.
    const auto check = [&](bool allowed, const char* what, int value) {
        if (!allowed)
            faults << QStringLiteral("call %1 (%2): %3 %4")
                          .arg(current)
                          .arg(calls.at(current).fileName(), what)
                          .arg(value);
    };
    QObject::connect(&controller, &PlayerController::sourceStatusChanged, &controller,
                     [&](Source::SourceStatus status) {
                         // Empty is a fault when announced, though it is accepted as the state
                         // right after a call.
                         if (current >= 0)
                             check(status == Source::Checking || status == expected[calls.at(current)].source,
                                   "announced source", status);
                     });
    QObject::connect(&controller, &PlayerController::verificationStatusChanged, &controller,
                     [&](Verification::VerificationStatus status) {
                         // Statuses that are no verdict say nothing about a particular file and
                         // pass; a verdict must be the current file's.
                         if (current >= 0)
                             check(!isVerdict(status) || status == expected[calls.at(current)].verification,
                                   "announced verification", status);
                     });

    QRandomGenerator random(options.value("seed").toUInt());
    const int callCount = options.value("calls").toInt();
    // Stays -1 with 20 calls or fewer, as the reading is taken at the start of the 21st.
    long residentAfter20 = -1;
    int beforeVerdict = 0;
    QElapsedTimer total;
    total.start();
    for (int call = 0; call < callCount; ++call)
    {
        const QUrl file = files.at(random.bounded(files.size()));
        // Calls 0 to 19 are done here. Settling first keeps a run in progress out of the reading.
        if (call == 20)
        {
            waitUntilSettled(controller);
            residentAfter20 = residentKiB();
        }
        // Must be read before changeSource, while the status still belongs to the previous file.
        beforeVerdict += isVerdict(controller.verificationStatus()) ? 0 : 1;
        // The call is listed and made current before changeSource, so that a status emitted from
        // within it is checked against the new file, not the previous one.
        calls << file;
        current = call;
        controller.changeSource(file);
        const Outcome& outcome = expected[file];
        // No events have been processed since changeSource returned, so a verdict left over from
        // the previous file would show here if it differs.
        check(!isVerdict(controller.verificationStatus()) || controller.verificationStatus() == outcome.verification,
              "verification right after the call", controller.verificationStatus());
        check(controller.sourceStatus() == Source::Checking || controller.sourceStatus() == outcome.source
                  || controller.sourceStatus() == Source::Empty,
              "source right after the call", controller.sourceStatus());

        // Mostly quick: at once, or after a few milliseconds; now and then until the verdict.
        const quint32 pause = random.bounded(10);
        // Values 0 to 4, about half the calls: the next one follows without the event loop running
        // in between.
        if (pause < 5)
            continue;
        // Values 5 to 8 spin for 1 to 59 ms, the upper bound being exclusive; only 9, about one
        // call in ten, waits for the verdict.
        if (pause < 9)
            spin(int(random.bounded(1, 60)));
        else
            waitUntilSettled(controller);
    }
    const bool lastSettled = waitUntilSettled(controller);
    const Outcome last { controller.sourceStatus(), controller.verificationStatus() };
    const Outcome wanted = expected[calls.last()];
    // Catches a last file that never settled as well as one that settled on another file's
    // outcome.
    if (!lastSettled || last.source != wanted.source || last.verification != wanted.verification)
        faults << QStringLiteral("the last file did not end as it should: source %1, verification %2")
                      .arg(last.source)
                      .arg(last.verification);
    // Read after settling, like the first figure, so the two compare.
    const long residentAtEnd = residentKiB();

    std::printf("\n%d calls across %lld files in %lld ms, %d of them before the previous verdict\n", callCount,
                qlonglong(files.size()), total.elapsed(), beforeVerdict);
    std::printf(
        "resident memory after 20 calls: %ld KiB, after the last: %ld KiB, difference %+ld KiB (goal: within 10 MB)\n",
        residentAfter20, residentAtEnd, residentAtEnd - residentAfter20);
    for (const QString& fault : faults)
        std::printf("FAULT %s\n", qPrintable(fault));
    std::printf("statuses belonged to their call's file: %s\n", faults.isEmpty() ? "yes" : "no");
    // Only status faults decide the exit code; the memory goal is printed for the reader to judge.
    return faults.isEmpty() ? 0 : 1;
}
