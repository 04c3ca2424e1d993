// The reference of bench_first_frame: a bare Qt Quick window of the player's size, a MediaPlayer
// and a VideoOutput that play the file given as the only argument.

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

    width: 1024
    height: 712
    visible: true
    color: "black"

    MediaPlayer {
        source: window.source
        videoOutput: output
        Component.onCompleted: play()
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
    if (argc != 2)
        return 2;
    QQmlApplicationEngine engine;
    engine.setInitialProperties({ { "source", QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])) } });
    engine.loadData(kWindow);
    return engine.rootObjects().isEmpty() ? 1 : QGuiApplication::exec();
}
