// The reference of bench_first_frame and bench_memory: a bare Qt Quick window of the player's
// size, a MediaPlayer and a VideoOutput that play the file given as the last argument, or with
// --pause show its first frame paused, as the player opens a file and as `mpv --pause` does:
// bare_quick_player [--pause] FILE

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

namespace
{
    const char* const kWindow = R"(
import QtQuick
import QtMultimedia

Window {
    id: window

    required property url source
    required property bool paused

    width: 1024
    height: 712
    visible: true
    color: "black"

    MediaPlayer {
        source: window.source
        videoOutput: output
        Component.onCompleted: window.paused ? pause() : play()
    }

    VideoOutput {
        id: output

        anchors.fill: parent
    }
}
)";
}

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool paused = arguments.size() == 3 && arguments[1] == QLatin1String("--pause");
    if (arguments.size() != 2 && !paused)
        return 2;
    QQmlApplicationEngine engine;
    engine.setInitialProperties({ { "source", QUrl::fromLocalFile(arguments.last()) }, { "paused", paused } });
    engine.loadData(kWindow);
    return engine.rootObjects().isEmpty() ? 1 : QGuiApplication::exec();
}
