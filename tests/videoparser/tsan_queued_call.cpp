// Built only with ThreadSanitizer, and expected to be reported: a thread emits a signal that is
// queued to the main thread and then writes a value that the connected call reads, with nothing
// ordering the write and the read. The read runs inside the queued call, where every queued call
// and queued signal of ours runs, so the report shows that the stage's suppressions leave races
// there visible.
#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
    // The sanitizer may miss a race it could not trace back, or whose earlier access was pushed
    // out by later ones to the same eight bytes; left to chance, one run in a few hundred on two
    // loaded cores printed no report. So the write comes first, its thread lives until the read,
    // and the value has a line of its own. Relaxed atomics order nothing for the sanitizer, so
    // they fix the order without hiding the race.
    alignas(64) int g_written = 0;
    alignas(64) std::atomic<bool> g_wasWritten { false };
    alignas(64) std::atomic<bool> g_wasRead { false };

    void waitFor(const std::atomic<bool>& flag)
    {
        while (!flag.load(std::memory_order_relaxed))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Named, so that the report can be told apart from any other.
    [[gnu::noinline]] int readInTheQueuedCall() { return g_written; }
}

class Sender : public QObject
{
    Q_OBJECT

signals:
    void sent();
};

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    Sender sender;
    int read = -1;
    // Made here, so that the other thread only emits: what Qt hands over of the call itself is
    // then inside Qt, out of the sanitizer's sight, and only the value races.
    QObject::connect(
        &sender, &Sender::sent, &application,
        [&read] {
            waitFor(g_wasWritten);
            read = readInTheQueuedCall();
            g_wasRead.store(true, std::memory_order_relaxed);
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    std::thread emitter([&sender] {
        // By then the main thread waits in its event loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        emit sender.sent();
        g_written = 1;
        g_wasWritten.store(true, std::memory_order_relaxed);
        waitFor(g_wasRead);
    });
    QCoreApplication::exec();
    emitter.join();
    return read < 0 ? 1 : 0;
}

#include "tsan_queued_call.moc"
