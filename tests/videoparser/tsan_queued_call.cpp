// Built only with ThreadSanitizer, and expected to be reported: a thread emits a signal that is
// queued to the main thread and then writes a value that the connected call reads, with nothing
// ordering the write and the read. The read runs inside the queued call, where every queued call
// and queued signal of ours runs, so the report shows that the stage's suppressions leave races
// there visible.
#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace
{
    int g_written = 0;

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
            read = readInTheQueuedCall();
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    std::thread emitter([&sender] {
        // By then the main thread waits in its event loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        emit sender.sent();
        g_written = 1;
    });
    QCoreApplication::exec();
    emitter.join();
    return read < 0 ? 1 : 0;
}

#include "tsan_queued_call.moc"
