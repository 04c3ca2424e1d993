// The reference of bench_first_frame and bench_memory: a bare Qt Quick window of the player's
// size, a MediaPlayer and a VideoOutput that play the file given as the last argument, or with
// --pause show its first frame paused, as the player opens a file and as `mpv --pause` does; with
// --full-screen, full screen: bare_quick_player [--pause] [--full-screen] FILE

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
    required property bool fullScreen

    width: 1024
    height: 712
    visibility: window.fullScreen ? Window.FullScreen : Window.Windowed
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
    QStringList options = QCoreApplication::arguments().mid(1);
    const QString file = options.isEmpty() ? QString() : options.takeLast();
    const bool paused = options.removeAll(QStringLiteral("--pause")) > 0;
    const bool fullScreen = options.removeAll(QStringLiteral("--full-screen")) > 0;
    if (file.isEmpty() || !options.isEmpty())
        return 2;
    QQmlApplicationEngine engine;
    engine.setInitialProperties(
        { { "source", QUrl::fromLocalFile(file) }, { "paused", paused }, { "fullScreen", fullScreen } });
    engine.loadData(kWindow);
    return engine.rootObjects().isEmpty() ? 1 : QGuiApplication::exec();
}
