// What the library's masked and effect-drawn surfaces cost while nothing changes, and what one
// change inside a masked page costs: a window of such surfaces (MaskedSurfaces.qml) on a real
// X server. Counts the frames that the window renders and the time spent rendering them while the
// window rests for a few seconds, then after each of several changes of a plate's colour inside a
// rounded page, until the window rests again.
// Goal: no frame while nothing changes; a change settles within a few frames.
// Run on a real X server: tests/support/with-window-manager.sh ./bench/bench_masked_surfaces

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace
{
    constexpr int kIdleMs = 3000;
    constexpr int kRestMs = 500;
    constexpr int kSettleTimeoutMs = 10000;
    constexpr int kChanges = 10;

    // Frames and render time, counted on the render thread.
    struct FrameCounter
    {
        std::atomic<int> frames = 0;
        std::atomic<qint64> renderNs = 0;
        QElapsedTimer frameTimer; // used on the render thread only

        void attach(QQuickWindow* window)
        {
            QObject::connect(
                window, &QQuickWindow::beforeRendering, window, [this] { frameTimer.start(); }, Qt::DirectConnection);
            QObject::connect(
                window, &QQuickWindow::afterRendering, window,
                [this] {
                    renderNs += frameTimer.nsecsElapsed();
                    ++frames;
                },
                Qt::DirectConnection);
        }

        void reset()
        {
            frames = 0;
            renderNs = 0;
        }
    };

    void spin(int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Runs the event loop until no frame has come for kRestMs; false after kSettleTimeoutMs.
    bool settle(FrameCounter& counter)
    {
        QElapsedTimer total;
        total.start();
        while (total.elapsed() < kSettleTimeoutMs)
        {
            const int before = counter.frames;
            spin(kRestMs);
            if (counter.frames == before)
                return true;
        }
        return false;
    }
}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        std::printf("warning: platform %s draws no layers; run under with-window-manager.sh\n",
                    qPrintable(QGuiApplication::platformName()));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/bench/MaskedSurfaces.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    FrameCounter counter;
    counter.attach(window);
    if (!settle(counter))
    {
        std::printf("the window never rests after it is shown\n");
        return 1;
    }

    counter.reset();
    spin(kIdleMs);
    std::printf("resting %d ms: %d frames, %.2f ms rendering (goal: 0 frames)\n", kIdleMs, counter.frames.load(),
                counter.renderNs / 1e6);

    const QColor colours[] = { QColor("#ff725c"), QColor("#5ae4af") };
    int frames = 0;
    qint64 renderNs = 0;
    for (int change = 0; change < kChanges; ++change)
    {
        counter.reset();
        window->setProperty("plateColor", colours[change % 2]);
        if (!settle(counter))
        {
            std::printf("the window never rests after change %d\n", change + 1);
            return 1;
        }
        frames += counter.frames;
        renderNs += counter.renderNs;
    }
    std::printf("one change inside the rounded page, over %d changes: %.1f frames, %.2f ms rendering until "
                "the window rests\n",
                kChanges, double(frames) / kChanges, renderNs / 1e6 / kChanges);
    return 0;
}
