// The native window filters every event of the application (for mouse presses while it has the
// focus). Delivering an ordinary event costs about the same with the window as without it.

#include <Window.h>

#include <QGuiApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    void DeliverMouseMove(benchmark::State& state)
    {
        const bool withWindow = state.range(0) != 0;
        const auto window = withWindow ? std::make_unique<Orvane::Window>() : nullptr;
        QObject receiver;
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        for (auto _ : state)
            benchmark::DoNotOptimize(QCoreApplication::sendEvent(&receiver, &move));
        state.SetLabel(withWindow ? "with the window's filter" : "without a window");
    }
    BENCHMARK(DeliverMouseMove)->Arg(0)->Arg(1);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
